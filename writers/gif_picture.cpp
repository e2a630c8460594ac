/*
 * Takes GifFile through its calling order for the dumps: open and header first, then the frames,
 * then the write to disk. A failed opening or finish becomes a message with the path and the
 * reason.
 */
#include "writers/gif_picture.h"

#include "data/printable_text.h"

#include <cstring>

namespace qm {

namespace {

Outcome gifFailure(const GifFile& gif, const std::string& path, GifResult result)
{
    const char* verb = result == kGifCannotOpen ? "cannot create '" : "cannot write '";
    return Outcome::failure(verb + printablePath(path) + "': " + gif.describe(result));
}

} // namespace

Outcome beginDumpGif(GifFile& gif, const std::string& path, uint32_t width, uint32_t height, const uint8_t* rgb,
                     bool animated, uint16_t delay)
{
    const GifResult opened = gif.open(path.c_str());
    gif.setCodeSize(8);
    gif.setGlobalPalette(256, rgb);
    if (animated)
        gif.setDelay(delay);
    gif.writeHeader(static_cast<int32_t>(width), static_cast<int32_t>(height));
    // writeImage adds control blocks only from the second frame on, so the first frame's block is
    // written here.
    if (animated)
        gif.writeControlBlock();
    // With no file open the calls above write no bytes and leave the system error untouched for
    // this message.
    if (opened != kGifOk)
        return gifFailure(gif, path, opened);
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

Outcome finishDumpGif(GifFile& gif, const std::string& path)
{
    const GifResult finished = gif.finish();
    // finish leaves the file open when the trailer cannot be written; this closes it then.
    gif.close();
    if (finished != kGifOk)
        return gifFailure(gif, path, finished);
    return Outcome::success();
}

} // namespace qm
