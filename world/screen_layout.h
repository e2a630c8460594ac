#pragma once
// The game's screen in its own 320 x 200 units, which every render size
// magnifies by its scale: the 3D view on top, the status bar below it.

#include <cstdint>

namespace qm {

inline constexpr int32_t kScreenWidth = 320;
inline constexpr int32_t kViewRows = 146;     // the 3D view's rows
inline constexpr int32_t kStatusBarTop = 147; // the status bar's first row; above it the cursor is in the view
inline constexpr int32_t kViewCentreX = 160;  // where the eye looks, and the view's middle column
inline constexpr int32_t kViewCentreY = 73;

} // namespace qm
