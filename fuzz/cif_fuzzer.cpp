// CIF weapon images: the set loader, and the frame-by-frame operations,
// which must agree with it.
#include "assets/dfa_cif.h"
#include "fuzz/fuzz_support.h"

#include <vector>

using namespace qm;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const DataSet entries = fuzz::useEntries({ "A.CIF" }, data, size);
    AnimationSet set;
    const uint32_t frameCount = size > 0 ? data[0] % 40u : 9u;
    const Outcome loaded = loadWeaponImages(entries, set, "A.CIF", frameCount);
    fuzz::check(loaded.ok || loaded.reason.rfind("A.CIF: ", 0) == 0);
    fuzz::check(set.frameCount == frameCount);
    uint32_t sum = 0;
    for (uint32_t i = 0; i < frameCount; ++i) {
        const Bitmap& bitmap = set.frames[i];
        sum += fuzz::touch(bitmap);
        // The frame-by-frame operations walk the file from its start each
        // time; comparing every eighth frame and the last keeps runs fast.
        if (bitmap.empty() || (i % 8 != 0 && i + 1 != frameCount))
            continue;
        CifFrameInfo info;
        const bool found = readCifFrameInfo(entryBytes(entries.archive, 0), i, info);
        fuzz::check(found && info.width == bitmap.width && info.height == bitmap.height && info.offsetX == bitmap.offsetX);
        std::vector<uint8_t> frame((static_cast<size_t>(info.width) + 1) * (info.height + 1), 0);
        decodeCifFrame(entryBytes(entries.archive, 0), info.width, info.height, i, frame.data(), frame.size());
        for (uint32_t y = 0; y < info.height; ++y)
            fuzz::check(std::memcmp(bitmap.row(y), frame.data() + y * (info.width + 1), info.width) == 0);
    }
    return static_cast<int>(sum & 0);
}
