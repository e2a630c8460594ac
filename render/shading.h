#pragma once
// Texel addressing and light-table rows shared by the 3D rasterizers.

#include <algorithm>
#include <cstdint>

namespace qm {

// Texel column (or row) of a 17.15 texture coordinate across a texture of
// `size` texels. Coordinates never wrap: a negative product or one at or past
// the end clamps to the last texel, so 1.0 maps to the last one.
inline uint32_t texelIndex(int32_t coordinate, uint32_t size)
{
    const uint32_t index = (static_cast<uint32_t>(coordinate) * size) >> 15;
    return index >= size ? size - 1 : index;
}

// Offset of the light-table row for a brightness with a pixel's 4 x 4
// ordered dither (0 .. 3, adding up to 1.5 light steps). Brightness is kept
// to 0 .. 32767 first: interpolation can step just past either end at the
// right end of a span, and a negative level would select a row far outside
// the table's 16.
inline uint32_t lightLevel(int32_t brightness, uint32_t dither)
{
    const int32_t b = std::clamp(brightness, 0, 32767);
    return static_cast<uint32_t>(((b * 14) >> 7) + static_cast<int32_t>(dither << 7)) & 0x1F00u;
}

} // namespace qm
