// Saved games: the reader reads only inside its input and, when it takes a
// save, gives a state that writes back to bytes it takes again, which write
// back the same. The input is read as it is, and again with its checksum
// made right and the fingerprint it names, so that the state past the
// header and the checksum is reached.
#include "fuzz/fuzz_support.h"
#include "numerics/fnv1a.h"
#include "world/saved_game.h"

#include <span>
#include <vector>

using namespace qm;

namespace {

uint64_t fingerprintIn(const uint8_t* data, size_t size)
{
    uint64_t value = 0;
    for (size_t i = 0; i < 8 && 12 + i < size; ++i)
        value |= uint64_t {data[12 + i]} << (8 * i);
    return value;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Its own copy, so that a read past the input's end is one past a block
    // of exactly its size.
    std::vector<uint8_t> input(data, data + size);
    const uint64_t fingerprint = fingerprintIn(data, size);
    (void)readSavedGame(input, fingerprint);
    if (size >= 8) {
        Fnv1a hash;
        for (size_t i = 0; i + 8 < size; ++i)
            hash.add(input[i]);
        for (size_t i = 0; i < 8; ++i)
            input[size - 8 + i] = static_cast<uint8_t>(hash.value >> (8 * i));
    }
    OutcomeOf<SavedGame> game = readSavedGame(input, fingerprint);
    fuzz::check(game.value.has_value() == game.reason.empty());
    if (!game)
        return 0;
    const std::vector<uint8_t> written = saveGameBytes(*game, fingerprint);
    OutcomeOf<SavedGame> again = readSavedGame(written, fingerprint);
    fuzz::check(again.value.has_value());
    fuzz::check(saveGameBytes(*again, fingerprint) == written);
    return 0;
}
