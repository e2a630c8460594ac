#pragma once
// The window thread's message queue: pending events, the quit message, and
// giving up the rest of a time slice.

#include <cstdint>

namespace qm {

// Handles every event that is waiting, then returns.
void processPendingEvents();
// Sleeps until at least one event arrives, then handles what is waiting.
void waitForEvents();
// The same, but back after at most `milliseconds` without one.
void waitForEvents(uint32_t milliseconds);

// The quit message of the loop that owns it: once posted, that loop ends
// after the events ahead of it, with the exit code of the first post. A new
// window session in the same process starts with a fresh one.
struct QuitMessage {
    bool posted = false;
    int32_t exitCode = 0;
};

// Posts `quit` and wakes a waitForEvents() that is asleep.
void postQuitMessage(QuitMessage& quit, int32_t exitCode);

void yieldTimeSlice();

} // namespace qm
