#pragma once
// Text for messages on the terminal. Names read from data files may hold any
// byte, and a raw control byte could move the cursor, clear the screen or
// change the terminal's settings; these forms show such bytes as \xNN.

#include <string>
#include <string_view>

namespace qm {

// Printable ASCII as it is; every other byte, and the backslash, as \xNN.
// For names read from data files.
std::string printableName(std::string_view bytes);

// Control bytes (below 0x20, and 0x7F) as \xNN; everything else, UTF-8
// included, as it is. For paths the user gave.
std::string printablePath(std::string_view bytes);

} // namespace qm
