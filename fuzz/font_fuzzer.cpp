// Font files of every length, at every glyph height.
#include "data/font.h"
#include "fuzz/fuzz_support.h"

using namespace qm;

// Loads the input as a font file from the scratch folder and traps on a glyph size outside 0 to
// 17.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::writeDataFile("FONT.DAT", data, size);
    Font font {};
    // A last byte of 39 asks for height 19; empty input, having none, uses 8.
    const int32_t height = size > 0 ? data[size - 1] % 20 : 8; // also beyond 16
    loadFont(fuzz::scratchFolder(), font, "FONT.DAT", height);
    uint32_t sum = 0;
    for (const Glyph& glyph : font.glyphs) {
        fuzz::check(glyph.width >= 0 && glyph.width <= 17 && glyph.height >= 0 && glyph.height <= 17);
        sum += static_cast<uint32_t>(glyph.width) + glyph.rows[15];
    }
    return static_cast<int>(sum & 0);
}
