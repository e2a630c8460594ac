#pragma once
// What the world says about sound: which sound to start, how many times and
// how loud. The world hands each event to the sink it is lent the moment the
// sound starts, and never sees a device, a mixer or a sample; the program's
// sound system (sound_system.h) plays them, tests just list them.

#include "sound/sound_id.h"

#include <cstdint>

namespace qm {

struct SoundEvent {
    SoundId sound {};
    uint32_t repeats = 1; // times the sound is played, at least once
    uint32_t gain = 256;  // 256 = half the recorded amplitude
    bool operator==(const SoundEvent&) const = default;
};

class SoundSink {
public:
    // Called on the thread that runs the world, at the point of its rules
    // where the sound starts.
    virtual void hear(const SoundEvent& event) = 0;

protected:
    ~SoundSink() = default;
};

} // namespace qm
