#pragma once
// The camera of the 3D view: where the eye stands and which way it looks, and
// how eye-space points land on the frame of a render size. The world keeps
// the player's place and heading; the frame's size belongs to whoever draws.

#include "render/view_vertex.h"

#include <cstdint>

namespace qm {

// The eye's place (17.15) and the sine and cosine of its heading.
struct EyePose {
    int32_t x = 0;
    int32_t height = 0;
    int32_t z = 0;
    int32_t headingSin = 0;
    int32_t headingCos = 32768;
};

// The centre of the 3D view in render pixels and the 17.15 perspective factors.
struct ViewProjection {
    int32_t halfWidth = 0;
    int32_t halfHeight = 0;
    int32_t factorX = 0;
    int32_t factorY = 0;
};

// The projection of a frame `height` render pixels high (its render scale
// decides; the width does not matter).
ViewProjection viewProjectionFor(uint32_t height);

// A world point in the eye's frame: x right, y up, z the depth.
ViewVertex toEye(const EyePose& eye, int32_t x, int32_t y, int32_t z);

// Projects eye-space vertices in place onto the screen; false when all lie
// beyond the same edge of the view. `columnsOverflow`, when given, tells
// whether a screen column, or the spread of the columns, did not fit 32 bits
// (a vertex far to the side of the eye's near plane at the larger render
// sizes): the columns then wrapped.
bool projectVertices(const ViewProjection& projection, ViewVertex* vertices, int32_t count,
                     bool* columnsOverflow = nullptr);

} // namespace qm
