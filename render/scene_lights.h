#pragma once
// The light a frame is drawn with: the lights of the level at their present
// strength, the glows of the projectiles where the frame's step found them,
// the player's own light and the light spell. Drawing asks it how much light
// falls on a point; it knows nothing of the world that filled it.

#include <cstdint>

namespace qm {

// A light on the floor plan (17.15) and its strength, 0 .. 32767.
struct LightSource {
    int32_t x = 0;
    int32_t z = 0;
    int32_t intensity = 0;
};

struct SceneLights {
    static constexpr int32_t kMaxSources = 48; // the level's lights and the projectiles' glows

    bool lightSpell = false;  // everything in full light
    bool playerLight = false; // the player lights what stands near
    int32_t playerX = 0;
    int32_t playerZ = 0;
    LightSource sources[kMaxSources];
    int32_t sourceCount = 0;

    // Adds a source while there is room.
    void add(int32_t x, int32_t z, int32_t intensity)
    {
        if (sourceCount < kMaxSources)
            sources[sourceCount++] = { x, z, intensity };
    }
};

// Light at a floor position (x and z, 17.15), 0 .. 32767.
int32_t brightnessAt(const SceneLights& scene, int32_t x, int32_t z);

} // namespace qm
