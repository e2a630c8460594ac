#pragma once
// Asking the user for a file: the system's dialog for a saved game, to
// write one (a name that may be new) or to open one.

#include "platform/message_box.h"

#include <string>

namespace qm {

// Opened in `folder`, showing saved games ("*.qmsave") first. False when
// cancelled (or when nobody can answer: see unattended()). A name chosen to
// save under without an extension gets ".qmsave".
bool chooseSaveFileDialog(const BoxPolicy& policy, const char* caption, const std::string& folder, bool forSaving,
                          std::string& chosen);

} // namespace qm
