#pragma once
// What the world asked the mixer to play: the voices it claimed, read back
// on a mixer that was never opened (nothing plays them away).

#include "world/game_context.h"

#include <cstdint>
#include <ostream>
#include <vector>

namespace qm::test {

struct Played {
    int32_t sample;
    uint32_t voiceGain; // the voice keeps half the gain given to play
    bool operator==(const Played&) const = default;
};

// A sample played at `gain`, as its voice shows it.
inline Played played(int32_t sample, uint32_t gain) { return { sample, gain / 2 }; }

inline std::vector<Played> playedSounds(const GameContext& world)
{
    std::vector<Played> sounds;
    for (const Voice& voice : world.mixer.voices)
        if (const int32_t id = voice.sampleId.load(); id != -1)
            sounds.push_back({ id, voice.gain });
    return sounds;
}

inline void silence(GameContext& world)
{
    for (Voice& voice : world.mixer.voices)
        voice.sampleId.store(-1);
}

// The sounds played since the last call, in the order they took voices.
inline std::vector<Played> takePlayedSounds(GameContext& world)
{
    std::vector<Played> sounds = playedSounds(world);
    silence(world);
    return sounds;
}

inline std::ostream& operator<<(std::ostream& out, const Played& sound)
{
    return out << "{" << sound.sample << ", " << sound.voiceGain << "}";
}

} // namespace qm::test
