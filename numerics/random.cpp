/*
 * Steps one file-wide 32-bit state per draw and returns 15 of its upper bits.
 */
#include "numerics/random.h"

namespace qm {

namespace {
uint32_t randomState = 1;
} // namespace

int32_t randomNumber()
{
    randomState = randomState * 214013u + 2531011u;
    return static_cast<int32_t>((randomState >> 16) & 0x7FFF);
}

void seedRandom(uint32_t seed) { randomState = seed; }

} // namespace qm
