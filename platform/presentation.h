#pragma once
// Drawing an 8-bit palettised frame into a window's client area (or any other
// paint target): scaled into a picture rectangle, with the rest of the area
// black.

#include "platform/picture_fit.h"

#include <cstdint>
#include <memory>

class QImage;
class QPainter;

namespace qm {

class SmoothScaler;

// What presentations keep between frames: the picture converted to true
// colour at its drawn size, and the smooth filter's weights and rows, so
// that presenting allocates nothing while that size stays the same.
struct PresentationCache {
    std::unique_ptr<QImage> picture;
    std::unique_ptr<SmoothScaler> smooth;

    PresentationCache();
    ~PresentationCache();
    PresentationCache(const PresentationCache&) = delete;
    PresentationCache& operator=(const PresentationCache&) = delete;
};

// The target of one presentation: a painter open on the client area (or, in
// tests and benchmarks, on an image).
struct PaintTarget {
    QPainter* painter = nullptr;
    bool drawn = false;                   // set once a frame has been drawn into it
    PresentationCache* cache = nullptr;   // optional; without it each frame allocates
};

// A palettised frame: width x height indices (rows top-down, no padding) and
// 256 colours 0x??RRGGBB (the top byte is ignored).
struct IndexedFrame {
    const uint8_t* pixels = nullptr;
    uint32_t width = 0;
    uint32_t height = 0;
    const uint32_t* palette = nullptr;
};

// Draws the frame into `picture` and fills the rest of the areaWidth x
// areaHeight area at the origin black. Nearest-neighbour modes at a
// whole-number zoom take nearestWholeZoom, at other zooms Qt's scaler; the
// smooth mode takes smoothZoom.
void presentIndexedFrame(PaintTarget& target, const IndexedFrame& frame, const PictureRect& picture,
                         uint32_t areaWidth, uint32_t areaHeight, StretchMode stretchMode);

// The two nearest-neighbour paths on their own, so that they can be held
// against each other. nearestWholeZoom needs picture sizes that are whole
// multiples of the frame's and draws nothing otherwise.
void nearestWholeZoom(PaintTarget& target, const IndexedFrame& frame, const PictureRect& picture);
void nearestAnyZoom(PaintTarget& target, const IndexedFrame& frame, const PictureRect& picture);

// The smooth filter (platform/smooth_scale.h) at any picture size.
void smoothZoom(PaintTarget& target, const IndexedFrame& frame, const PictureRect& picture);

} // namespace qm
