#pragma once
// A small file of remembered settings: "key=value" lines in "[group]"
// sections (Qt's INI format), read and written through QSettings.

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

SettingsRead readSettingsFile(const std::string& path, SettingValues& values);
// Replaces the file with these values (making its folder). False when it
// cannot be written.
bool writeSettingsFile(const std::string& path, const SettingValues& values);

} // namespace qm
