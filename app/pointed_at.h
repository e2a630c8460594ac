#pragma once
// What a click finds: the world knows where the cursor's hot spot is, the
// last frame drawn what it showed there.

#include "render/frame_buffer.h"
#include "world/game_context.h"

#include <cstdint>

namespace qm {

// What `frame` shows under the hot spot of a cursor at (cursorX, cursorY) in
// render pixels; nothing when the hot spot is off the view.
inline PointedAt pointedAt(const GameContext& world, const FrameBuffer& frame, int32_t cursorX, int32_t cursorY)
{
    const uint32_t s = frame.scale();
    int32_t x = 0;
    int32_t y = 0;
    if (s == 0 || !world.hotSpot(s, cursorX, cursorY, x, y))
        return {};
    return { frame.idAt(x, y), frame.depthAt(x, y) };
}

} // namespace qm
