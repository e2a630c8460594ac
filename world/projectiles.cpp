// Spell projectiles fly straight on until their next step would end in a
// solid cell or at a creature; then they explode a little short of it.

#include "numerics/fixed_math.h"
#include "numerics/wrapping.h"
#include "world/game_context.h"

namespace qm {

void GameContext::updateProjectile(int32_t index)
{
    if (index < 0 || index >= kMaxProjectiles)
        return;
    Projectile& projectile = level.projectiles[index];
    if (projectile.state != ProjectileState::Flying)
        return;
    const int32_t dt = static_cast<int32_t>(frameDelta);
    int32_t x = wrapAdd(projectile.x, wrapMul(projectile.vx, dt) / 1000);
    int32_t z = wrapAdd(projectile.z, wrapMul(projectile.vz, dt) / 1000);
    int32_t creature = 0;
    // Cells outside the map count as solid, so a projectile never leaves it.
    if (isSolid(x >> 15, z >> 15) || findCreatureNear(x, z, creature)) {
        // Pulled back by a sixteenth of a second of flight, so the flash
        // stands in front of the wall rather than inside it.
        x = wrapSub(projectile.x, projectile.vx >> 4);
        z = wrapSub(projectile.z, projectile.vz >> 4);
        projectile.state = ProjectileState::Exploding;
        projectile.startTime = clock;
        const int32_t distance = fixedLength(wrapSub(projectile.x, player.x), wrapSub(projectile.z, player.z));
        const int32_t gain = 256 - (distance >> 11);
        if (gain > 0)
            emitSound(projectile.impactSound, 1, static_cast<uint32_t>(gain));
    }
    projectile.x = x;
    projectile.z = z;
}

} // namespace qm
