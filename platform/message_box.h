#pragma once
// The program's message boxes. Unattended runs (headless or scripted, and
// any run on Qt's offscreen platform or without a QApplication) have nobody
// to answer it, so there it prints "caption: text" to standard error and
// returns at once. So does every box once the quit is posted: the run is
// ending, and an answer would only keep it waiting.

namespace qm {

void setUnattended(bool unattended);
// True when a box would print instead of waiting for an answer.
bool unattended();

// Tests that answer the boxes themselves let them wait on the offscreen
// platform as in a person's window.
void setBoxesWaitOffscreen(bool wait);

// Shows a modal warning with an OK button and waits for it to be closed.
void showWarningBox(const char* caption, const char* text);
// The same without the warning: a box that only tells something.
void showInformationBox(const char* caption, const char* text);

} // namespace qm
