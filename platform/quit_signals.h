#pragma once
// SIGINT and SIGTERM end the program the way File -> Exit does: the signal
// only posts the quit message, and the main loop ends, closes the sound
// device and finishes what it writes before the process exits.

namespace qm {

// Needs the QApplication. Safe to call more than once.
void quitOnTerminalSignals();

// Back to the system's default action (tests).
void restoreTerminalSignals();

} // namespace qm
