#pragma once
// The world's pseudo-random generator. It only times sounds and light
// flicker, but a scripted run must draw the same frames on every machine and
// with every compiler, so it is our own: a 32-bit linear congruential
// generator that yields 15-bit values. It is a value: each world owns one,
// and a world's draws are its own, whatever other worlds draw.

#include <cstdint>

namespace qm {

struct Random {
    uint32_t state = 1; // a new generator starts from 1, as every run does

    // The next value, 0 .. 32767.
    int32_t next()
    {
        state = state * 214013u + 2531011u;
        return static_cast<int32_t>((state >> 16) & 0x7FFF);
    }
};

} // namespace qm
