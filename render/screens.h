#pragma once
// Drawing the world: every screen, the 3D view with its billboards and
// overlays, the status bar and the cursor. Each function reads the world
// (advanced for the frame beforehand) and draws into a frame buffer;
// positions are 320 x 200 screen units times the render scale.

#include "world/game_context.h"

#include <cstdint>

namespace qm {

struct FrameBuffer;
struct FrameView;

// The whole frame of the current screen (render/screens.cpp).
void drawScreen(const GameContext& world, FrameBuffer& frame);
void drawSheet(const GameContext& world, FrameBuffer& frame, uint32_t scale);
void drawEquipment(const GameContext& world, FrameBuffer& frame, uint32_t scale);
void drawSpellbook(const GameContext& world, FrameBuffer& frame, uint32_t scale);
void drawArmourValues(const GameContext& world, FrameBuffer& frame, uint32_t scale);

// The 3D view (render/dungeon_view.cpp).
void drawDungeonView(const GameContext& world, FrameBuffer& frame, uint32_t scale);

// Decorations, creatures and projectiles (render/billboards.cpp).
void drawSpriteObject(const GameContext& world, const FrameView& view, FrameBuffer& frame, int32_t index);
void drawCreature(const GameContext& world, const FrameView& view, FrameBuffer& frame, int32_t index);
void drawProjectile(const GameContext& world, const FrameView& view, FrameBuffer& frame, int32_t index);

// The sword and the casting hands over the view (render/overlays.cpp).
void drawWeapon(const GameContext& world, FrameBuffer& frame, uint32_t scale);
void drawCastEffect(const GameContext& world, FrameBuffer& frame, uint32_t scale);

// What `frame` shows under the hot spot of a cursor at (cursorX, cursorY) in
// render pixels, for a click (render/screens.cpp); nothing when the hot spot
// is off the view.
PointedAt pointedAt(const GameContext& world, const FrameBuffer& frame, int32_t cursorX, int32_t cursorY);

} // namespace qm
