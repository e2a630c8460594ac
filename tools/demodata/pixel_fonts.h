#pragma once
// Quellmar's own pixel fonts: two hand-drawn glyph designs (a 5-pixel-wide
// one with 7-row capitals and 2 descender rows, and a 3-pixel one with
// 5-row capitals and 1 descender row), from which the five font files and
// the lettering in the generated pictures are made.

#include "tools/demodata/picture_writers.h"

#include <string_view>

namespace qm::demo {

struct PixelFont {
    int height = 0;
    int spaceAdvance = 4;
    std::vector<GlyphRows> glyphs; // characters 33..127, each `height` rows

    // Advance of a character as the program computes it: rightmost ink + 2.
    int advance(char c) const;
    int textWidth(std::string_view text) const;
};

// The lettering fonts of the pictures.
const PixelFont& largeFont(); // 9 rows
const PixelFont& smallFont(); // 6 rows
const PixelFont& boldFont();  // 6 rows, the small design one pixel bolder

struct FontFile {
    const char* fileName;
    PixelFont font;
};

// The five font files at their glyph heights: "FONT_B.DAT" 6, "FONT4.DAT" 7,
// "MIROKFNT.DAT" 9, "CHARFNT.DAT" 8, "TEENYFNT.DAT" 8.
std::vector<FontFile> fontFiles();

} // namespace qm::demo
