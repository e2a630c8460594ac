#pragma once
// The game's colour palettes (".col" files): 256 colours as 0xAARRGGBB with
// A = 0 for entry 0 and 0xFF for the others.

#include <array>
#include <cstdint>

namespace qm {

using Palette = std::array<uint32_t, 256>;
using PaletteRgb = std::array<uint8_t, 768>; // R, G, B per entry, as stored

extern Palette mainPalette;       // "Pal.col"
extern PaletteRgb mainPaletteRgb; // "Pal.col", the colour table of every GIF
extern Palette sheetPalette;      // "Charsht.col", the character-sheet pages

// Reads 768 bytes from offset 8 of the data file. A file that does not open
// leaves both outputs unchanged; bytes a short file lacks read as 0.
void loadPalette(const char* fileName, uint8_t* rawOut, Palette& paletteOut);

// Start-up order: "Charsht.col", "Pal.col", then the five fonts.
void loadPalettesAndFonts();

} // namespace qm
