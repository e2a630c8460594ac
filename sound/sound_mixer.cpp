// Integer mixing of up to eight voices into 50 ms output blocks.
#include "sound/sound_mixer.h"

#include <algorithm>
#include <cstring>

namespace qm {

namespace {

constexpr int32_t kFree = -1;
constexpr int32_t kPeak = 32767; // -32768 is never produced

} // namespace

int32_t SoundMixer::registerSample(const int16_t* data, uint32_t length)
{
    if (registeredCount >= kMaxSamples)
        return -1;
    registry[registeredCount] = {length, data};
    return static_cast<int32_t>(registeredCount++);
}

void SoundMixer::forgetSamples()
{
    for (Voice& voice : voices)
        voice.sampleId.store(kFree, std::memory_order_release);
    for (RegisteredSample& sample : registry)
        sample = {};
    registeredCount = 0;
    lent = {};
    lentStopAsked.store(false, std::memory_order_relaxed);
}

bool SoundMixer::open()
{
    if (isOpen)
        return true;
    blockSamples = (sampleRate * 100 / 1000) / 2;
    for (Voice& voice : voices) {
        voice.repeats = 0;
        voice.gain = 0;
        voice.position = 0;
        voice.sampleId.store(kFree, std::memory_order_release);
    }
    lent = {};
    lentStopAsked.store(false, std::memory_order_relaxed);
    if (blockSamples != kBlockSamples)
        return false;
    if (!simulatedDevice && (device == nullptr || !device->open(sampleRate, blockSamples, &SoundMixer::refillFromDevice, this)))
        return false;
    nextBuffer = 0;
    // Both blocks go out as silence: no voice plays yet.
    fillAndSubmit();
    fillAndSubmit();
    isOpen = 1;
    if (!simulatedDevice)
        device->start();
    return true;
}

void SoundMixer::close()
{
    if (!isOpen)
        return;
    // The output stops its refill thread (waiting for a refill in progress)
    // before it releases the device; the blocks are ours and stay.
    if (device != nullptr)
        device->close();
    isOpen = 0;
}

void SoundMixer::play(uint32_t sampleId, uint32_t repeats, uint32_t gain)
{
    if (sampleId >= kMaxSamples)
        return;
    for (Voice& voice : voices) {
        if (voice.sampleId.load(std::memory_order_acquire) != kFree)
            continue;
        voice.repeats = repeats;
        voice.gain = gain / 2;
        voice.position = 0;
        voice.sampleId.store(static_cast<int32_t>(sampleId), std::memory_order_release);
        return;
    }
}

void SoundMixer::voicesNow(VoiceRecord (&out)[kVoiceCount]) const
{
    for (uint32_t v = 0; v < kVoiceCount; ++v) {
        const Voice& voice = voices[v];
        const int32_t id = voice.sampleId.load(std::memory_order_acquire);
        out[v] = id == kFree || id == kLentSample ? VoiceRecord {}
                                                  : VoiceRecord { id, voice.repeats, voice.gain, voice.position };
    }
}

void SoundMixer::setVoices(const VoiceRecord (&records)[kVoiceCount])
{
    for (uint32_t v = 0; v < kVoiceCount; ++v) {
        Voice& voice = voices[v];
        const VoiceRecord& record = records[v];
        voice.sampleId.store(kFree, std::memory_order_release);
        if (record.sampleId < 0 || record.sampleId >= static_cast<int32_t>(kMaxSamples))
            continue;
        voice.repeats = record.repeats;
        voice.gain = record.gain;
        voice.position = record.position;
        voice.sampleId.store(record.sampleId, std::memory_order_release);
    }
}

bool SoundMixer::playLent(const int16_t* data, uint32_t length, uint32_t gain)
{
    if (!isOpen || lentPlaying())
        return false;
    for (Voice& voice : voices) {
        if (voice.sampleId.load(std::memory_order_acquire) != kFree)
            continue;
        // No voice holds the lent sample: its record and the stop request
        // are ours until the voice is published below.
        lent = {length, data};
        lentStopAsked.store(false, std::memory_order_relaxed);
        voice.repeats = 1;
        voice.gain = gain / 2;
        voice.position = 0;
        voice.sampleId.store(kLentSample, std::memory_order_release);
        return true;
    }
    return false;
}

void SoundMixer::stopLent()
{
    if (isOpen && !simulatedDevice)
        lentStopAsked.store(true, std::memory_order_release);
    else
        freeLentVoice();
}

bool SoundMixer::lentPlaying() const
{
    for (const Voice& voice : voices)
        if (voice.sampleId.load(std::memory_order_acquire) == kLentSample)
            return true;
    return false;
}

void SoundMixer::freeLentVoice()
{
    for (Voice& voice : voices)
        if (voice.sampleId.load(std::memory_order_acquire) == kLentSample)
            voice.sampleId.store(kFree, std::memory_order_release);
}

void SoundMixer::refillFromDevice(void* mixer)
{
    static_cast<SoundMixer*>(mixer)->fillAndSubmit();
}

void SoundMixer::fillAndSubmit()
{
    int16_t* out = buffers[nextBuffer];

    // Take the voices that play now; a voice claimed later waits for the
    // next block. A voice at the end of its sample is handed back, and so is
    // the lent sample's once its stop was asked for.
    int32_t playing[kVoiceCount];
    uint32_t playingCount = 0;
    for (uint32_t v = 0; v < kVoiceCount; ++v) {
        Voice& voice = voices[v];
        playing[v] = voice.sampleId.load(std::memory_order_acquire);
        if (playing[v] == kFree)
            continue;
        if (playing[v] == kLentSample && lentStopAsked.load(std::memory_order_acquire)) {
            playing[v] = kFree;
            voice.sampleId.store(kFree, std::memory_order_release);
            continue;
        }
        if (voice.position < sampleOf(playing[v]).length) {
            ++playingCount;
        } else {
            playing[v] = kFree;
            voice.sampleId.store(kFree, std::memory_order_release);
        }
    }

    if (playingCount == 0) {
        std::memset(out, 0, blockSamples * sizeof(int16_t));
    } else {
        std::memset(accumulator, 0, blockSamples * sizeof(int32_t));
        for (uint32_t v = 0; v < kVoiceCount; ++v) {
            if (playing[v] == kFree)
                continue;
            Voice& voice = voices[v];
            const RegisteredSample& sample = sampleOf(playing[v]);
            uint32_t k = 0;
            // The sample is not empty: voices at the end were handed back above.
            while (k < blockSamples) {
                const uint32_t n = std::min(sample.length - voice.position, blockSamples - k);
                const int16_t* source = sample.data + voice.position;
                // 32-bit sums that wrap rather than overflow for absurd gains.
                for (uint32_t j = 0; j < n; ++j)
                    accumulator[k + j] = static_cast<int32_t>(static_cast<uint32_t>(accumulator[k + j])
                        + static_cast<uint32_t>(static_cast<int32_t>(source[j])) * voice.gain);
                k += n;
                voice.position += n;
                if (voice.position >= sample.length) {
                    voice.position = 0;
                    if (voice.repeats > 1) {
                        --voice.repeats; // the sample starts again in this block
                    } else {
                        voice.sampleId.store(kFree, std::memory_order_release);
                        break;
                    }
                }
            }
        }
        for (uint32_t j = 0; j < blockSamples; ++j)
            out[j] = static_cast<int16_t>(std::clamp(accumulator[j] >> 8, -kPeak, kPeak));
    }

    if (device != nullptr && device->isOpen())
        device->write(out);
    if (recorder != nullptr)
        recorder->append(out, blockSamples);
    nextBuffer = (nextBuffer + 1) % 2;
}

} // namespace qm
