/*
 * Computes where a frame sits in an area and maps positions in the area back to frame pixels.
 * fitPicture chooses a size by mode and leaves the placing to centred; mapToFrame takes such a
 * rectangle and treats each axis on its own. It is integer arithmetic throughout, with the large
 * products taken in 64 bits.
 */
#include "platform/picture_fit.h"

#include <algorithm>

namespace qm {

namespace {

// The size must not exceed the area, or the unsigned differences wrap. An odd spare pixel goes
// right or below: 5 spare leave 2 before and 3 after.
PictureRect centred(uint32_t width, uint32_t height, uint32_t areaWidth, uint32_t areaHeight)
{
    return { static_cast<int32_t>((areaWidth - width) / 2), static_cast<int32_t>((areaHeight - height) / 2), width,
             height };
}

// One axis: a position relative to the picture, clamped into it, in frame pixels.
int32_t mapAxis(int32_t position, int32_t origin, uint32_t pictureSize, uint32_t frameSize)
{
    // Stopping at pictureSize - 1 keeps the result below frameSize: for 320 frame pixels shown on
    // 640, position 639 gives 319. pictureSize must not be 0, which mapToFrame checks.
    const int64_t inside = std::clamp<int64_t>(int64_t { position } - origin, 0, int64_t { pictureSize } - 1);
    return static_cast<int32_t>(static_cast<uint64_t>(frameSize) * static_cast<uint64_t>(inside) / pictureSize);
}

} // namespace

PictureRect fitPicture(ScaleMode mode, uint32_t frameWidth, uint32_t frameHeight, uint32_t areaWidth,
                       uint32_t areaHeight)
{
    if (frameWidth == 0 || frameHeight == 0 || areaWidth == 0 || areaHeight == 0)
        return {};
    if (mode == ScaleMode::Stretch)
        return { 0, 0, areaWidth, areaHeight };
    if (mode == ScaleMode::Integer) {
        // A frame larger than the area on either side gives zoom 0 and falls through to the aspect
        // fit.
        const uint32_t zoom = std::min(areaWidth / frameWidth, areaHeight / frameHeight);
        if (zoom >= 1)
            return centred(frameWidth * zoom, frameHeight * zoom, areaWidth, areaHeight);
    }
    // The side that runs out first sets the size; the other is rounded to
    // the nearest pixel, so an exact multiple stays exact.
    const uint64_t wide = uint64_t { areaWidth } * frameHeight;
    // Cross products compare the two side ratios without division. A 320x200 frame in 800x600
    // gives 160000 against 192000, so the width fills up and the height becomes 500.
    const uint64_t tall = uint64_t { areaHeight } * frameWidth;
    if (wide <= tall) {
        const uint64_t height = (wide + frameWidth / 2) / frameWidth;
        return centred(areaWidth, static_cast<uint32_t>(std::clamp<uint64_t>(height, 1, areaHeight)), areaWidth,
                       areaHeight);
    }
    const uint64_t width = (tall + frameHeight / 2) / frameHeight;
    return centred(static_cast<uint32_t>(std::clamp<uint64_t>(width, 1, areaWidth)), areaHeight, areaWidth,
                   areaHeight);
}

bool mapToFrame(const PictureRect& picture, uint32_t frameWidth, uint32_t frameHeight, int32_t x, int32_t y,
                int32_t& frameX, int32_t& frameY)
{
    if (picture.empty())
        return false;
    frameX = mapAxis(x, picture.x, picture.width, frameWidth);
    frameY = mapAxis(y, picture.y, picture.height, frameHeight);
    return true;
}

} // namespace qm
