// INF records: descrambling is a bijection at every position, so scrambling
// the result again with the inverse tables gives back the input.
#include "assets/inf.h"
#include "fuzz/fuzz_support.h"

#include <vector>

using namespace qm;

namespace {

// The inverse substitution, built from the tables alone.
uint8_t scramble(uint8_t plain, size_t position)
{
    const uint32_t r = position & 15;
    const uint32_t q = (position >> 4) & 15;
    const uint32_t row = static_cast<uint32_t>(infRowShift[r] + static_cast<int32_t>(q)) & 15;
    uint32_t high = 0;
    for (uint32_t column = 0; column < 16; ++column)
        if (static_cast<uint32_t>(infDigitValue(infHighDigits[row][column])) == (plain >> 4u))
            high = column;
    const uint32_t low = static_cast<uint32_t>(infDigitValue(infLowDigits[r][plain & 15]));
    return static_cast<uint8_t>((high << 4) | low);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The substitution depends on the position modulo 256 only.
    static const std::vector<uint8_t> scrambled = [] {
        std::vector<uint8_t> table(256 * 256);
        for (size_t p = 0; p < 256; ++p)
            for (uint32_t plain = 0; plain < 256; ++plain)
                table[p * 256 + plain] = scramble(static_cast<uint8_t>(plain), p);
        return table;
    }();
    std::vector<uint8_t> text(data, data + size);
    descrambleInf(text.data(), text.size());
    for (size_t p = 0; p < size; ++p)
        fuzz::check(scrambled[(p & 255) * 256 + text[p]] == data[p]);
    return 0;
}
