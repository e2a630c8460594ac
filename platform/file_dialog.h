#pragma once
// Asking the user for a file: the system's dialog for a file to write (a
// name that may be new) or one to open.

#include "platform/message_box.h"

#include <string>

namespace qm {

// The system's save dialog, opened on `start` (a folder, or a file name in
// one), offering the files `filter` names ("Scripts (*.qs)"). False when
// cancelled (or when nobody can answer: see unattended()).
bool chooseSaveFileDialog(const BoxPolicy& policy, const char* caption, const std::string& start, const char* filter,
                          std::string& chosen);
// The system's open dialog, likewise, for a file that exists.
bool chooseOpenFileDialog(const BoxPolicy& policy, const char* caption, const std::string& start, const char* filter,
                          std::string& chosen);

} // namespace qm
