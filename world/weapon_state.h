#pragma once
// The sword's state: sheathed, ready, or in one of six swings. A swing is
// named for the drag with the right button that starts it; its value orders
// the table of each swing's first frame.

#include "numerics/fixed_math.h"

#include <cstdint>

namespace qm {

enum class WeaponState : int32_t {
    Sheathed = 0,
    Ready = 1,
    SwingUp = 2,
    SwingDown = 3,
    SwingDownRight = 4,
    SwingRight = 5, // also right and up
    SwingDownLeft = 6,
    SwingLeft = 7,  // also left and up
};

inline constexpr int32_t kSwingKinds = 6;

inline constexpr bool isSwing(WeaponState state)
{
    return state >= WeaponState::SwingUp && state <= WeaponState::SwingLeft;
}

// 0 .. 5 for the swings, in the order of their values.
inline constexpr int32_t swingIndex(WeaponState state)
{
    return static_cast<int32_t>(state) - static_cast<int32_t>(WeaponState::SwingUp);
}

// The swing a drag starts, from how far the mouse went left (dx) and up
// (dy) in render pixels since the drag began: straight up or down within
// the dead zone across, else right or left, and down when it went down by
// more than a quarter of its way across. Ready when the drag stays inside
// the dead zone, or goes diagonally up across it without reaching a side.
inline WeaponState swingForDrag(int32_t dx, int32_t dy, int32_t deadZone)
{
    const int32_t across = iabs(dx);
    if (across <= deadZone && dy > deadZone)
        return WeaponState::SwingUp;
    if (across <= deadZone && dy < -deadZone)
        return WeaponState::SwingDown;
    if (dx < -deadZone)
        return dy < dx / 4 ? WeaponState::SwingDownRight : WeaponState::SwingRight;
    if (dx > deadZone)
        return dy < -(dx / 4) ? WeaponState::SwingDownLeft : WeaponState::SwingLeft;
    return WeaponState::Ready;
}

} // namespace qm
