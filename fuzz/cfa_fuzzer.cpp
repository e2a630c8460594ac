// CFA animations: the whole-file loader, and the per-frame decoder, which
// must give the same frames.
#include "assets/animation.h"
#include "assets/cfa.h"
#include "fuzz/fuzz_support.h"

#include <vector>

using namespace qm;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const DataSet entries = fuzz::useEntries({ "A.CFA" }, data, size);
    AnimationSet set;
    const Outcome loaded = loadAnimation(entries.archive, set, "A.CFA");
    const AnimationSize header = readCfaHeader(entryBytes(entries.archive, 0));
    // A failure names the entry; frames of an unknown bit depth load blank
    // with one, every other failure leaves the set empty.
    fuzz::check(loaded.ok || loaded.reason.rfind("A.CFA: ", 0) == 0);
    fuzz::check(loaded.ok || set.empty() || loaded.reason.find("bits per pixel") != std::string::npos);
    uint32_t sum = 0;
    if (set.empty())
        return 0;
    fuzz::check(set.frameCount == header.frameCount && set.width == header.width && set.height == header.height);
    std::vector<uint8_t> frame(static_cast<size_t>(header.width) * header.height);
    // Comparing every frame costs a stream decode each; a few suffice.
    for (uint32_t f = 0; f < set.frameCount; f += 1 + set.frameCount / 4) {
        const Bitmap& bitmap = set.frames[f];
        sum += fuzz::touch(bitmap);
        decodeCfaFrame(entryBytes(entries.archive, 0), header.width, header.height, f, frame.data(), frame.size());
        for (uint32_t y = 0; y < header.height; ++y)
            fuzz::check(std::memcmp(bitmap.row(y), frame.data() + static_cast<size_t>(y) * header.width, header.width) == 0);
    }
    return static_cast<int>(sum & 0);
}
