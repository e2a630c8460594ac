#pragma once
// The frame cap (--fps N): after each frame the loop sleeps until the next
// frame is due. Frames are due at even steps from the last point the loop
// was on time, so a sleep that ends late shortens the next one instead of
// lowering the rate, and a frame that overruns its step starts the count
// afresh rather than being followed by a burst of frames to catch up.

#include <cstdint>

namespace qm {

// Microseconds from a monotonic clock, and a sleep of that many. The loop
// takes the system's; tests put a stand-in here.
struct PaceClock {
    uint64_t (*now)(void* context) = nullptr;
    void (*sleep)(void* context, uint64_t microseconds) = nullptr;
    void* context = nullptr;

    static PaceClock system();
};

struct FramePacer {
    uint32_t framesPerSecond = 0; // 0: no cap, never sleeps
    uint64_t origin = 0;          // microseconds: when the count last started
    uint64_t frames = 0;          // frames since then

    // The first frame starts now.
    void start(uint64_t now);
    // A frame ended at `now`: how many microseconds to sleep before the next
    // one is due (0 when it is due already).
    uint64_t sleepAfterFrame(uint64_t now);
};

} // namespace qm
