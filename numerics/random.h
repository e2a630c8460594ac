#pragma once
// The program's one pseudo-random generator. It only times sounds and light
// flicker, but a scripted run must draw the same frames on every machine and
// with every compiler, so it is our own: a 32-bit linear congruential
// generator that starts from 1 and yields 15-bit values.

#include <cstdint>

namespace qm {

// The next value, 0 .. 32767.
int32_t randomNumber();

// Restarts the sequence from `seed` (the program starts from 1).
void seedRandom(uint32_t seed);

} // namespace qm
