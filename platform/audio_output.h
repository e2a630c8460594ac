#pragma once
// The sound output device: 16-bit mono PCM with two fixed-size blocks in
// flight. Whenever the device has played a whole block it wakes this
// object's own refill thread, which calls the refill function once per
// finished block, in order; the refill function writes the next block back.
//
// How a block travels:
//   refill thread --write()--> queue of two block pointers --> device callback
//   device callback --(block played: pop, post semaphore)--> refill thread
// The queue is single-producer single-consumer with two atomic counters; the
// device callback only copies samples and posts a semaphore, which never
// blocks. The refill work (mixing) therefore never runs inside the device's
// callback, and no lock is taken on the way.
//
// The device can be opened ahead (openAhead), before the program loads its
// data; open() then takes what that attempt found. An attempt that finds no
// device keeps SDL's audio until the next attempt or close(): letting go of
// it waits for SDL's device watcher to wake (it sleeps a tenth of a second
// at a time with ALSA), a wait that the load then covers.

#include "platform/audio_device.h"

#include <atomic>
#include <cstdint>
#include <semaphore.h>
#include <string>
#include <thread>

namespace qm {

class AudioOutput final : public AudioDevice {
public:
    // The refill function is called on this object's refill thread.

    AudioOutput() = default;
    ~AudioOutput() { close(); }
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    // Opens the default output device (paused) for `sampleRate` now, for
    // the next open() at that rate to take, device or failure. Only while
    // closed. On the thread that opens: SDL's start-up may fork a helper,
    // which must not meet other threads of ours in the middle of their work.
    void openAhead(uint32_t sampleRate);
    // Opens the default output device (paused) and starts the refill thread.
    // False when there is no usable device; the object then stays closed.
    bool open(uint32_t sampleRate, uint32_t blockSamples, RefillFunction refill, void* context) override;
    // Queues one block of blockSamples samples; the memory must stay valid
    // until the device reports the block played (or the output is closed).
    // False when two blocks are already queued or the output is closed.
    bool write(const int16_t* block) override;
    // Starts playing what has been queued.
    void start() override;
    // Stops the refill thread first, waiting for a refill in progress, then
    // the device (or one opened ahead), and lets go of SDL's audio.
    // Afterwards no block is touched any more. Safe to repeat.
    void close() override;

    bool isOpen() const override { return deviceId != 0; }
    // Why the last open failed, in SDL's words; empty after a success.
    const std::string& openFailure() const { return failure; }

private:
    static void deviceCallback(void* self, uint8_t* stream, int length);
    void consume(int16_t* out, uint32_t samples);
    void refillLoop();
    // One attempt: SDL's audio (unless held from an attempt before), then
    // the device, paused, into `found`; or why not into `failure`.
    void attemptOpen(uint32_t sampleRate);
    void dropAttempt();  // closes a device opened ahead and not taken
    void releaseAudio(); // SDL_QuitSubSystem, when held

    uint32_t deviceId = 0;
    std::string failure;
    // The last attempt's outcome, until open() takes it: its rate, and the
    // device it opened (0: none, see `failure`).
    bool attempted = false;
    uint32_t attemptRate = 0;
    uint32_t found = 0;
    bool audioHeld = false; // SDL's audio is initialised for this object
    uint32_t blockSamples = 0;
    RefillFunction refill = nullptr;
    void* refillContext = nullptr;

    // Two-entry queue of blocks: entry n lives in queued[n % 2].
    const int16_t* queued[2] = {};
    std::atomic<uint32_t> written {0}; // blocks queued so far (refill thread)
    std::atomic<uint32_t> played {0};  // blocks played so far (device callback)
    uint32_t playPosition = 0;         // samples of the current block already played

    sem_t blockDone {};
    std::atomic<bool> refilling {false}; // cleared to withdraw the refill function
    std::thread refillThread;
};

} // namespace qm
