#pragma once
// The window thread's message queue: pending events, the quit message, and
// giving up the rest of a time slice.

#include <cstdint>

namespace qm {

// Handles every event that is waiting, then returns.
void processPendingEvents();
// Sleeps until at least one event arrives, then handles what is waiting.
void waitForEvents();

// Asks the main loop to end after the events ahead of this one.
void postQuitMessage(int32_t exitCode);
bool quitPosted();
int32_t quitExitCode();
// Forgets a posted quit (a new window session in the same process).
void clearQuitMessage();

void yieldTimeSlice();

} // namespace qm
