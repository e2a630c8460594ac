// Sound output over SDL's audio device.
#include "platform/audio_output.h"

#include <SDL.h>
#include <alsa/asoundlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace qm {

namespace {

// SDL pulls samples in chunks of this size; small, so that the two blocks of
// our own queue, not SDL's buffering, set the latency.
constexpr uint16_t kDeviceChunkSamples = 512;

// The ALSA library prints every step of a failed open on standard error
// (eight lines on a machine without a sound card); SDL's error says what
// matters, and the program tells it in one line of its own.
void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) { }

std::string sdlReason()
{
    const char* reason = SDL_GetError();
    return reason != nullptr && reason[0] != '\0' ? reason : "no reason given";
}

} // namespace

void AudioOutput::attemptOpen(uint32_t sampleRate)
{
    // SDL would turn SIGINT and SIGTERM into quit events that nobody reads;
    // the program handles them itself.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // SDL loads the same ALSA library, which keeps this handler.
    snd_lib_error_set_handler(&ignoreAlsaError);
    attempted = true;
    attemptRate = sampleRate;
    found = 0;
    failure.clear();
    if (!audioHeld) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            failure = sdlReason();
            return;
        }
        audioHeld = true;
    }

    SDL_AudioSpec wanted {};
    wanted.freq = static_cast<int>(sampleRate);
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = kDeviceChunkSamples;
    wanted.callback = &AudioOutput::deviceCallback;
    wanted.userdata = this;
    SDL_AudioSpec obtained {};
    // No changes allowed: SDL converts to whatever the hardware wants.
    found = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (found == 0)
        failure = sdlReason();
}

void AudioOutput::openAhead(uint32_t sampleRate)
{
    if (isOpen())
        return;
    // The attempt is made afresh, as open() would make it.
    dropAttempt();
    releaseAudio();
    attemptOpen(sampleRate);
}

void AudioOutput::dropAttempt()
{
    if (attempted && found != 0)
        SDL_CloseAudioDevice(found);
    attempted = false;
    found = 0;
}

void AudioOutput::releaseAudio()
{
    if (!audioHeld)
        return;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audioHeld = false;
}

bool AudioOutput::open(uint32_t sampleRate, uint32_t samplesPerBlock, RefillFunction refillFunction, void* context)
{
    if (isOpen() || samplesPerBlock == 0 || refillFunction == nullptr)
        return false;
    if (!attempted || attemptRate != sampleRate) {
        // Nothing ahead for this rate: an attempt of our own, from the start.
        dropAttempt();
        releaseAudio();
        attemptOpen(sampleRate);
    }
    attempted = false;
    const SDL_AudioDeviceID id = found;
    found = 0;
    if (id == 0)
        return false; // SDL's audio stays held until the next attempt or close()

    blockSamples = samplesPerBlock;
    refill = refillFunction;
    refillContext = context;
    written.store(0, std::memory_order_relaxed);
    played.store(0, std::memory_order_relaxed);
    playPosition = 0;
    queued[0] = queued[1] = nullptr;
    if (::sem_init(&blockDone, 0, 0) != 0) {
        failure = "cannot make the refill thread's semaphore";
        SDL_CloseAudioDevice(id);
        releaseAudio();
        return false;
    }
    // The device is paused, so its callback reads none of the above before
    // start() unpauses it under SDL's device lock.
    deviceId = id;
    refilling.store(true, std::memory_order_release);
    refillThread = std::thread(&AudioOutput::refillLoop, this);
    return true;
}

bool AudioOutput::write(const int16_t* block)
{
    if (!isOpen())
        return false;
    const uint32_t next = written.load(std::memory_order_relaxed);
    if (next - played.load(std::memory_order_acquire) >= 2)
        return false;
    queued[next % 2] = block;
    written.store(next + 1, std::memory_order_release);
    return true;
}

void AudioOutput::start()
{
    if (isOpen())
        SDL_PauseAudioDevice(deviceId, 0);
}

void AudioOutput::close()
{
    dropAttempt();
    if (isOpen()) {
        // Withdraw the refill function, then wait for a refill in progress.
        refilling.store(false, std::memory_order_release);
        ::sem_post(&blockDone);
        if (refillThread.joinable())
            refillThread.join();
        // Returns once SDL's thread has left our callback for good.
        SDL_CloseAudioDevice(deviceId);
        deviceId = 0;
        ::sem_destroy(&blockDone);
        queued[0] = queued[1] = nullptr;
    }
    releaseAudio();
}

void AudioOutput::deviceCallback(void* self, uint8_t* stream, int length)
{
    auto* output = static_cast<AudioOutput*>(self);
    output->consume(reinterpret_cast<int16_t*>(stream), static_cast<uint32_t>(length) / sizeof(int16_t));
}

// Runs on SDL's audio thread: copies queued samples, and for each block that
// is played to its end hands the block back and wakes the refill thread. When
// the queue runs dry (refills late) the rest of the chunk is silence.
void AudioOutput::consume(int16_t* out, uint32_t samples)
{
    while (samples > 0) {
        const uint32_t current = played.load(std::memory_order_relaxed);
        if (current == written.load(std::memory_order_acquire)) {
            std::memset(out, 0, samples * sizeof(int16_t));
            return;
        }
        const int16_t* block = queued[current % 2];
        const uint32_t n = std::min(samples, blockSamples - playPosition);
        std::memcpy(out, block + playPosition, n * sizeof(int16_t));
        out += n;
        samples -= n;
        playPosition += n;
        if (playPosition == blockSamples) {
            playPosition = 0;
            played.store(current + 1, std::memory_order_release);
            ::sem_post(&blockDone);
        }
    }
}

void AudioOutput::refillLoop()
{
    for (;;) {
        while (::sem_wait(&blockDone) != 0 && errno == EINTR) {
        }
        if (!refilling.load(std::memory_order_acquire))
            return;
        refill(refillContext);
    }
}

} // namespace qm
