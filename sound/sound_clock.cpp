#include "sound/sound_clock.h"

#include "sound/sound_mixer.h"

namespace qm {

void SoundClock::start(SoundMixer* simulatedMixer)
{
    mixer = simulatedMixer;
    elapsed = 0;
    refills = 0;
}

void SoundClock::advance(uint32_t dt)
{
    elapsed += dt;
    if (mixer == nullptr || !mixer->isOpen)
        return;
    // Block k ends at k x blockSamples / sampleRate seconds: compared in whole
    // numbers, so no end is missed or taken early by rounding.
    const uint64_t rate = mixer->sampleRate;
    const uint64_t blockLength = uint64_t {mixer->blockSamples} * 1000;
    while ((refills + 1) * blockLength <= elapsed * rate) {
        mixer->fillAndSubmit();
        ++refills;
    }
}

} // namespace qm
