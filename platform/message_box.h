#pragma once
// The program's message boxes: a warning, a box that only tells something,
// and a question with two buttons. Unattended runs (headless or scripted, and
// any run on Qt's offscreen platform or without a QApplication) have nobody
// to answer them, so there the warning and the telling box print
// "caption: text" to standard error and return at once, and the question
// shows nothing and is answered no. So does every box once the quit is
// posted: the run is ending, and an answer would only keep it waiting.

#include "platform/event_loop.h"

namespace qm {

// Whether a box may wait for an answer, kept by the program that shows it.
struct BoxPolicy {
    bool unattended = false;    // headless or scripted: nobody is there
    // Tests that answer the boxes themselves let them wait on the offscreen
    // platform as in a person's window.
    bool waitOffscreen = false;
    // The run's quit message: once it is posted, no box waits. Null: none.
    const QuitMessage* quit = nullptr;
};

// True when a box would print instead of waiting for an answer.
bool unattended(const BoxPolicy& policy);

// Shows a modal warning with an OK button and waits for it to be closed.
void showWarningBox(const BoxPolicy& policy, const char* caption, const char* text);
// The same without the warning: a box that only tells something.
void showInformationBox(const BoxPolicy& policy, const char* caption, const char* text);

// Asks a question in a modal box with the buttons `yes` and `no` (the
// default, also for Esc and the close button); true for `yes`. Unattended
// runs show nothing and get false: the caller says what it did instead.
bool askQuestion(const BoxPolicy& policy, const char* caption, const char* text, const char* yes, const char* no);

} // namespace qm
