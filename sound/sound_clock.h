#pragma once
// The sound device of a scripted run that records its sound. A real device
// finishes a block every 50 ms of real time, which a script's virtual clock
// knows nothing of; this one finishes them on the script's clock instead, so
// that the same script mixes the same sound every time.
//
// Block k (k = 1, 2, ...) ends k block lengths after the clock started.
// Whenever the clock moves on, every block that has ended by the new time is
// refilled, in order, before the program does anything else at that time; a
// sound started at time t is therefore first heard in the refill at the first
// block end after t.

#include <cstdint>

namespace qm {

struct SoundMixer;

struct SoundClock {
    SoundMixer* mixer = nullptr; // null: no simulated device to drive
    uint64_t elapsed = 0;        // ms since the clock started
    uint64_t refills = 0;        // blocks finished and refilled so far

    // The clock starts now, with the two blocks of the opened mixer in flight.
    void start(SoundMixer* simulatedMixer);
    // The clock moved on by dt ms.
    void advance(uint32_t dt);
};

} // namespace qm
