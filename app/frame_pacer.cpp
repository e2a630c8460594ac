/*
 * Each sleep is worked out from the count of frames since one origin, so the fraction lost in
 * rounding never adds up.
 */
#include "app/frame_pacer.h"

#include "platform/clock.h"

namespace qm {

namespace {
constexpr uint64_t kMicroseconds = 1000000;
}

PaceClock PaceClock::system()
{
    PaceClock clock;
    clock.now = [](void*) { return monotonicMicroseconds(); };
    clock.sleep = [](void*, uint64_t microseconds) { sleepMicroseconds(microseconds); };
    return clock;
}

void FramePacer::start(uint64_t now)
{
    origin = now;
    frames = 0;
}

uint64_t FramePacer::sleepAfterFrame(uint64_t now)
{
    if (framesPerSecond == 0)
        return 0;
    // At 60 a second from origin 0, frames are due at 16666, 33333 and 50000.
    ++frames;
    // Whole microseconds from the origin: 60 frames take exactly a second.
    const uint64_t due = origin + frames * kMicroseconds / framesPerSecond;
    if (now >= due) {
        start(now);
        return 0;
    }
    return due - now;
}

} // namespace qm
