#pragma once
// A finer clock than the frame clock's milliseconds, and sleeping on it: for
// pacing frames.

#include <cstdint>

namespace qm {

// Monotonic microseconds.
uint64_t monotonicMicroseconds();
// Sleeps at least that long (a signal does not cut it short).
void sleepMicroseconds(uint64_t microseconds);

} // namespace qm
