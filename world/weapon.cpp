// The sword: drawn and sheathed from the status bar, swung by dragging with
// the right button held. Here are the frame it shows, the motions' ends and
// the start of swings; render/overlays.cpp draws the frame.

#include "numerics/wrapping.h"
#include "world/game_context.h"

namespace qm {

namespace {

constexpr uint32_t kMotionTime = 800;   // ms a swing lasts; any motion is over after it
constexpr uint32_t kFrameTime = 200;    // ms per frame of the raise, the lowering and the swings
// Sword frames: 0 to 29 six swings of five, 30 to 32 the raise (32 ready).
constexpr int32_t kReadyFrame = 32;
constexpr int32_t kLoweredFrame = 30;
constexpr int32_t kSwingFirstFrame[kSwingKinds] = { 25, 0, 20, 15, 5, 10 }; // by swingIndex
constexpr uint32_t kSwingDelay = 75;    // ms between a motion's end and the next swing
constexpr int32_t kDeadZone = 10;       // render pixels of mouse travel that start nothing

} // namespace

int32_t GameContext::swordFrame() const
{
    const bool moving = hands.weaponMoving != 0;
    const uint32_t elapsed = clock - hands.weaponActionTime;
    const WeaponState state = hands.weaponState;
    if (state == WeaponState::Sheathed && !moving)
        return kNoSwordFrame;
    if (!moving)
        return kReadyFrame;
    if (elapsed > kMotionTime)
        return kLoweredFrame;
    const int32_t step = static_cast<int32_t>(elapsed / kFrameTime);
    if (state == WeaponState::Sheathed)
        return kReadyFrame - step < kLoweredFrame ? kLoweredFrame : kReadyFrame - step;
    if (state == WeaponState::Ready)
        return kLoweredFrame + step > kReadyFrame ? kReadyFrame : kLoweredFrame + step;
    if (isSwing(state))
        return kSwingFirstFrame[swingIndex(state)] + step;
    return kNoSwordFrame;
}

void GameContext::toggleWeapon()
{
    // A running swing is cut off: the sword goes straight back.
    hands.weaponState = hands.weaponState == WeaponState::Sheathed ? WeaponState::Ready : WeaponState::Sheathed;
    hands.weaponActionTime = clock;
    hands.weaponMoving = 1;
}

void GameContext::updateWeapon()
{
    if (hands.weaponState == WeaponState::Sheathed && !hands.weaponMoving)
        return;
    const uint32_t elapsed = clock - hands.weaponActionTime;
    bool maySwing = !hands.weaponMoving;
    if (hands.weaponMoving) {
        if (elapsed > kMotionTime) {
            // The motion is over and the sword ready; with the button still
            // held the next swing may follow, else it is raised again.
            hands.weaponState = WeaponState::Ready;
            if (rightButtonHeld) {
                hands.weaponMoving = 0;
                maySwing = true;
            }
            hands.swingStartX = mouseX;
            hands.swingStartY = mouseY;
            hands.weaponActionTime = clock;
        } else if (hands.weaponState == WeaponState::Ready || hands.weaponState == WeaponState::Sheathed) {
            // The raise ends past the ready frame, the lowering past the lowered one.
            const int32_t step = static_cast<int32_t>(elapsed / kFrameTime);
            if ((hands.weaponState == WeaponState::Ready && kLoweredFrame + step > kReadyFrame) ||
                (hands.weaponState == WeaponState::Sheathed && kReadyFrame - step < kLoweredFrame))
                hands.weaponMoving = 0;
        }
    }
    if (!maySwing || !rightButtonHeld || hands.weaponState == WeaponState::Sheathed || clock - hands.weaponActionTime <= kSwingDelay)
        return;

    // Positive dx: the mouse moved left; positive dy: it moved up.
    const int32_t dx = wrapSub(hands.swingStartX, mouseX);
    const int32_t dy = wrapSub(hands.swingStartY, mouseY);
    const uint8_t wasMoving = hands.weaponMoving;
    hands.weaponMoving = 1;
    const WeaponState swing = swingForDrag(dx, dy, kDeadZone);
    if (!isSwing(swing)) {
        hands.weaponMoving = 0;
        return;
    }
    hands.weaponState = swing;
    hands.weaponActionTime = clock;
    if (!wasMoving)
        emitSound(SoundId::Umph, 1, 256); // the swing's grunt
}

} // namespace qm
