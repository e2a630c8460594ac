#pragma once
// Writers of the still-picture and loose data formats: palettes (".col"),
// fonts (".DAT"), light files (".LGT"), IMG pictures with and without a
// header, SET tile stacks and RCI frame stacks.

#include "tools/demodata/bytes.h"

#include <array>

namespace qm::demo {

using PaletteBytes = std::array<uint8_t, 768>; // red, green, blue per entry

inline constexpr size_t kPaletteFileSize = 776;
inline constexpr int kFontGlyphs = 95; // characters 33 to 127
inline constexpr size_t kLightRows = 13;
inline constexpr size_t kLightFileSize = 13 * 256;
inline constexpr size_t kTileSize = 64 * 64;
inline constexpr size_t kRciFrameSize = 320 * 100;
inline constexpr int kRciFrames = 5;
inline constexpr uint16_t kImgPixelPrefix = 0x0008; // two bytes precede the pixels
inline constexpr uint16_t kImgOwnPalette = 0x0100;  // 768 palette bytes end the file

// Palette file: an 8-byte header (the file length and zeros; not read by the
// program) and the 768 colour bytes as they are, 8 bits per component.
Bytes encodePalette(const PaletteBytes& colours);

// One glyph: its rows top first, bit 15 the leftmost pixel.
using GlyphRows = std::vector<uint16_t>;

// Font file for glyph height H (1..16): 95 bytes the program skips (here the
// advance of each glyph), then the 95 glyphs of characters 33..127 in order,
// each H rows of 16-bit little-endian masks. Every glyph must have H rows.
Bytes encodeFont(const std::vector<GlyphRows>& glyphs, int glyphHeight);

// Light file: the 13 rows of 256 palette indices as they are (3,328 bytes).
Bytes encodeLightFile(const Bytes& rows);

struct ImgOptions {
    bool pixelPrefix = false;                // flag 0x0008: two bytes before the pixels
    const PaletteBytes* ownPalette = nullptr; // flag 0x0100: 6-bit components (0..63)
    int32_t dataSize = -1;                    // header data size; -1 writes width * height
    uint16_t extraFlags = 0;                  // further flag bits, written as given
};

// IMG with a 12-byte header: two unread words (0), width, height, flags,
// data size, then the pixels row after row (after two zero bytes with flag
// 0x0008) and, with an own palette, its 768 bytes at the end.
Bytes encodeImg(uint32_t width, uint32_t height, const Bytes& pixels, const ImgOptions& options = {});

// Headerless IMG: just the width * height pixels (the program knows the
// size by name).
Bytes encodeHeaderlessImg(uint32_t width, uint32_t height, const Bytes& pixels);

// SET: 64x64 tiles of 4,096 bytes, one after the other. A bare 64x64 IMG is
// a SET of one tile.
Bytes encodeSet(const std::vector<Bytes>& tiles);

// RCI: five 320x100 frames of 32,000 bytes, one after the other.
Bytes encodeRci(const std::vector<Bytes>& frames);

} // namespace qm::demo
