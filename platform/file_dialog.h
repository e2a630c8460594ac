#pragma once
// Asking the user for the name of a file to write.

#include "platform/message_box.h"

#include <string>

namespace qm {

// The system's save dialog, opened on `start` (a folder, or a file name in
// one), offering the files `filter` names ("Scripts (*.qs)"). False when
// cancelled (or when nobody can answer: see unattended()).
bool chooseSaveFileDialog(const BoxPolicy& policy, const char* caption, const std::string& start, const char* filter,
                          std::string& chosen);

} // namespace qm
