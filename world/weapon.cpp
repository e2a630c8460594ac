// The sword: drawn and sheathed from the status bar, swung by dragging with
// the right button held. The overlay shows the frames (render/overlays.cpp);
// here are the motions' ends and the start of swings.

#include "app/fixed_math.h"
#include "app/wrapping.h"
#include "world/game_context.h"

namespace qm {

namespace {

constexpr uint32_t kMotionTime = 800;   // ms a swing lasts
constexpr uint32_t kFrameTime = 200;    // ms per frame of the raise and the lowering
constexpr uint32_t kSwingDelay = 75;    // ms between a motion's end and the next swing
constexpr int32_t kDeadZone = 10;       // render pixels of mouse travel that start nothing
constexpr int32_t kUmph = 69;           // sound slot of the swing's grunt

} // namespace

void GameContext::toggleWeapon()
{
    // A running swing is cut off: the sword goes straight back.
    weaponState = weaponState == 0 ? 1 : 0;
    weaponActionTime = clock;
    weaponMoving = 1;
}

void GameContext::updateWeapon()
{
    if (weaponState == 0 && !weaponMoving)
        return;
    const uint32_t elapsed = clock - weaponActionTime;
    bool maySwing = !weaponMoving;
    if (weaponMoving) {
        if (elapsed > kMotionTime) {
            // The motion is over and the sword ready; with the button still
            // held the next swing may follow, else it is raised again.
            weaponState = 1;
            if (rightButtonHeld) {
                weaponMoving = 0;
                maySwing = true;
            }
            swingStartX = mouseX;
            swingStartY = mouseY;
            weaponActionTime = clock;
        } else if (weaponState == 1 || weaponState == 0) {
            // The raise ends past frame 32, the lowering past frame 30.
            const int32_t step = static_cast<int32_t>(elapsed / kFrameTime);
            if ((weaponState == 1 && 30 + step > 32) || (weaponState == 0 && 32 - step < 30))
                weaponMoving = 0;
        }
    }
    if (!maySwing || !rightButtonHeld || weaponState == 0 || clock - weaponActionTime <= kSwingDelay)
        return;

    // Positive dx: the mouse moved left; positive dy: it moved up.
    const int32_t dx = wrapSub(swingStartX, mouseX);
    const int32_t dy = wrapSub(swingStartY, mouseY);
    const uint8_t wasMoving = weaponMoving;
    weaponMoving = 1;
    int32_t swing = 0;
    if (iabs(dx) <= kDeadZone && dy > kDeadZone)
        swing = 2;
    else if (iabs(dx) <= kDeadZone && dy < -kDeadZone)
        swing = 3;
    else if (dx < -kDeadZone)
        swing = dy < dx / 4 ? 4 : 5;
    else if (dx > kDeadZone)
        swing = dy < -(dx / 4) ? 6 : 7;
    if (swing == 0) {
        weaponMoving = 0;
        return;
    }
    weaponState = swing;
    weaponActionTime = clock;
    if (!wasMoving)
        play(static_cast<uint32_t>(soundSlots[kUmph].mixerId), 1, 256);
}

} // namespace qm
