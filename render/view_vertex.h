#pragma once
// A corner of a 3D primitive. Before projection x, y, z are eye-space
// coordinates; after it x and y are 17.15 screen pixels and z keeps the depth.

#include <cstdint>

namespace qm {

// Depth 0.25: the pipeline clips at this plane, and billboards nearer than
// it are not drawn.
inline constexpr int32_t kNearPlane = 8192;

struct ViewVertex {
    int32_t x = 0;
    int32_t y = 0;
    int32_t z = 0;
    int32_t u = 0;          // texture column, 0 .. 1.0 across the texture
    int32_t v = 0;          // texture row, 0 .. 1.0 down the texture
    int32_t brightness = 0; // 0 dark .. 32767 full light
};

} // namespace qm
