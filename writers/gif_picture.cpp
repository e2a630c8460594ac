#include "writers/gif_picture.h"

#include "data/printable_text.h"

#include <cstring>

namespace qm {

Outcome beginDumpGif(GifFile& gif, const std::string& path, uint32_t width, uint32_t height, const uint8_t* rgb,
                     bool animated, uint16_t delay)
{
    const GifResult opened = gif.open(path.c_str());
    gif.setCodeSize(8);
    gif.setGlobalPalette(256, rgb);
    if (animated)
        gif.setDelay(delay);
    gif.writeHeader(static_cast<int32_t>(width), static_cast<int32_t>(height));
    if (animated)
        gif.writeControlBlock();
    if (opened != kGifOk)
        return Outcome::failure("cannot write '" + printablePath(path) + "': " + gifResultText(opened));
    return Outcome::success();
}

void writeDumpFrame(GifFile& gif, uint32_t width, uint32_t height, const uint8_t* pixels, const uint8_t* rgb)
{
    GifImage image;
    image.width = static_cast<int32_t>(width);
    image.height = static_cast<int32_t>(height);
    image.stride = static_cast<int32_t>(width);
    image.pixelCount = static_cast<int32_t>(width * height);
    image.pixels = pixels;
    std::memcpy(image.palette, rgb, sizeof image.palette);
    image.paletteCount = 256;
    gif.writeImage(image, 0, 0);
}

} // namespace qm
