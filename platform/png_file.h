#pragma once
// Indexed pictures as PNG files, encoded by Qt's PNG writer and written whole
// or not at all (see NewFile), as every other file the program writes.

#include <cstdint>
#include <string>

namespace qm {

// Writes `path`: width * height palette indices (rows top-down, row length
// width) with the 256 colours of `rgb` (R, G, B each), every colour opaque,
// so index 0 shows its colour as it does in the GIF files. 0, or the
// system's error number; EINVAL for a picture of no pixels or one too large
// for Qt to hold.
int writeIndexedPng(const std::string& path, uint32_t width, uint32_t height, const uint8_t* pixels, const uint8_t* rgb);

} // namespace qm
