#include "writers/tga_writer.h"

#include "writers/whole_file.h"

namespace qm {

namespace {

void put16(uint8_t* at, uint32_t value)
{
    at[0] = static_cast<uint8_t>(value);
    at[1] = static_cast<uint8_t>(value >> 8);
}

} // namespace

void paletteToTga(const Palette& palette, uint8_t* out)
{
    for (size_t i = 0; i < palette.size(); ++i) {
        const uint32_t colour = palette[i];
        out[3 * i + 0] = static_cast<uint8_t>(colour);       // blue
        out[3 * i + 1] = static_cast<uint8_t>(colour >> 8);  // green
        out[3 * i + 2] = static_cast<uint8_t>(colour >> 16); // red
    }
}

Outcome writeTga(const char* path, uint32_t width, uint32_t height, const uint8_t* pixels, const Palette& palette)
{
    if (width > 0xFFFF || height > 0xFFFF)
        return Outcome::failure("a TGA side is at most 65535 pixels");
    if (pixels == nullptr && width != 0 && height != 0)
        return Outcome::failure("no pixels to write");

    uint8_t head[kTgaHeaderSize + kTgaColourMapSize] {};
    head[1] = 1;        // colour map present
    head[2] = 1;        // uncompressed, colour-mapped
    put16(head + 5, 256); // colour map length (first entry 0 at offset 3)
    head[7] = 24;       // bits per colour map entry
    put16(head + 12, width);
    put16(head + 14, height);
    head[16] = 8;       // bits per pixel
    head[17] = 0x20;    // first row is the top row
    paletteToTga(palette, head + kTgaHeaderSize);

    return writeWholeFile(path, head, sizeof head, pixels, static_cast<size_t>(width) * height);
}

} // namespace qm
