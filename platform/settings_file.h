#pragma once
// A small file of remembered settings: "key=value" lines in "[group]"
// sections, in the INI form Qt's QSettings reads and writes (earlier
// versions wrote it with QSettings; we read and write it ourselves so that a
// write can be whole or nothing and say why it failed).

#include <string>
#include <utility>
#include <vector>

namespace qm {

using SettingValues = std::vector<std::pair<std::string, std::string>>; // "group/key", value

enum class SettingsRead {
    Read,       // the values are in `values`
    Missing,    // no file yet: nothing remembered
    Unreadable, // the file is there but cannot be read
    Malformed,  // not a settings file: a line that is neither a [group], a key=value nor a comment
};

// "$XDG_CONFIG_HOME/quellmar/quellmar.conf", or below "~/.config" when the
// variable is unset or not an absolute path. Empty when neither is known.
std::string userSettingsPath();

// The user's folder an XDG base directory `variable` names (an absolute
// path), else `belowHome` below $HOME, ending in '/'; empty without either.
std::string userFolder(const char* variable, const char* belowHome);

SettingsRead readSettingsFile(const std::string& path, SettingValues& values);
// Replaces the file with these values (making its folder), whole or not at
// all. 0, or the system's error number when it cannot be written. Keys are
// "group/key" with plain names.
int writeSettingsFile(const std::string& path, const SettingValues& values);

} // namespace qm
