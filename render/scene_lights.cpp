#include "render/scene_lights.h"

#include "numerics/fixed_math.h"
#include "numerics/wrapping.h"

#include <algorithm>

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

int32_t brightnessAt(const SceneLights& scene, int32_t x, int32_t z)
{
    if (scene.lightSpell)
        return 32767;
    int32_t brightness = 0;
    int32_t d = 0;
    if (scene.playerLight && withinLightRadius(wrapSub(scene.playerX, x), wrapSub(scene.playerZ, z), d)) {
        if (d < kFullLightDistance)
            return 32767;
        const int32_t n = (d - kFalloffStart) / 2;
        brightness = n > 32766 ? 0 : 32767 - n;
    }
    for (int32_t i = 0; i < scene.sourceCount; ++i) {
        const LightSource& source = scene.sources[i];
        brightness = wrapAdd(brightness, lightFrom(wrapSub(source.x, x), wrapSub(source.z, z), source.intensity));
    }
    return std::min(brightness, 32767);
}

} // namespace qm
