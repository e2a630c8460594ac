#pragma once
// The game's colour palettes (".col" files): 256 colours as 0xAARRGGBB with
// A = 0 for entry 0 and 0xFF for the others.

#include <array>
#include <cstdint>
#include <string>

namespace qm {

using Palette = std::array<uint32_t, 256>;
using PaletteRgb = std::array<uint8_t, 768>; // R, G, B per entry, as stored

// The palettes of one data folder.
struct Palettes {
    Palette main {};       // "Pal.col"
    PaletteRgb mainRgb {}; // "Pal.col", the colour table of every GIF
    Palette sheet {};      // "Charsht.col", the character-sheet pages
};

// Reads 768 bytes from offset 8 of the data file in `folder`. A file that does not open
// leaves both outputs unchanged; bytes a short file lacks read as 0.
void loadPalette(const std::string& folder, const char* fileName, uint8_t* rawOut, Palette& paletteOut);

// "Charsht.col", then "Pal.col" into `palettes`; a file that does not open
// leaves its palette as it was.
void loadPalettes(const std::string& folder, Palettes& palettes);

} // namespace qm
