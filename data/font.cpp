/*
 * Reads bitmap fonts into rows of ink and works out each glyph's advance from its rightmost ink,
 * which textWidth then adds up.
 */
#include "data/font.h"

#include "data/archive.h"
#include "data/mapped_file.h"
#include "platform/files.h"

#include <algorithm>

namespace qm {


void loadFont(const std::string& folder, Font& font, const char* fileName, int32_t glyphHeight)
{
    MappedFile file;
    if (!file.open(resolvePath(folder, fileName).c_str(), false, -1))
        return;
    // Keeps the row loop inside the 16 rows a glyph can hold.
    const int32_t height = std::clamp(glyphHeight, 0, 16);

    for (Glyph& glyph : font.glyphs)
        glyph = Glyph {};
    // The space takes no rows from the file; its advance is fixed here.
    font.glyphs[0].width = 4;
    font.glyphs[0].height = height + 1;

    const uint8_t* bytes = file.data();
    const uint32_t size = file.size();
    // Rows start at byte 95, two bytes each, glyph after glyph. At height 6, character 33 takes
    // bytes 95 to 106 and character 34 starts at 107.
    uint32_t position = 95;
    for (int e = 1; e <= 95; ++e) {
        Glyph& glyph = font.glyphs[e];
        glyph.height = height;
        int32_t rightmost = 0;
        for (int32_t r = 0; r < height; ++r, position += 2) {
            const uint16_t row = position + 1 < size ? static_cast<uint16_t>(bytes[position] | (bytes[position + 1] << 8)) : 0;
            glyph.rows[r] = row;
            for (int32_t l = 0; l < 16; ++l) {
                if (row & (0x8000u >> l))
                    rightmost = std::max(rightmost, l + 1);
            }
        }
        // A row of 0xA000 inks columns 0 and 2, so rightmost is 3 and the width 4. A glyph without
        // ink gets 1.
        glyph.width = rightmost + 1;
    }
    file.close(-1);
}

uint32_t textWidth(const Font& font, const char* text)
{
    uint32_t width = 0;
    for (; *text != '\0'; ++text) {
        // Read as a signed byte, as the text drawing reads it.
        const int code = static_cast<signed char>(*text);
        // Byte 200 reads as -56 and falls to glyph 0; the highest code, 127, gives glyph 95, the
        // last.
        width += static_cast<uint32_t>(font.glyphs[code < 32 ? 0 : code - 32].width);
    }
    return width;
}

void loadFonts(const std::string& folder, Fonts& fonts)
{
    for (int i = 0; i < kFontCount; ++i)
        loadFont(folder, fonts.font[i], kFontFiles[i].fileName, kFontFiles[i].glyphHeight);
}

} // namespace qm
