#pragma once
// The program's frame in parts, for tests that look at one part of it: the
// world's step for that part, then its description, then its drawing, as a
// whole frame does them.

#include "app/pointed_at.h"
#include "render/frame_buffer.h"
#include "render/scene_lights.h"
#include "render/screens.h"
#include "render/view_pipeline.h"
#include "world/frame_description.h"
#include "world/game_context.h"

#include <cstdint>
#include <memory>

namespace qm::test {

// The frame rate as the program adds it to what the world describes.
struct FrameRate {
    bool shown = false;
    uint32_t perSecond = 0;
};

// What the world shows now, into `scene`, with the frame rate.
inline void describeInto(const GameContext& world, FrameDescription& scene, FrameRate rate = {})
{
    world.describeFrame(scene);
    scene.showFps = rate.shown;
    scene.framesPerSecond = rate.perSecond;
}

inline std::unique_ptr<FrameDescription> describe(const GameContext& world, FrameRate rate = {})
{
    auto scene = std::make_unique<FrameDescription>();
    describeInto(world, *scene, rate);
    return scene;
}

// A whole frame: the world's step, its description into `scene` (kept by
// the caller, so that the frame allocates nothing), then the screen drawn
// from it.
inline void drawFrame(GameContext& world, FrameBuffer& frame, FrameDescription& scene, FrameRate rate = {})
{
    world.advanceFrame(frame.scale());
    describeInto(world, scene, rate);
    drawScreen(scene, frame);
}

inline void drawFrame(GameContext& world, FrameBuffer& frame, FrameRate rate = {})
{
    drawFrame(world, frame, *std::make_unique<FrameDescription>(), rate);
}

// The 3D view of a frame with its step.
inline void drawViewFrame(GameContext& world, FrameBuffer& frame, uint32_t scale)
{
    world.advanceFrame(scale);
    drawDungeonView(*describe(world), frame, scale);
}

// The light drawing finds at a floor position with the projectiles as they
// stand.
inline int32_t brightnessNow(GameContext& world, int32_t x, int32_t z)
{
    world.glowsOf(world.frameGlows);
    return brightnessAt(sceneLightsOf(*describe(world)), x, z);
}

// One quad lit by the projectiles as they stand.
inline void drawQuad(GameContext& world, FrameBuffer& frame, const ViewVertex& topLeft, const ViewVertex& topRight,
                     const ViewVertex& bottomRight, const ViewVertex& bottomLeft, int32_t id, bool seeThrough)
{
    world.glowsOf(world.frameGlows);
    const auto scene = describe(world);
    ViewPipeline pipeline(*scene, frame);
    pipeline.drawQuad(topLeft, topRight, bottomRight, bottomLeft, id, seeThrough);
}

inline void drawSprite(GameContext& world, FrameBuffer& frame, int32_t index)
{
    world.glowsOf(world.frameGlows);
    const auto scene = describe(world);
    drawSpriteObject(*scene, frameViewOf(*scene, frame), frame, index);
}

// A creature as a frame meets it: its growl first.
inline void drawCreatureFrame(GameContext& world, FrameBuffer& frame, int32_t index)
{
    if (index >= 0 && index < kMaxCreatures)
        world.updateCreatureSound(index);
    world.glowsOf(world.frameGlows);
    const auto scene = describe(world);
    drawCreature(*scene, frameViewOf(*scene, frame), frame, index);
}

// A projectile as a frame meets it: its step, then its picture (none
// without a frame).
inline void drawProjectileFrame(GameContext& world, FrameBuffer* frame, int32_t index)
{
    world.advanceProjectile(index);
    if (frame != nullptr) {
        const auto scene = describe(world);
        drawProjectile(*scene, frameViewOf(*scene, *frame), *frame, index);
    }
}

// The sword as the frame finds it, then its motion moves on.
inline void drawWeaponFrame(GameContext& world, FrameBuffer& frame, uint32_t scale)
{
    world.hands.swordFrameShown = world.swordFrame();
    drawWeapon(*describe(world), frame, scale);
    world.updateWeapon();
}

inline void drawCastEffectFrame(GameContext& world, FrameBuffer& frame, uint32_t scale)
{
    world.expireCastEffect();
    drawCastEffect(*describe(world), frame, scale);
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
