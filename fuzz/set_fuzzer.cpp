// SET texture tiles: every tile number the first bytes name, in or beyond
// the entry.
#include "assets/image.h"
#include "fuzz/fuzz_support.h"

using namespace qm;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const DataSet entries = fuzz::useEntries({ "T.SET" }, data, size);
    const uint32_t tiles[] = { 0, size > 0 ? data[0] % 20u : 1u, size > 1 ? data[1] * 0x01010101u : 0xFFFFFFFFu };
    uint32_t sum = 0;
    for (uint32_t tile : tiles) {
        Bitmap bitmap;
        const Outcome loaded = loadTexture(entries.archive, bitmap, "T.SET", tile, tile & 1);
        fuzz::check(loaded.ok || loaded.reason.rfind("T.SET: ", 0) == 0);
        fuzz::check(bitmap.width == 64 && bitmap.height == 64);
        sum += fuzz::touch(bitmap);
    }
    return static_cast<int>(sum & 0);
}
