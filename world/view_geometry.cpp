// The lights: how they waver, and how much light falls on a point.

#include "numerics/fixed_math.h"
#include "numerics/random.h"
#include "numerics/wrapping.h"
#include "world/game_context.h"

#include <algorithm>
#include <cstdint>

namespace qm {

namespace {

constexpr int32_t kFullLightDistance = 24577;   // within 0.75 cells: full light
constexpr int32_t kFalloffStart = 24576;
constexpr int32_t kLightRadius = 0x16000;       // 2.75 cells

// The distance of a light from a point when it is nearer than 2.75 cells.
bool withinLightRadius(int32_t dx, int32_t dz, int32_t& distance)
{
    const int32_t d2 = wrapAdd(fixedMul(dx, dx), fixedMul(dz, dz));
    if (d2 >= fixedMul(kLightRadius, kLightRadius))
        return false;
    distance = fixedSqrt(d2);
    return true;
}

// A light of `intensity`: full within 0.75 cells, then falling linearly to
// nothing at 2.75.
int32_t lightFrom(int32_t dx, int32_t dz, int32_t intensity)
{
    int32_t d = 0;
    if (!withinLightRadius(dx, dz, d))
        return 0;
    if (d < kFullLightDistance)
        return intensity;
    const int32_t n = (d - kFalloffStart) / 2;
    return n < 32767 ? fixedMul(32767 - n, intensity) : 0;
}

} // namespace

void GameContext::flickerLights()
{
    for (Light& light : lights) {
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

namespace {

// The light at (x, z) with the projectiles' light taken from `glows`.
int32_t brightnessAt(const GameContext& world, int32_t x, int32_t z, const ProjectileGlow (&glows)[kMaxProjectiles])
{
    if (world.lightSpellActive)
        return 32767;
    int32_t brightness = 0;
    int32_t d = 0;
    if (world.illuminate && withinLightRadius(wrapSub(world.playerX, x), wrapSub(world.playerZ, z), d)) {
        if (d < kFullLightDistance)
            return 32767;
        const int32_t n = (d - kFalloffStart) / 2;
        brightness = n > 32766 ? 0 : 32767 - n;
    }
    for (const Light& light : world.lights)
        if (light.intensity != 0)
            brightness = wrapAdd(brightness, lightFrom(wrapSub(light.x, x), wrapSub(light.z, z), light.currentIntensity));
    for (const ProjectileGlow& glow : glows)
        if (glow.light != 0)
            brightness = wrapAdd(brightness, lightFrom(wrapSub(glow.x, x), wrapSub(glow.z, z), glow.light));
    return std::min(brightness, 32767);
}

} // namespace

void GameContext::glowsOf(ProjectileGlow (&glows)[kMaxProjectiles]) const
{
    for (int32_t i = 0; i < kMaxProjectiles; ++i) {
        const Projectile& projectile = projectiles[i];
        glows[i] = { projectile.x, projectile.z, projectile.state != ProjectileState::Free ? projectile.light : 0 };
    }
}

int32_t GameContext::vertexBrightness(int32_t x, int32_t z) const
{
    ProjectileGlow glows[kMaxProjectiles];
    glowsOf(glows);
    return brightnessAt(*this, x, z, glows);
}

int32_t GameContext::frameBrightness(int32_t x, int32_t z) const { return brightnessAt(*this, x, z, frameGlows); }

} // namespace qm
