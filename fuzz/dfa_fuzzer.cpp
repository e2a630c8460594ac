// DFA animations: the whole-file loader, and the per-frame decoder, which
// must give the same frames.
#include "assets/dfa_cif.h"
#include "assets/animation.h"
#include "fuzz/fuzz_support.h"

#include <vector>

using namespace qm;

// Loads the input as a single DFA entry, then decodes sampled frames again one at a time and
// compares them with the loaded ones.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const DataSet entries = fuzz::useEntries({ "A.DFA" }, data, size);
    AnimationSet set;
    const Outcome loaded = loadAnimation(entries.archive, set, "A.DFA");
    const AnimationSize header = readDfaHeader(entryBytes(entries.archive, 0));
    // Success must come with frames and failure with an empty set, so no half-loaded animation
    // passes.
    fuzz::check(loaded.ok == !set.empty());
    fuzz::check(loaded.ok || loaded.reason.rfind("A.DFA: ", 0) == 0);
    if (!loaded.ok)
        return 0;
    fuzz::check(set.frameCount == header.frameCount && set.width == header.width && set.height == header.height);
    uint32_t sum = 0;
    // Rows in the decoder's buffer are one byte longer than the picture; only the first `width`
    // bytes of each are compared.
    const size_t rowLength = static_cast<size_t>(header.width) + 1;
    std::vector<uint8_t> frame(rowLength * header.height);
    // Below 8 frames the step is 1 and each frame is compared; with 40 it is 6, giving frames 0,
    // 6, up to 36.
    for (uint32_t f = 0; f < set.frameCount; f += 1 + set.frameCount / 8) {
        const Bitmap& bitmap = set.frames[f];
        sum += fuzz::touch(bitmap);
        decodeDfaFrame(entryBytes(entries.archive, 0), header.width, header.height, static_cast<uint32_t>(rowLength), f, frame.data(), frame.size());
        for (uint32_t y = 0; y < header.height; ++y)
            fuzz::check(std::memcmp(bitmap.row(y), frame.data() + y * rowLength, header.width) == 0);
    }
    // Comes to 0 whatever the sum, the result libFuzzer expects from a normal run.
    return static_cast<int>(sum & 0);
}
