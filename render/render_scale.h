#pragma once
// The render sizes: 320 x 200 times a whole scale from 1 to 8. Art and
// screen positions are authored for 320 x 200 and magnified by the scale.

#include <algorithm>
#include <cstdint>

namespace qm {

inline constexpr uint32_t kMaxRenderScale = 8;

// The scale of a render height: height / 200, kept to 1 .. 8.
constexpr uint32_t renderScaleFor(uint32_t height) { return std::clamp<uint32_t>(height / 200, 1, kMaxRenderScale); }

} // namespace qm
