// The two pictures over the finished 3D view: the sword in the player's
// hand and the hands casting a spell.

#include "assets/animation_frame.h"
#include "render/frame_buffer.h"
#include "render/screens.h"
#include "world/game_context.h"
#include "assets/screen_layout.h"

namespace qm {

namespace {

constexpr int32_t kSword = kWeaponKinds - 1; // "SWORD.CIF", the only weapon shown
constexpr int32_t kFireEffect = 2;

} // namespace

void drawWeapon(const GameContext& world, FrameBuffer& frame, uint32_t scale)
{
    // The frame shows the state as this frame's step found it; a swing that
    // starts in the step is seen from the next frame on.
    const int32_t k = world.hands.swordFrameShown;
    if (k == kNoSwordFrame)
        return;
    if (const Bitmap* image = drawableFrame(world.art.weaponImages[kSword], static_cast<uint32_t>(k)))
        frame.drawSprite(*image, static_cast<uint32_t>(image->offsetX) * scale,
                         static_cast<uint32_t>(image->offsetY) * scale);
}

void drawCastEffect(const GameContext& world, FrameBuffer& frame, uint32_t scale)
{
    uint32_t index = 0;
    if (!world.castEffectFrame(index))
        return;
    const AnimationSet& animation = world.art.spellEffects[world.hands.castEffect - 1];
    const Bitmap* image = drawableFrame(animation, index);
    if (image == nullptr)
        return;
    // Two hands meeting in the middle of the view; the fire's meet one
    // pixel further in.
    const uint32_t inset = world.hands.castEffect == kFireEffect ? 1 : 0;
    const uint32_t y = (kStatusBarTop - animation.height) * scale;
    frame.drawSprite(*image, (kViewCentreX + inset - animation.width) * scale, y);
    frame.drawSpriteMirrored(*image, (kViewCentreX - inset) * scale, y);
}

} // namespace qm
