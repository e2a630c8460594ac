#include "sound/sound_system.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <thread>

namespace qm {

// Registered in row order into an empty mixer, row i gets mixer id i.
static_assert(kSoundCount <= kMaxSamples);

namespace {

// A preview plays at the gain a sound event has unless its rule makes it
// quieter: the level every sound of the game starts at.
constexpr uint32_t kPreviewGain = SoundEvent {}.gain;

} // namespace

void SoundSystem::load(const DataSet& data, WarningFunction warn, SoundCacheReadAhead* ahead)
{
    mixer.forgetSamples();
    for (SoundSlot& slot : samples)
        slot = SoundSlot {};
    loadSounds(data, samples, mixer, warn, ahead);
}

void SoundSystem::openAhead(bool scriptClock)
{
    // As open decides it: a recorded script's device is simulated.
    if (!(scriptClock && recorder != nullptr))
        device.openAhead(mixer.sampleRate);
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

SoundRecord SoundSystem::capture()
{
    SoundRecord record;
    const bool refilling = mixer.isOpen && !mixer.simulatedDevice;
    if (refilling)
        mixer.close();
    mixer.voicesNow(record.voices);
    if (refilling && mixer.open())
        mixer.setVoices(record.voices);
    if (clock.mixer != nullptr) {
        record.clockElapsed = clock.elapsed;
        record.clockRefills = clock.refills;
    }
    return record;
}

void SoundSystem::restore(const SoundRecord& record)
{
    if (mixer.isOpen && !mixer.simulatedDevice) {
        mixer.close();
        if (!mixer.open())
            return;
    }
    mixer.setVoices(record.voices);
    if (clock.mixer != nullptr) {
        clock.elapsed = record.clockElapsed;
        clock.refills = record.clockRefills;
    }
}

void SoundSystem::hear(const SoundEvent& event)
{
    mixer.play(rowOf(event.sound), event.repeats, event.gain);
}

bool SoundSystem::playPreview(const std::vector<int16_t>& preview)
{
    const size_t length = std::min<size_t>(preview.size(), std::numeric_limits<uint32_t>::max());
    return mixer.playLent(preview.data(), static_cast<uint32_t>(length), kPreviewGain);
}

void SoundSystem::stopPreview()
{
    mixer.stopLent();
    // The refill thread hands the voice back when the block being played
    // ends; without one it is free already.
    while (mixer.lentPlaying())
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

bool SoundSystem::previewPlaying() const
{
    return mixer.lentPlaying();
}

} // namespace qm
