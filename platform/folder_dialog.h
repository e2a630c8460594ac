#pragma once
// Asking the user for a folder, and the box that offers to choose another
// output folder when a dump cannot write.

#include "platform/message_box.h"

#include <string>

namespace qm {

// The system's folder dialog, opened on `start`. False when cancelled (or
// when nobody can answer: see unattended()); `chosen` ends in '/'.
bool chooseFolderDialog(const BoxPolicy& policy, const char* caption, const std::string& start, std::string& chosen);

// A warning with "Choose Another Folder..." and "Cancel". True when the user
// wants to choose; unattended runs print "caption: text" to standard error
// and return false.
bool offerAnotherFolder(const BoxPolicy& policy, const char* caption, const char* text);

} // namespace qm
