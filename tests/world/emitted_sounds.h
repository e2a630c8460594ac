#pragma once
// What the world said about sound: a sound sink that lists every event the
// world emitted, in order, for the world's tests to compare.

#include "sound/sound_events.h"

#include <cstdint>
#include <ostream>
#include <utility>
#include <vector>

namespace qm {

// A failed comparison names sounds by row.
inline void PrintTo(SoundId sound, std::ostream* out) { *out << "sound " << rowOf(sound); }
inline void PrintTo(const SoundEvent& event, std::ostream* out)
{
    *out << "{sound " << rowOf(event.sound) << ", " << event.repeats << " times, gain " << event.gain << "}";
}

namespace test {

using Sounds = std::vector<SoundEvent>;

// A sound started once at `gain`: all the world ever starts.
inline SoundEvent once(SoundId sound, uint32_t gain) { return { sound, 1, gain }; }

class EmittedSounds final : public SoundSink {
public:
    void hear(const SoundEvent& event) override { events.push_back(event); }
    // The events since the last call.
    Sounds take() { return std::exchange(events, {}); }

    Sounds events;
};

} // namespace test
} // namespace qm
