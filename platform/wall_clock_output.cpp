/*
 * Keeps time for blocks of sound without playing them: write() only counts a block, and a thread
 * sleeps until each block's end, counts it as played and calls the refill, which may write the
 * next. The two counters carry the queue's state between threads, and a semaphore doubles as timer
 * and stop signal. open() must precede write() and start().
 */
#include "platform/wall_clock_output.h"

#include <cerrno>
#include <ctime>

namespace qm {

namespace {

constexpr uint64_t kNanosecondsPerSecond = 1000000000;

// `start` plus `samples` at `rate`, exactly: whole seconds and the rest.
timespec after(const timespec& start, uint64_t samples, uint32_t rate)
{
    // The remainder is below 2^32, so its product with a billion fits 64 bits. At rate 8000, 12000
    // samples from .7 s give 1200000000 here: one whole second plus one carried, and .2 s.
    const uint64_t nanoseconds = static_cast<uint64_t>(start.tv_nsec) + samples % rate * kNanosecondsPerSecond / rate;
    timespec end {};
    end.tv_sec = start.tv_sec + static_cast<time_t>(samples / rate + nanoseconds / kNanosecondsPerSecond);
    end.tv_nsec = static_cast<long>(nanoseconds % kNanosecondsPerSecond);
    return end;
}

} // namespace

bool WallClockOutput::open(uint32_t sampleRate, uint32_t samplesPerBlock, RefillFunction refillFunction, void* context)
{
    if (opened || sampleRate == 0 || samplesPerBlock == 0 || refillFunction == nullptr)
        return false;
    if (::sem_init(&stop, 0, 0) != 0)
        return false;
    rate = sampleRate;
    blockSamples = samplesPerBlock;
    refill = refillFunction;
    refillContext = context;
    written.store(0, std::memory_order_relaxed);
    played.store(0, std::memory_order_relaxed);
    opened = true;
    return true;
}

bool WallClockOutput::write(const int16_t* block)
{
    if (!opened || block == nullptr)
        return false;
    const uint32_t next = written.load(std::memory_order_relaxed);
    // Unsigned subtraction keeps the queue length right even after the counters wrap.
    if (next - played.load(std::memory_order_acquire) >= 2)
        return false;
    written.store(next + 1, std::memory_order_release);
    return true;
}

void WallClockOutput::start()
{
    // Assigning to a thread that is still joinable would terminate the program.
    if (opened && !clock.joinable())
        clock = std::thread(&WallClockOutput::clockLoop, this);
}

void WallClockOutput::close()
{
    if (!opened)
        return;
    ::sem_post(&stop);
    // The thread waits on the semaphore, so it must have ended before that is destroyed.
    if (clock.joinable())
        clock.join();
    ::sem_destroy(&stop);
    opened = false;
}

void WallClockOutput::clockLoop()
{
    timespec start {};
    ::clock_gettime(CLOCK_MONOTONIC, &start);
    for (uint64_t block = 1;; ++block) {
        // Counted from the start, not the previous end, so rounding and late wake-ups never add
        // up.
        const timespec end = after(start, block * blockSamples, rate);
        int waited = 0;
        while ((waited = ::sem_clockwait(&stop, CLOCK_MONOTONIC, &end)) != 0 && errno == EINTR) {
        }
        if (waited == 0 || errno != ETIMEDOUT)
            return; // closed (or the clock cannot be waited on)
        // The oldest block has been played; its refill writes the next.
        const uint32_t current = played.load(std::memory_order_relaxed);
        // With nothing queued, played stays put; passing written would make write() see a huge
        // queue and refuse.
        if (current != written.load(std::memory_order_acquire))
            played.store(current + 1, std::memory_order_release);
        refill(refillContext);
    }
}

} // namespace qm
