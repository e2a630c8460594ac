// The two pictures over the finished 3D view: the sword in the player's
// hand and the hands casting a spell.

#include "render/animation_frame.h"
#include "render/frame_buffer.h"
#include "world/game_context.h"

namespace qm {

namespace {

constexpr int32_t kSword = kWeaponKinds - 1; // "SWORD.CIF", the only weapon shown
constexpr int32_t kNoFrame = -1;

// Sword frames: 0 to 29 six swings of five, 30 to 32 the raise (32 ready).
constexpr int32_t kReadyFrame = 32;
constexpr int32_t kLoweredFrame = 30;
constexpr int32_t kSwingFirstFrame[6] = { 25, 0, 20, 15, 5, 10 }; // weapon states 2 .. 7
constexpr uint32_t kSwordFrameTime = 200;  // ms
constexpr uint32_t kMotionTime = 800;      // ms after which any motion is over

// The sword frame for the weapon's state, or kNoFrame.
int32_t swordFrame(int32_t state, bool moving, uint32_t elapsed)
{
    if (state == 0 && !moving)
        return kNoFrame;
    if (!moving)
        return kReadyFrame;
    if (elapsed > kMotionTime)
        return kLoweredFrame;
    const int32_t step = static_cast<int32_t>(elapsed / kSwordFrameTime);
    if (state == 0)
        return kReadyFrame - step < kLoweredFrame ? kLoweredFrame : kReadyFrame - step;
    if (state == 1)
        return kLoweredFrame + step > kReadyFrame ? kReadyFrame : kLoweredFrame + step;
    if (state >= 2 && state <= 7)
        return kSwingFirstFrame[state - 2] + step;
    return kNoFrame;
}

// Frame index of a casting effect t ms after the cast: t * frames / duration,
// shown while it is at most `lastFrame`.
struct CastTiming {
    uint32_t frames;
    uint32_t duration;
    uint32_t lastFrame;
};
constexpr CastTiming kCastTimings[kSpellEffects] = {
    { 9, 1200, 8 },   // ACID
    { 8, 1000, 7 },   // FIRE
    { 9, 1200, 8 },   // ICE
    { 14, 750, 13 },  // MAGIC
    { 5, 750, 4 },    // SHOCK
    { 15, 1000, 14 }, // SMOKE
};
constexpr int32_t kFireEffect = 2;

} // namespace

void GameContext::drawWeapon(uint32_t scale)
{
    // The frame shows the state as this frame found it; a swing that starts
    // below is seen from the next frame on.
    const int32_t k = swordFrame(weaponState, weaponMoving != 0, clock - weaponActionTime);
    if (k != kNoFrame && frameBuffer != nullptr) {
        if (const Bitmap* frame = drawableFrame(weaponImages[kSword], static_cast<uint32_t>(k)))
            frameBuffer->drawSprite(*frame, static_cast<uint32_t>(frame->offsetX) * scale,
                                    static_cast<uint32_t>(frame->offsetY) * scale);
    }
    updateWeapon();
}

void GameContext::drawCastEffect(uint32_t scale)
{
    if (castEffect < 1 || castEffect > kSpellEffects)
        return;
    const CastTiming& timing = kCastTimings[castEffect - 1];
    const uint32_t index = ((clock - castStartTime) * timing.frames) / timing.duration;
    if (index > timing.lastFrame) {
        castEffect = 0;
        return;
    }
    const AnimationSet& animation = spellEffects[castEffect - 1];
    const Bitmap* frame = drawableFrame(animation, index);
    if (frame == nullptr || frameBuffer == nullptr)
        return;
    // Two hands meeting in the middle of the view; the fire's meet one
    // pixel further in.
    const uint32_t inset = castEffect == kFireEffect ? 1 : 0;
    const uint32_t y = (147 - animation.height) * scale;
    frameBuffer->drawSprite(*frame, (160 + inset - animation.width) * scale, y);
    frameBuffer->drawSpriteMirrored(*frame, (160 - inset) * scale, y);
}

} // namespace qm
