/*
 * Turns palettes, glyph masks and palette-index pixels into the byte layouts of their files. Each
 * writer returns a complete file in memory and does no file access. All but the palette writer,
 * whose input size is fixed by its type, check their input with require, so a wrong size ends in
 * an error and not in a shifted layout.
 */
#include "tools/demodata/picture_writers.h"

#include <algorithm>

namespace qm::demo {

Bytes encodePalette(const PaletteBytes& colours)
{
    Bytes out;
    // 776 is the 8 header bytes plus the 768 colour bytes.
    put32(out, static_cast<uint32_t>(kPaletteFileSize));
    put32(out, 0);
    out.insert(out.end(), colours.begin(), colours.end());
    return out;
}

Bytes encodeFont(const std::vector<GlyphRows>& glyphs, int glyphHeight)
{
    require(glyphHeight >= 1 && glyphHeight <= 16, "font: glyph height " + std::to_string(glyphHeight) + " is not 1..16");
    require(glyphs.size() == static_cast<size_t>(kFontGlyphs),
        "font: " + std::to_string(glyphs.size()) + " glyphs given, a font holds 95 (characters 33..127)");
    Bytes out;
    for (size_t g = 0; g < glyphs.size(); ++g) {
        require(glyphs[g].size() == static_cast<size_t>(glyphHeight),
            "font: glyph of character " + std::to_string(g + 33) + " has " + std::to_string(glyphs[g].size())
                + " rows, the font's height is " + std::to_string(glyphHeight));
        // The advance the program computes: the rightmost ink column + 1 spacing.
        int rightmost = 0;
        // Bit 0 of the loop is the leftmost pixel. A widest row of 0xE000 sets bits 0 to 2, so
        // rightmost is 3 and the advance 4; an empty glyph gets 1.
        for (uint16_t row : glyphs[g])
            for (int bit = 0; bit < 16; ++bit)
                if (row & (0x8000u >> bit))
                    rightmost = std::max(rightmost, bit + 1);
        out.push_back(static_cast<uint8_t>(rightmost + 1));
    }
    // A second pass, because all 95 advance bytes come before the first glyph row.
    for (const GlyphRows& glyph : glyphs)
        for (uint16_t row : glyph)
            put16(out, row);
    return out;
}

Bytes encodeLightFile(const Bytes& rows)
{
    require(rows.size() == kLightFileSize,
        "light file: " + std::to_string(rows.size()) + " bytes given, it holds 13 rows of 256 (3328)");
    return rows;
}

Bytes encodeImg(uint32_t width, uint32_t height, const Bytes& pixels, const ImgOptions& options)
{
    const std::string what = "IMG " + std::to_string(width) + "x" + std::to_string(height);
    require(width >= 1 && height >= 1, what + ": empty picture");
    // The cast widens the product before it is compared, so a large width and height do not wrap
    // at 32 bits where size_t is wider.
    require(pixels.size() == static_cast<size_t>(width) * height,
        what + ": " + std::to_string(pixels.size()) + " pixels given");
    uint32_t flags = options.extraFlags;
    if (options.pixelPrefix)
        flags |= kImgPixelPrefix;
    // The palette is checked before any output is built; colours with 8-bit components have to be
    // converted first, as sepiaPalette does.
    if (options.ownPalette != nullptr) {
        flags |= kImgOwnPalette;
        for (uint8_t component : *options.ownPalette)
            require(component <= 63, what + ": an own palette holds 6-bit components (0..63)");
    }
    // Any negative value selects width * height, for example 64,000 for 320x200. A given size is
    // written even when it differs from the pixel count.
    const uint32_t dataSize = options.dataSize >= 0 ? static_cast<uint32_t>(options.dataSize) : width * height;

    Bytes out;
    put16(out, 0);
    put16(out, 0);
    put16(out, width, "IMG width");
    put16(out, height, "IMG height");
    put16(out, flags, "IMG flags");
    put16(out, dataSize, "IMG data size");
    // These two bytes are not counted in the default data size, nor is the palette at the end.
    if (options.pixelPrefix) {
        out.push_back(0);
        out.push_back(0);
    }
    append(out, pixels);
    if (options.ownPalette != nullptr)
        out.insert(out.end(), options.ownPalette->begin(), options.ownPalette->end());
    return out;
}

Bytes encodeHeaderlessImg(uint32_t width, uint32_t height, const Bytes& pixels)
{
    // The file carries no size, so this check is the one place where a mismatch between picture
    // and pixels shows.
    require(pixels.size() == static_cast<size_t>(width) * height,
        "headerless IMG " + std::to_string(width) + "x" + std::to_string(height) + ": "
            + std::to_string(pixels.size()) + " pixels given");
    return pixels;
}

Bytes encodeSet(const std::vector<Bytes>& tiles)
{
    require(!tiles.empty(), "SET without tiles");
    Bytes out;
    for (size_t t = 0; t < tiles.size(); ++t) {
        require(tiles[t].size() == kTileSize, "SET tile " + std::to_string(t) + " is not 64x64");
        append(out, tiles[t]);
    }
    return out;
}

Bytes encodeRci(const std::vector<Bytes>& frames)
{
    // The format has no frame count, so exactly five frames are required.
    require(frames.size() == static_cast<size_t>(kRciFrames), "RCI holds five frames");
    Bytes out;
    for (size_t f = 0; f < frames.size(); ++f) {
        require(frames[f].size() == kRciFrameSize, "RCI frame " + std::to_string(f) + " is not 320x100");
        append(out, frames[f]);
    }
    return out;
}

} // namespace qm::demo
