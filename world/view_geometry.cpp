// The lights as the world's rules see them: how they waver, and the
// projectiles' glows.

#include "numerics/fixed_math.h"
#include "numerics/random.h"
#include "world/game_context.h"

#include <cstdint>

namespace qm {

void GameContext::flickerLights()
{
    for (Light& light : level.lights) {
        if (light.intensity == 0)
            continue;
        if (clock - static_cast<uint32_t>(light.flickerTime) > static_cast<uint32_t>(light.flickerPeriod)) {
            const int32_t r1 = random.next();
            light.flickerTime = static_cast<int32_t>(clock);
            light.flickerPeriod = random.next() % 40 + 40;
            // 0.833 .. 1.0 of the light's strength.
            light.currentIntensity = fixedMul(light.intensity, (r1 & 0x7FFF) / 6 + 27305);
        }
    }
}

void GameContext::glowsOf(ProjectileGlow (&glows)[kMaxProjectiles]) const
{
    for (int32_t i = 0; i < kMaxProjectiles; ++i) {
        const Projectile& projectile = level.projectiles[i];
        glows[i] = { projectile.x, projectile.z, projectile.state != ProjectileState::Free ? projectile.light : 0 };
    }
}

} // namespace qm
