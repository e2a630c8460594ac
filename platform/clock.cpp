/*
 * Reads CLOCK_MONOTONIC in microseconds, derives a wrapping millisecond count from it, and sleeps
 * with nanosleep.
 */
#include "platform/clock.h"

#include <cerrno>
#include <ctime>

namespace qm {

uint64_t monotonicMicroseconds()
{
    timespec now {};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<uint64_t>(now.tv_sec) * 1000000u + static_cast<uint64_t>(now.tv_nsec) / 1000u;
}

uint32_t monotonicMilliseconds() { return static_cast<uint32_t>(monotonicMicroseconds() / 1000u); }

void sleepMicroseconds(uint64_t microseconds)
{
    timespec rest {};
    rest.tv_sec = static_cast<time_t>(microseconds / 1000000u);
    rest.tv_nsec = static_cast<long>(microseconds % 1000000u) * 1000;
    // nanosleep writes the unslept time back into rest, so a retry after EINTR sleeps only the
    // remainder.
    while (::nanosleep(&rest, &rest) != 0 && errno == EINTR) {
    }
}

} // namespace qm
