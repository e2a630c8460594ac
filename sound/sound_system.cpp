#include "sound/sound_system.h"

namespace qm {

// Registered in row order into an empty mixer, row i gets mixer id i.
static_assert(kSoundCount <= kMaxSamples);

void SoundSystem::load(const DataSet& data, WarningFunction warn)
{
    mixer.forgetSamples();
    for (SoundSlot& slot : samples)
        slot = SoundSlot {};
    loadSounds(data, samples, mixer, warn);
}

Outcome SoundSystem::open(bool scriptClock)
{
    mixer.device = &device;
    mixer.recorder = recorder;
    // A recorded script mixes on its own clock, not the device's.
    mixer.simulatedDevice = scriptClock && recorder != nullptr;
    Outcome opened = Outcome::success();
    if (!mixer.open()) {
        // The recording still gets every block, when the device would have
        // played it.
        bool recorded = false;
        if (recorder != nullptr) {
            mixer.device = &wallClock;
            recorded = mixer.open();
        }
        opened = Outcome::failure("no sound device could be opened (" + device.openFailure() + "); "
                                  + (recorded ? "the sound is recorded, not heard" : "running without sound"));
    }
    clock.start(mixer.simulatedDevice ? &mixer : nullptr);
    return opened;
}

void SoundSystem::close()
{
    clock = SoundClock {};
    mixer.close();
}

void SoundSystem::hear(const SoundEvent& event)
{
    mixer.play(rowOf(event.sound), event.repeats, event.gain);
}

} // namespace qm
