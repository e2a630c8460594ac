#pragma once
// The program's frame in parts, for tests that look at one part of it: the
// world's step for that part, then its drawing, as a whole frame does them.

#include "render/frame_buffer.h"
#include "render/scene_lights.h"
#include "render/screens.h"
#include "render/view_pipeline.h"
#include "world/game_context.h"

#include <cstdint>

namespace qm::test {

// A whole frame: the world's step, then the screen drawn from it.
inline void drawFrame(GameContext& world, FrameBuffer& frame)
{
    world.advanceFrame(frame.scale());
    drawScreen(world, frame);
}

// The 3D view of a frame with its step.
inline void drawViewFrame(GameContext& world, FrameBuffer& frame, uint32_t scale)
{
    world.advanceFrame(scale);
    drawDungeonView(world, frame, scale);
}

// The light drawing finds at a floor position with the projectiles as they
// stand.
inline int32_t brightnessNow(GameContext& world, int32_t x, int32_t z)
{
    world.glowsOf(world.frameGlows);
    return brightnessAt(sceneLightsOf(world), x, z);
}

// One quad lit by the projectiles as they stand.
inline void drawQuad(GameContext& world, FrameBuffer& frame, const ViewVertex& topLeft, const ViewVertex& topRight,
                     const ViewVertex& bottomRight, const ViewVertex& bottomLeft, int32_t id, bool seeThrough)
{
    world.glowsOf(world.frameGlows);
    ViewPipeline pipeline(world, frame);
    pipeline.drawQuad(topLeft, topRight, bottomRight, bottomLeft, id, seeThrough);
}

inline void drawSprite(GameContext& world, FrameBuffer& frame, int32_t index)
{
    world.glowsOf(world.frameGlows);
    drawSpriteObject(world, frameViewOf(world, frame), frame, index);
}

// A creature as a frame meets it: its growl first.
inline void drawCreatureFrame(GameContext& world, FrameBuffer& frame, int32_t index)
{
    if (index >= 0 && index < kMaxCreatures)
        world.updateCreatureSound(index);
    world.glowsOf(world.frameGlows);
    drawCreature(world, frameViewOf(world, frame), frame, index);
}

// A projectile as a frame meets it: its step, then its picture (none
// without a frame).
inline void drawProjectileFrame(GameContext& world, FrameBuffer* frame, int32_t index)
{
    world.advanceProjectile(index);
    if (frame != nullptr)
        drawProjectile(world, frameViewOf(world, *frame), *frame, index);
}

// The sword as the frame finds it, then its motion moves on.
inline void drawWeaponFrame(GameContext& world, FrameBuffer& frame, uint32_t scale)
{
    world.hands.swordFrameShown = world.swordFrame();
    drawWeapon(world, frame, scale);
    world.updateWeapon();
}

inline void drawCastEffectFrame(GameContext& world, FrameBuffer& frame, uint32_t scale)
{
    world.expireCastEffect();
    drawCastEffect(world, frame, scale);
}

// A left click on what `frame` shows, and the world's answer; none without
// a frame.
inline WorldAnswer click(GameContext& world, const FrameBuffer* frame)
{
    if (frame == nullptr)
        return {};
    return world.leftClick(frame->scale(), pointedAt(world, *frame, world.mouseX, world.mouseY));
}

} // namespace qm::test
