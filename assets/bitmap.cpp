/*
 * Allocates and frees pixel buffers one column and one row larger than the picture, and fills that
 * border from the picture's own pixels once they are written.
 */
#include "assets/bitmap.h"

namespace qm {

void Bitmap::create(uint32_t newWidth, uint32_t newHeight)
{
    release();
    width = newWidth;
    height = newHeight;
    stride = static_cast<int32_t>(newWidth + 1);
    const size_t count = static_cast<size_t>(newWidth + 1) * (static_cast<size_t>(newHeight) + 1);
    pixels = std::make_unique<uint8_t[]>(count); // value-initialised: all 0
}

void Bitmap::release()
{
    pixels.reset();
    palette.reset();
    width = 0;
    height = 0;
    stride = 0;
}

void Bitmap::fillEdges(bool clamp)
{
    if (!pixels || width == 0 || height == 0)
        return;
    for (uint32_t y = 0; y < height; ++y) {
        uint8_t* r = row(y);
        r[width] = clamp ? r[width - 1] : r[0];
    }
    // Follows the column pass because the copy runs to x == width: the corner takes the source
    // row's edge pixel, which must be filled by then.
    const uint8_t* source = clamp ? row(height - 1) : row(0);
    uint8_t* edge = row(height);
    for (uint32_t x = 0; x <= width; ++x)
        edge[x] = source[x];
}

void AnimationSet::destroyFrames()
{
    frames.reset();
    width = 0;
    height = 0;
    frameCount = 0;
}

void AnimationSet::allocateFrames(uint32_t count)
{
    // Also zeroes the set's width and height, so a loader sets them after this call.
    destroyFrames();
    if (count == 0)
        return;
    frames = std::make_unique<Bitmap[]>(count);
    frameCount = count;
}

} // namespace qm
