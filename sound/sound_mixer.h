#pragma once
// The sound effect mixer: a registry of up to 128 converted samples (signed
// 16-bit mono at 44,100 Hz), eight voices, and a stream of 50 ms blocks to the
// output device, each refilled as soon as the device has played it.
//
// Beside the registry the mixer plays one lent sample, which a caller owns
// and may play while the output runs (a preview of a sound that is not one of
// the registered ones); its id is kLentSample, which play never takes.
//
// Two threads use a mixer: the window thread (registerSample before open,
// then open, play, playLent, stopLent, close) and the output's refill thread
// (fillAndSubmit). They share only the voices, the lent sample's record and
// the stop request, handed over through each voice's sampleId: the window
// thread writes a voice only while its sampleId is -1 and publishes it by
// storing sampleId last (release); the refill thread writes a voice only
// while its sampleId is not -1 and hands it back by storing -1 (release).
// Both sides load sampleId with acquire. The lent record is written by the
// window thread only while no voice holds kLentSample, before the voice that
// plays it is published, so the refill thread reads it only after the
// acquire that made the voice its own. To stop the lent sample the window
// thread sets lentStopAsked (release); the refill thread reads it (acquire)
// only for a voice it already holds with kLentSample, at the start of a
// block, and hands that voice back before mixing; playLent clears the
// request before it publishes a voice, so a request left over from a sample
// that ended by itself never stops the next one. With no refill thread of
// its own (closed, or a simulated device driven from the window thread) the
// window thread hands the lent voice back itself. No lock is taken.

#include "platform/audio_device.h"
#include "sound/wav_recorder.h"

#include <atomic>
#include <cstdint>

namespace qm {

inline constexpr uint32_t kMaxSamples = 128;
// The id of the lent sample: outside the registry, so play drops it.
inline constexpr int32_t kLentSample = static_cast<int32_t>(kMaxSamples);
inline constexpr uint32_t kVoiceCount = 8;
inline constexpr uint32_t kMixerRate = 44100;
// Two blocks of 50 ms make up the 100 ms the output runs ahead at most.
inline constexpr uint32_t kBlockSamples = (kMixerRate * 100 / 1000) / 2;
static_assert(kBlockSamples <= WavRecorder::kMaxBlockSamples);

struct Voice {
    std::atomic<int32_t> sampleId {-1}; // -1: free
    uint32_t repeats = 0;               // times the sample is played, at least once
    uint32_t gain = 0;                  // the gain given to play, halved
    uint32_t position = 0;              // next sample to mix
};

// A voice as a value, for a saved game: what it plays and how far it is.
struct VoiceRecord {
    int32_t sampleId = -1; // -1: free
    uint32_t repeats = 0;
    uint32_t gain = 0;
    uint32_t position = 0;
};

// Where the sound stands, for a saved game: the voices, and a script's
// clock of a simulated device (zero without one), whose place within its
// block decides when the next block is mixed.
struct SoundRecord {
    VoiceRecord voices[kVoiceCount];
    uint64_t clockElapsed = 0;
    uint64_t clockRefills = 0;
};

struct RegisteredSample {
    uint32_t length = 0;          // samples
    const int16_t* data = nullptr; // not owned
};

struct SoundMixer {
    SoundMixer() = default;
    ~SoundMixer() { close(); }
    SoundMixer(const SoundMixer&) = delete;
    SoundMixer& operator=(const SoundMixer&) = delete;

    // The next id (0, 1, 2, ... in call order), or -1 once 128 are taken.
    // Only before open: the refill thread reads the registry unguarded.
    int32_t registerSample(const int16_t* data, uint32_t length);
    // Forgets every sample, the lent one too, and frees every voice: the
    // next sample registered gets id 0 again. Only while closed, like
    // registerSample.
    void forgetSamples();
    // Starts output with every voice free (the lent sample's too): two
    // blocks of silence go out, then every finished block is refilled. False
    // when no device could be opened; the program is then silent (play still
    // takes voices, which are never mixed; playLent refuses).
    bool open();
    // Stops output; returns only when no refill is running any more. Does
    // nothing when not open, so it can be called again.
    void close();
    // Claims the first free voice for sample `sampleId`, played `repeats`
    // times at `gain` (256 = half the recorded amplitude). Dropped when all
    // voices are busy or sampleId >= 128.
    void play(uint32_t sampleId, uint32_t repeats, uint32_t gain);
    // Plays the caller's `data` (`length` samples, signed 16-bit mono at
    // 44,100 Hz) once at `gain`, as play takes it, on the first free voice.
    // False when the mixer is not open, all voices are busy or the lent
    // sample still plays (the caller stops it first). The data must stay
    // valid until lentPlaying() is false.
    bool playLent(const int16_t* data, uint32_t length, uint32_t gain);
    // Stops the lent sample: the refill thread hands its voice back at the
    // start of its next block. Without a refill thread of its own (not open,
    // or a simulated device, whose refills are called on the window thread)
    // the voice is free at once.
    void stopLent();
    // Whether a voice still holds the lent sample (until it has played to
    // its end or a stop has been carried out).
    bool lentPlaying() const;
    // Mixes the next 50 ms into the next of the two blocks and hands it to
    // the device (when open) and to the recorder (when there is one). Runs
    // on the refill thread once the device is open; with a simulated device
    // the one who keeps its time calls it; tests and benchmarks call it
    // directly on a mixer never opened.
    void fillAndSubmit();
    // The voices as they stand, the lent sample's as free. Only while no
    // refill thread of its own runs (closed, or a simulated device).
    void voicesNow(VoiceRecord (&out)[kVoiceCount]) const;
    // Every voice plays as recorded (a sample id outside the registry is
    // free). Only while no refill thread holds a voice: closed, a simulated
    // device, or just opened; each voice is published as play does.
    void setVoices(const VoiceRecord (&records)[kVoiceCount]);

    uint32_t sampleRate = kMixerRate;
    uint8_t isOpen = 0;
    uint32_t blockSamples = kBlockSamples;
    uint32_t nextBuffer = 0; // which block is filled next
    AudioDevice* device = nullptr; // lent: where the blocks play; none: silent
    // Fixed storage: nothing is allocated while the device runs.
    int16_t buffers[2][kBlockSamples] = {};
    int32_t accumulator[kBlockSamples] = {};
    uint32_t registeredCount = 0;
    RegisteredSample registry[kMaxSamples] = {};
    // The sample a voice with kLentSample plays: not owned, written only
    // while no voice holds it.
    RegisteredSample lent = {};
    // Set by stopLent for the refill thread, cleared by playLent.
    std::atomic<bool> lentStopAsked {false};
    Voice voices[kVoiceCount];
    // Set before open. A simulated device opens no real one: every block
    // still goes to the recorder, and fillAndSubmit is called by whoever
    // keeps the device's time (a script's clock).
    bool simulatedDevice = false;
    // Lent, not owned: receives every block handed to the device, in order.
    WavRecorder* recorder = nullptr;

private:
    static void refillFromDevice(void* mixer);
    // The record a voice playing `sampleId` reads.
    const RegisteredSample& sampleOf(int32_t sampleId) const
    {
        return sampleId == kLentSample ? lent : registry[sampleId];
    }
    // Hands back the voice that holds the lent sample, if one does.
    void freeLentVoice();
};

} // namespace qm
