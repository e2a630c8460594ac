#pragma once
// The monotonic clocks: milliseconds for the frame clock, microseconds and
// sleeping on them for pacing frames.

#include <cstdint>

namespace qm {

// Monotonic milliseconds, wrapping at 2^32.
uint32_t monotonicMilliseconds();
// Monotonic microseconds.
uint64_t monotonicMicroseconds();
// Sleeps at least that long (a signal does not cut it short).
void sleepMicroseconds(uint64_t microseconds);

} // namespace qm
