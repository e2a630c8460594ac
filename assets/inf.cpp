/*
 * Replaces each byte independently by two table lookups chosen from its position, a choice that
 * repeats every 256 bytes.
 */
#include "assets/inf.h"

namespace qm {

void descrambleInf(uint8_t* buffer, size_t length)
{
    for (size_t p = 0; p < length; ++p) {
        const uint32_t value = buffer[p];
        const uint32_t r = p & 0x0F;
        const uint32_t q = (p >> 4) & 0x0F;
        const uint32_t low = static_cast<uint32_t>(infLowInverse[r][value & 0x0F]);
        // The mask wraps negative sums: at p = 0x31, -12 + 3 = -9 picks row 7.
        const uint32_t row = static_cast<uint32_t>(infRowShift[r] + static_cast<int32_t>(q)) & 0x0F;
        const uint32_t high = static_cast<uint32_t>(infDigitValue(infHighDigits[row][value >> 4]));
        buffer[p] = static_cast<uint8_t>(((high << 4) | low) & 0xFF);
    }
}

} // namespace qm
