#pragma once
// Picking a frame of an animation by index for drawing. A creature, a sword
// image or a spell effect may come with fewer frames than its neighbours, or
// with none at all: such a frame is simply not drawn, rather than read past
// the set or shown as the rasterizers' checkerboard.

#include "assets/bitmap.h"

#include <cstdint>

namespace qm {

// The frame `index` of `set`, or null when the set has no such frame or the
// frame holds no pixels.
inline const Bitmap* drawableFrame(const AnimationSet& set, uint32_t index)
{
    if (set.empty() || index >= set.frameCount)
        return nullptr;
    const Bitmap& frame = set.frames[index];
    if (frame.empty() || frame.width == 0 || frame.height == 0)
        return nullptr;
    return &frame;
}

} // namespace qm
