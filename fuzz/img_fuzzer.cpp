// IMG pictures: the same bytes as an image with a header and as one of the
// headerless images known by name.
#include "assets/image.h"
#include "fuzz/fuzz_support.h"

using namespace qm;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const DataSet entries = fuzz::useEntries({ "A.IMG", "P1.IMG" }, data, size);
    Bitmap bitmap;
    const Outcome loaded = loadImage(entries, bitmap, "A.IMG", size > 0 && (data[0] & 1));
    fuzz::check(loaded.ok || loaded.reason.rfind("A.IMG: ", 0) == 0);
    uint32_t sum = fuzz::touch(bitmap);
    if (bitmap.palette)
        sum += bitmap.palette[255];
    const Outcome headerless = loadImage(entries, bitmap, "P1.IMG", true);
    fuzz::check(headerless.ok == (size >= 320 * 53));
    fuzz::check(bitmap.width == 320 && bitmap.height == 53);
    sum += fuzz::touch(bitmap);
    return static_cast<int>(sum & 0);
}
