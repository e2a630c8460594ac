#pragma once
// Showing a drawn frame in the window.

#include "platform/picture_fit.h"

#include <cstdint>

namespace qm {

struct PaintTarget;
struct FrameBuffer;

// How the frame is shown in the window's client area: the picture's shape
// (--scale, the View menu) and how its pixels are scaled ("Fast Blit",
// "Smooth Blit"). The window's, not the frame's: the same frame may be
// shown in any window.
struct PictureSettings {
    ScaleMode scale = ScaleMode::Stretch;
    StretchMode stretch = StretchMode::Nearest;
    bool operator==(const PictureSettings&) const = default;
};

// Where the frame is shown in a client area of that size.
PictureRect pictureIn(const FrameBuffer& frame, ScaleMode scale, uint32_t areaWidth, uint32_t areaHeight);

// Draws the frame into its picture rectangle of the client area and the rest
// of the area black (nothing when the area is empty). Before the first clear
// the main palette is used.
void presentFrame(const FrameBuffer& frame, const PictureSettings& settings, uint32_t areaWidth,
                  uint32_t areaHeight, PaintTarget& target);

} // namespace qm
