// A frame's step: everything the world moves on from one frame to the next,
// done before the frame is drawn, in the order the drawing meets it: the
// lights waver, the cursor's zone is read, the doors move, the creatures
// growl, the projectiles fly or burn out, the sword moves, the casting hands
// and the message run out. Random draws and sounds keep this order.

#include "numerics/wrapping.h"
#include "world/game_context.h"
#include "world/sprite_kinds.h"

#include <algorithm>

namespace qm {

namespace {

constexpr uint32_t kMessageMillis = 3000;

} // namespace

void GameContext::advanceProjectile(int32_t index)
{
    if (index < 0 || index >= kMaxProjectiles)
        return;
    if (level.projectiles[index].state == ProjectileState::Flying)
        updateProjectile(index);
    Projectile& projectile = level.projectiles[index];
    if (projectile.state != ProjectileState::Exploding)
        return;
    const uint32_t t = clock - projectile.startTime;
    const int32_t explosionKind = projectile.explosionKind;
    const int32_t period = spriteKindPeriod(explosionKind);
    if (t >= static_cast<uint32_t>(std::max(period, 0))) {
        projectile.state = ProjectileState::Free; // the explosion has run: the slot is free
        return;
    }
    // The flash rises from the flight's light to the explosion's over the
    // first quarter, holds, and fades out over the last quarter.
    const int32_t elapsed = static_cast<int32_t>(t);
    const int32_t quarter = period / 4;
    const int32_t flightLight = spriteKindLight(projectile.kind);
    const int32_t explosionLight = spriteKindLight(explosionKind);
    const int32_t fullLight = wrapMul(explosionLight, 32767) / 100;
    if (elapsed < quarter)
        projectile.light =
            wrapMul(wrapAdd(flightLight, wrapMul(wrapSub(explosionLight, flightLight), elapsed) / quarter), 32767) / 100;
    else if (elapsed > period - quarter)
        projectile.light = wrapMul(fullLight, period - elapsed) / quarter;
    else
        projectile.light = fullLight;
}

void GameContext::advanceFrame(uint32_t scale)
{
    cursorImage = &art.bitmap(BitmapSlot::Cursor);
    if (screens.current != Screen::DungeonView)
        return; // only the 3D view moves with the frames

    flickerLights();
    updateCursorZone(scale);
    updateDoors();
    // Every present creature may growl, seen or not.
    for (int32_t i = 0; i < kMaxCreatures; ++i)
        if (level.creatures[i].shown())
            updateCreatureSound(i);
    // The walls, decorations and creatures of this frame are lit by the
    // projectiles where they stood before their step below.
    glowsOf(frameGlows);
    for (int32_t i = 0; i < kMaxProjectiles; ++i)
        if (level.projectiles[i].state != ProjectileState::Free)
            advanceProjectile(i);
    hands.swordFrameShown = swordFrame();
    updateWeapon();
    expireCastEffect();
    if (screens.message[0] != '\0' && clock - screens.messageTime > kMessageMillis)
        screens.message[0] = '\0';
}

} // namespace qm
