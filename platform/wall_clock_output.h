#pragma once
// A sound output with no device behind it: it takes the blocks written to
// it as a device would, one every block length of the wall clock (the
// system's monotonic clock), and reports each as played to the refill
// function on its own thread, once per block and in order. A run with no
// device to play on records its sound through it: every block is mixed in
// the time it would have been heard.
//
// Block k (k = 1, 2, ...) is played k block lengths after start(). When the
// thread wakes late (a busy machine), it refills every block that has ended
// by then at once, so the blocks follow the clock and never run ahead of it.

#include "platform/audio_device.h"

#include <atomic>
#include <cstdint>
#include <semaphore.h>
#include <thread>

namespace qm {

class WallClockOutput final : public AudioDevice {
public:
    WallClockOutput() = default;
    ~WallClockOutput() { close(); }
    WallClockOutput(const WallClockOutput&) = delete;
    WallClockOutput& operator=(const WallClockOutput&) = delete;

    // Always opens (paused) for a sensible rate and block size.
    bool open(uint32_t sampleRate, uint32_t blockSamples, RefillFunction refill, void* context) override;
    // Takes one block; false when two are queued or the output is closed.
    bool write(const int16_t* block) override;
    // The clock starts: the first block ends one block length from now.
    void start() override;
    // Stops the clock's thread, waiting for a refill in progress. Safe to repeat.
    void close() override;
    bool isOpen() const override { return opened; }

private:
    void clockLoop();

    bool opened = false;
    uint32_t rate = 0;
    uint32_t blockSamples = 0;
    RefillFunction refill = nullptr;
    void* refillContext = nullptr;
    // Blocks written and played so far. Written by the window thread before
    // start() and by the clock's thread (through refill) after it.
    std::atomic<uint32_t> written {0};
    std::atomic<uint32_t> played {0};
    sem_t stop {};
    std::thread clock;
};

} // namespace qm
