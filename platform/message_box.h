#pragma once
// The program's one message box. Headless runs have nobody to answer it, so
// there it prints "caption: text" to standard error and returns at once.

namespace qm {

void setHeadless(bool headless);
bool isHeadless();

// Shows a modal warning with an OK button and waits for it to be closed.
void showWarningBox(const char* caption, const char* text);

} // namespace qm
