/*
 * Expands runs until the output is full or the input ends, then zeroes the remainder, so the
 * destination needs no clearing beforehand.
 */
#include "assets/rle.h"

#include <algorithm>
#include <cstring>

namespace qm {

size_t unpackRle(const uint8_t* source, size_t sourceLength, uint8_t* destination, size_t n)
{
    if (source == nullptr)
        sourceLength = 0;
    size_t in = 0;
    size_t out = 0;
    while (out < n && in < sourceLength) {
        const uint8_t control = source[in++];
        if (control >= 0x80) {
            if (in >= sourceLength)
                break; // the value byte is missing
            const uint8_t value = source[in++];
            // 0x80 gives 1 copy and 0xFF gives 128, cut to the room left.
            const size_t count = std::min<size_t>(control - 127u, n - out);
            std::memset(destination + out, value, count);
            out += count;
        } else {
            const size_t wanted = static_cast<size_t>(control) + 1;
            const size_t present = std::min(wanted, sourceLength - in);
            // Only the output is cut here: with n = 2, control 4 writes two bytes but still
            // consumes five, returning 6.
            const size_t count = std::min(present, n - out);
            std::memcpy(destination + out, source + in, count);
            out += count;
            in += present;
        }
    }
    if (out < n)
        std::memset(destination + out, 0, n - out);
    return in;
}

} // namespace qm
