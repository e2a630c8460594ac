#pragma once
// Drawing an 8-bit palettised frame into a window's client area (or any other
// paint target), stretched to the destination size.

#include <cstdint>

class QPainter;

namespace qm {

// The target of one presentation: a painter open on the client area (or, in
// tests and benchmarks, on an image).
struct DeviceContext {
    QPainter* painter = nullptr;
    bool drawn = false; // set once a frame has been drawn into it
};

enum StretchMode : int32_t {
    StretchBlackOnWhite = 1, // "Fast Blit": nearest neighbour
    StretchWhiteOnBlack = 2, // at start-up: nearest neighbour as well
    StretchHalftone = 4,     // "Smooth Blit": filtered, averaged when shrinking
};

// Draws the width x height indices at `pixels` (rows top-down, no padding)
// through `palette` (256 colours 0x??RRGGBB; the top byte is ignored) into the
// rectangle (0, 0, destWidth, destHeight) of the target.
void stretchIndexedFrame(DeviceContext& target, const uint8_t* pixels, uint32_t width, uint32_t height,
                         const uint32_t* palette, uint32_t destWidth, uint32_t destHeight, int32_t stretchMode);

} // namespace qm
