/*
 * Saves the frame as a 256-colour GIF, with the palette it is shown with. The image borrows the
 * frame's pixels, so nothing is copied before the writer runs. All writing steps are carried out
 * and the file closed before their results are looked at, and the first failure becomes the
 * returned message.
 */
#include "render/frame_buffer.h"

#include "data/printable_text.h"
#include "writers/gif_file.h"

namespace qm {

Outcome FrameBuffer::screenshot(const char* fileName) const
{
    if (!pixels || renderWidth == 0 || renderHeight == 0)
        return Outcome::failure("no frame to save");

    // The palette the frame is shown with, as R, G, B triples.
    const uint32_t* colours = shownPalette();
    GifImage image;
    image.width = static_cast<int32_t>(renderWidth);
    image.height = static_cast<int32_t>(renderHeight);
    image.stride = static_cast<int32_t>(renderWidth);
    image.pixelCount = static_cast<int32_t>(renderWidth * renderHeight);
    image.pixels = pixels.get();
    for (uint32_t i = 0; i < 256; ++i) {
        // Each entry holds red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7: 0xFF8000
        // becomes 255, 128, 0.
        image.palette[3 * i + 0] = static_cast<uint8_t>(colours[i] >> 16);
        image.palette[3 * i + 1] = static_cast<uint8_t>(colours[i] >> 8);
        image.palette[3 * i + 2] = static_cast<uint8_t>(colours[i]);
    }
    image.paletteCount = 256;

    GifFile gif;
    const GifResult opened = gif.open(fileName);
    gif.setCodeSize(8);
    gif.setGlobalPalette(256, image.palette);
    gif.writeHeader(image.width, image.height);
    const GifResult written = gif.writeImage(image, 0, 0);
    const GifResult finished = gif.finish();
    gif.close();
    // The first failure is the one that explains the others.
    for (const GifResult result : { opened, written, finished }) {
        // A null file name is replaced here only so that the message can be built.
        if (result != kGifOk)
            return Outcome::failure("cannot write the screen shot '" + printablePath(fileName != nullptr ? fileName : "")
                                    + "': " + gif.describe(result));
    }
    return Outcome::success();
}

} // namespace qm
