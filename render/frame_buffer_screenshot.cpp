#include "render/frame_buffer.h"

#include "data/palette.h"
#include "writers/gif_file.h"

namespace qm {

bool FrameBuffer::screenshot(const char* fileName) const
{
    if (!pixels || renderWidth == 0 || renderHeight == 0)
        return false;

    // The palette the frame is shown with, as R, G, B triples.
    const uint32_t* colours = palette != nullptr ? palette : mainPalette.data();
    GifImage image;
    image.width = static_cast<int32_t>(renderWidth);
    image.height = static_cast<int32_t>(renderHeight);
    image.stride = static_cast<int32_t>(renderWidth);
    image.pixelCount = static_cast<int32_t>(renderWidth * renderHeight);
    image.pixels = pixels.get();
    for (uint32_t i = 0; i < 256; ++i) {
        image.palette[3 * i + 0] = static_cast<uint8_t>(colours[i] >> 16);
        image.palette[3 * i + 1] = static_cast<uint8_t>(colours[i] >> 8);
        image.palette[3 * i + 2] = static_cast<uint8_t>(colours[i]);
    }
    image.paletteCount = 256;

    GifFile gif;
    const bool opened = gif.open(fileName) == kGifOk;
    gif.setCodeSize(8);
    gif.setGlobalPalette(256, image.palette);
    gif.writeHeader(image.width, image.height);
    const bool written = gif.writeImage(image, 0, 0) == kGifOk;
    const bool finished = gif.finish() == kGifOk;
    gif.close();
    return opened && written && finished;
}

} // namespace qm
