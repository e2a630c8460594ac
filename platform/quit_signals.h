#pragma once
// SIGINT and SIGTERM end the program the way File -> Exit does: the signal
// only posts the quit message, and the main loop ends, closes the sound
// device and finishes what it writes before the process exits. A box or
// dialog open at that moment is cancelled, so the run never waits on it.

namespace qm {

struct QuitMessage;

// Needs the QApplication. The signals post `quit`, which must stay until
// restoreTerminalSignals() or another call names another one. Safe to call
// more than once.
void quitOnTerminalSignals(QuitMessage& quit);

// Back to the system's default action, and no quit message is posted (tests).
void restoreTerminalSignals();

} // namespace qm
