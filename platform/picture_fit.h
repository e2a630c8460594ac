#pragma once
// Where the frame goes in the client area: stretched over all of it, or kept
// in its own shape (any size, or whole multiples only) with black bars
// around it. The mouse is mapped back through the same rectangle, so that
// what is clicked is what is seen.

#include <cstdint>

namespace qm {

enum class ScaleMode : uint8_t {
    Stretch, // the whole client area, whatever its shape
    Aspect,  // the largest rectangle of the frame's shape, centred
    Integer, // the largest whole multiple of the frame, centred (else as Aspect)
};

// How the frame's pixels are scaled into that rectangle.
enum class StretchMode : uint8_t {
    Nearest, // "Fast Blit", and at start-up: each pixel the nearest frame pixel
    Smooth,  // "Smooth Blit": filtered, averaged when shrinking
};

struct PictureRect {
    int32_t x = 0;
    int32_t y = 0;
    uint32_t width = 0;
    uint32_t height = 0;

    bool empty() const { return width == 0 || height == 0; }
    bool operator==(const PictureRect&) const = default;
};

// The rectangle the frame is drawn into. Empty when the area or the frame
// has no width or height.
PictureRect fitPicture(ScaleMode mode, uint32_t frameWidth, uint32_t frameHeight, uint32_t areaWidth,
                       uint32_t areaHeight);

// A client-area position in frame pixels. A position outside the picture (a
// bar, or beyond the window while the mouse is captured) maps to the nearest
// frame edge. False when the picture is empty.
bool mapToFrame(const PictureRect& picture, uint32_t frameWidth, uint32_t frameHeight, int32_t x, int32_t y,
                int32_t& frameX, int32_t& frameY);

} // namespace qm
