// Palette files of every length.
#include "data/palette.h"
#include "fuzz/fuzz_support.h"

using namespace qm;

// Loads the input as a palette file and checks each packed colour against the raw bytes beside it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::writeDataFile("Pal.col", data, size);
    Palette palette {};
    uint8_t raw[768];
    loadPalette(fuzz::scratchFolder(), "Pal.col", raw, palette);
    fuzz::check((palette[0] >> 24) == 0);
    for (size_t i = 1; i < 256; ++i)
        fuzz::check((palette[i] >> 24) == 0xFF);
    // Raw bytes 1, 2, 3 must pack to 0x010203 below the alpha byte.
    for (size_t i = 0; i < 256; ++i)
        fuzz::check((palette[i] & 0xFFFFFF) == (uint32_t { raw[3 * i] } << 16 | uint32_t { raw[3 * i + 1] } << 8 | raw[3 * i + 2]));
    return 0;
}
