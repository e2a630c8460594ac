#pragma once
// Drawing the world: every screen, the 3D view with its billboards and
// overlays, the status bar and the cursor. Each function draws the frame's
// description (the world's, made after its step) into a frame buffer;
// positions are 320 x 200 screen units times the render scale.

#include "world/frame_description.h"

#include <cstdint>

namespace qm {

struct FrameBuffer;
struct FrameView;

// The whole frame of the current screen (render/screens.cpp). False when it
// is exactly the frame drawn before, which then stands as it was.
bool drawScreen(const FrameDescription& scene, FrameBuffer& frame);
void drawSheet(const FrameDescription& scene, FrameBuffer& frame, uint32_t scale);
void drawEquipment(const FrameDescription& scene, FrameBuffer& frame, uint32_t scale);
void drawSpellbook(const FrameDescription& scene, FrameBuffer& frame, uint32_t scale);
void drawArmourValues(const FrameDescription& scene, FrameBuffer& frame, uint32_t scale);

// The 3D view (render/dungeon_view.cpp).
void drawDungeonView(const FrameDescription& scene, FrameBuffer& frame, uint32_t scale);

// Decorations, creatures and projectiles (render/billboards.cpp).
void drawSpriteObject(const FrameDescription& scene, const FrameView& view, FrameBuffer& frame, int32_t index);
void drawCreature(const FrameDescription& scene, const FrameView& view, FrameBuffer& frame, int32_t index);
void drawProjectile(const FrameDescription& scene, const FrameView& view, FrameBuffer& frame, int32_t index);

// The sword and the casting hands over the view (render/overlays.cpp).
void drawWeapon(const FrameDescription& scene, FrameBuffer& frame, uint32_t scale);
void drawCastEffect(const FrameDescription& scene, FrameBuffer& frame, uint32_t scale);

} // namespace qm
