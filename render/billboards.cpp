// Decorations, creatures and projectiles in the 3D view: upright rectangles
// that face the eye, placed in the world, lit at their foot and settled
// against the walls and each other by the depth buffer alone.

#include "numerics/fixed_math.h"
#include "numerics/wrapping.h"
#include "assets/animation_frame.h"
#include "render/frame_buffer.h"
#include "render/screens.h"
#include "render/scene_lights.h"
#include "render/view_pipeline.h"
#include "render/view_projection.h"
#include "world/content_tables.h"
#include "world/game_context.h"
#include "world/picking.h"
#include "world/sprite_kinds.h"

#include <algorithm>

namespace qm {

namespace {

constexpr uint32_t kCreatureCycle = 1800;     // ms: every direction runs its frames once
constexpr int32_t kFullLight = 32767;

// The rectangle the sprite rasterizers take: top-left (which carries the
// depth and the brightness), top-right and bottom-left, in eye space.
struct Billboard {
    ViewVertex corners[3];

    Billboard(int32_t left, int32_t right, int32_t top, int32_t bottom, int32_t depth, int32_t brightness)
        : corners { { left, top, depth, 0, 0, brightness },
                    { right, top, depth, 0, 0, brightness },
                    { left, bottom, depth, 0, 0, brightness } }
    {
    }
};

// Frame `phase` ms into a cycle of `period` ms over `frameCount` frames.
// A kind without a period does not cycle: its first frame stands.
uint32_t frameAt(uint32_t phase, uint32_t frameCount, int32_t period)
{
    if (period <= 0)
        return 0;
    return (phase * frameCount) / static_cast<uint32_t>(period);
}

// Where `time` falls in a cycle of `period` ms; 0 without a period.
uint32_t phaseOf(uint32_t time, int32_t period)
{
    return period > 0 ? time % static_cast<uint32_t>(period) : 0;
}

// The kind's period, 0 for an unknown kind.
int32_t periodOf(int32_t kindId) { return spriteKindPeriod(kindId); }

// Creature octants 5 to 7 are drawn as 3 to 1 mirrored.
struct CreatureView {
    int32_t set;
    bool mirrored;
};

CreatureView creatureView(int32_t dx, int32_t dz, int32_t facing)
{
    // The bearing of the creature from the eye in heading units, a quarter
    // turn on; the constant is 1 / (2 pi).
    const double bearing = qm::atan2f(static_cast<float>(dx) / 32768.0f, static_cast<float>(dz) / 32768.0f);
    const int32_t angle = wrapAdd(static_cast<int32_t>(bearing * 0.15915507 * 32768), 0x4000);
    const int32_t octant = (wrapAdd(wrapAdd(facing, angle), 0x800) >> 12) & 7;
    if (octant > 4)
        return { 8 - octant, true };
    return { octant, false };
}

} // namespace

void drawSpriteObject(const GameContext& world, const FrameView& frameView, FrameBuffer& frameBuffer, int32_t index)
{
    if (index < 0 || index >= kMaxSprites)
        return;
    const Sprite& sprite = world.level.sprites[index];
    const ViewVertex eye = toEye(frameView.eye, sprite.x, sprite.y, sprite.z);
    if (eye.z < kNearPlane)
        return;
    if (sprite.kind < 0 || sprite.kind >= kSpriteKinds)
        return;
    const AnimationSet& animation = world.art.spriteAnimations[sprite.kind];
    const int32_t period = periodOf(sprite.kind);
    const uint32_t frameIndex = sprite.animated ? frameAt(phaseOf(world.clock, period), animation.frameCount, period) : 0;
    const Bitmap* frame = drawableFrame(animation, frameIndex);
    if (frame == nullptr)
        return;
    frameBuffer.setTexture(frame);

    const int32_t brightness = brightnessAt(frameView.lights, sprite.x, sprite.z);
    // Centred on its x, standing on its y.
    const int32_t half = sprite.width >> 1;
    Billboard rectangle(wrapSub(eye.x, half), wrapAdd(eye.x, half), wrapAdd(eye.y, sprite.height), eye.y, eye.z,
                        brightness);
    ViewVertex* v = rectangle.corners;
    if (projectVertices(frameView.projection, v, 3))
        frameBuffer.fillSprite(v[0], v[1], v[2], pickingId(PickedKind::Sprite, index));
}

void drawCreature(const GameContext& world, const FrameView& frameView, FrameBuffer& frameBuffer, int32_t index)
{
    if (index < 0 || index >= kMaxCreatures)
        return;
    const Creature& creature = world.level.creatures[index];
    if (creature.kind < 0 || creature.kind >= kCreatureKindRows)
        return;
    const int32_t dx = wrapSub(creature.x, world.player.x);
    const int32_t dz = wrapSub(world.player.z, creature.z);
    const ViewVertex eye = toEye(frameView.eye, creature.x, creature.y, creature.z);
    if (eye.z < kNearPlane)
        return;

    // Every direction runs through as many frames as the second file has;
    // a direction with fewer is not drawn while the count is past its end.
    const AnimationSet* sets = world.art.creatureAnimations[creature.kind];
    const uint32_t frameIndex = ((world.clock % kCreatureCycle) * sets[1].frameCount) / kCreatureCycle;
    const CreatureView view = creatureView(dx, dz, creature.facing);
    const AnimationSet& animation = sets[view.set];
    const Bitmap* frame = drawableFrame(animation, frameIndex);
    if (frame == nullptr)
        return;
    frameBuffer.setTexture(frame);

    const int32_t brightness = brightnessAt(frameView.lights, creature.x, creature.z);
    const CreatureKind& kind = creatureTable[creature.kind];
    const int32_t scale = kind.scales[view.set];
    if (scale == 0)
        return;
    const int32_t width = static_cast<int32_t>((animation.width * 32768u) / static_cast<uint32_t>(scale));
    const int32_t height = static_cast<int32_t>((animation.height * 32768u) / static_cast<uint32_t>(scale));
    // Source pixels from the frame's left edge to the creature's position;
    // a mirrored frame has it from the other edge.
    const int32_t anchorPixels = view.mirrored
        ? wrapSub(static_cast<int32_t>(animation.width), kind.anchors[view.set])
        : kind.anchors[view.set];
    const int32_t anchor = wrapMul(anchorPixels, 32768) / scale;
    const int32_t lift = wrapMul(kind.offsets[view.set], 32768) / scale;

    const int32_t left = wrapSub(eye.x, anchor);
    const int32_t bottom = wrapAdd(eye.y, lift);
    Billboard rectangle(left, wrapAdd(left, width), wrapAdd(bottom, height), bottom, eye.z, brightness);
    ViewVertex* v = rectangle.corners;
    if (!projectVertices(frameView.projection, v, 3))
        return;
    const int32_t id = pickingId(PickedKind::Creature, index);
    // Ghosts and wraiths darken what is behind them instead of covering it.
    const bool shadow = (kind.flags & CreatureKind::Shadow) != 0;
    if (shadow && view.mirrored)
        frameBuffer.fillSpriteShadowMirrored(v[0], v[1], v[2], id);
    else if (shadow)
        frameBuffer.fillSpriteShadow(v[0], v[1], v[2], id);
    else if (view.mirrored)
        frameBuffer.fillSpriteMirrored(v[0], v[1], v[2], id);
    else
        frameBuffer.fillSprite(v[0], v[1], v[2], id);
}

void drawProjectile(const GameContext& world, const FrameView& frameView, FrameBuffer& frameBuffer, int32_t index)
{
    if (index < 0 || index >= kMaxProjectiles)
        return;
    const Projectile& projectile = world.level.projectiles[index];
    const uint32_t t = world.clock - projectile.startTime;

    // The frame's step has moved the projectile on and freed a finished
    // explosion's slot.
    int32_t drawnKind = 0;
    uint32_t phase = 0;
    if (projectile.state == ProjectileState::Flying) {
        drawnKind = projectile.kind;
        phase = phaseOf(t, periodOf(drawnKind));
    } else if (projectile.state == ProjectileState::Exploding) {
        drawnKind = projectile.explosionKind;
        if (t >= static_cast<uint32_t>(std::max(periodOf(drawnKind), 0)))
            return;
        phase = t;
    } else {
        return;
    }

    const ViewVertex eye = toEye(frameView.eye, projectile.x, projectile.y, projectile.z);
    if (eye.z < kNearPlane || drawnKind < 0 || drawnKind >= kSpriteKinds)
        return;
    const AnimationSet& animation = world.art.spriteAnimations[drawnKind];
    const Bitmap* frame = drawableFrame(animation, frameAt(phase, animation.frameCount, periodOf(drawnKind)));
    const SpriteKind* kind = spriteKindById(drawnKind);
    if (frame == nullptr || kind == nullptr || kind->scale == 0)
        return;
    frameBuffer.setTexture(frame);

    // Centred on the projectile; always fully lit.
    const uint32_t scale = static_cast<uint32_t>(kind->scale);
    const int32_t halfWidth = static_cast<int32_t>((animation.width * 32768u) / scale);
    const int32_t halfHeight = static_cast<int32_t>((animation.height * 32768u) / scale);
    Billboard rectangle(wrapSub(eye.x, halfWidth), wrapAdd(eye.x, halfWidth), wrapAdd(eye.y, halfHeight),
                        wrapSub(eye.y, halfHeight), eye.z, kFullLight);
    ViewVertex* v = rectangle.corners;
    if (projectVertices(frameView.projection, v, 3))
        frameBuffer.fillSprite(v[0], v[1], v[2], 0);
}

} // namespace qm
