#pragma once
// Uncompressed colour-mapped TGA pictures: an 18-byte header, a 256-entry
// colour map of blue, green, red bytes, then the 8-bit pixels top row first.

#include "data/palette.h"
#include "core/outcome.h"

#include <cstdint>

namespace qm {

inline constexpr uint32_t kTgaHeaderSize = 18;
inline constexpr uint32_t kTgaColourMapSize = 768;

// Fills `out` (768 bytes) with the colour map of `palette`: blue, green, red
// per entry; the alpha byte is dropped.
void paletteToTga(const Palette& palette, uint8_t* out);

// Writes `path`: width * height pixels (rows top-down, row length width)
// shown through `palette`. Exactly 786 + width * height bytes. A failure says
// why: the file cannot be created or written, or a side does not fit 16 bits.
Outcome writeTga(const char* path, uint32_t width, uint32_t height, const uint8_t* pixels, const Palette& palette);

} // namespace qm
