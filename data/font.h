#pragma once
// The game's bitmap fonts: 96 glyphs (characters 32 to 127) of up to 16 rows
// of 16-bit masks, bit 15 the leftmost pixel.

#include <cstdint>
#include <string>

namespace qm {

struct Glyph {
    int32_t width = 0;  // advance: rightmost ink column counted from 1, plus 1 of spacing
    int32_t height = 0; // rows
    uint16_t rows[16] {};
};

struct Font {
    Glyph glyphs[96]; // character n is glyphs[n - 32]
    const Glyph& glyph(int character) const { return glyphs[(character < 32 || character > 127) ? 0 : character - 32]; }
};

enum FontId : int { FontB = 0, Font4 = 1, FontMirok = 2, FontChar = 3, FontTeeny = 4 };
inline constexpr int kFontCount = 5;

struct FontFile {
    const char* fileName;
    int32_t glyphHeight;
};

// In start-up load order.
inline constexpr FontFile kFontFiles[kFontCount] = {
    { "FONT_B.DAT", 6 },
    { "FONT4.DAT", 7 },
    { "MIROKFNT.DAT", 9 },
    { "CHARFNT.DAT", 8 },
    { "TEENYFNT.DAT", 8 },
};

// The five fonts of one data folder, by FontId.
struct Fonts {
    Font font[kFontCount];
};

// How many pixels wide `text` is drawn at scale 1: the sum of its glyphs'
// advances, a control character or a byte of 128 or more counting as the
// space.
uint32_t textWidth(const Font& font, const char* text);

// Reads the font file of `folder` through a read-only mapping. A file that does not open
// leaves the font unchanged; rows a short file lacks are empty.
void loadFont(const std::string& folder, Font& font, const char* fileName, int32_t glyphHeight);

// Every font of kFontFiles, in that order, into `fonts`.
void loadFonts(const std::string& folder, Fonts& fonts);

} // namespace qm
