#include "platform/settings_file.h"

#include "platform/files.h"

#include <QSettings>
#include <QString>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

namespace qm {

namespace {

// QSettings takes almost any text without complaint; a file that has lines
// of another kind (or is no text at all) was not written by us and is left
// alone rather than half understood.
bool looksLikeSettings(const std::string& text)
{
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == ';' || line[start] == '#')
            continue;
        if (line[start] == '[') {
            if (line.find(']', start) == std::string::npos)
                return false;
            continue;
        }
        if (line.find('=') == std::string::npos || line.find('=') == start)
            return false;
    }
    for (const unsigned char c : text)
        if (c == 0 || (c < 0x20 && c != '\n' && c != '\r' && c != '\t'))
            return false;
    return true;
}

} // namespace

std::string userSettingsPath()
{
    std::string folder;
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg != nullptr && xdg[0] == '/') {
        folder = xdg;
    } else {
        const char* home = std::getenv("HOME");
        if (home == nullptr || home[0] == '\0')
            return {};
        folder = std::string(home) + "/.config";
    }
    if (folder.back() != '/')
        folder += '/';
    return folder + "quellmar/quellmar.conf";
}

SettingsRead readSettingsFile(const std::string& path, SettingValues& values)
{
    values.clear();
    if (!fileExists(path))
        return SettingsRead::Missing;
    if (isFolder(path))
        return SettingsRead::Unreadable;
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return SettingsRead::Unreadable;
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad())
        return SettingsRead::Unreadable;
    if (!looksLikeSettings(text))
        return SettingsRead::Malformed;

    QSettings settings(QString::fromLocal8Bit(path.c_str()), QSettings::IniFormat);
    if (settings.status() == QSettings::AccessError)
        return SettingsRead::Unreadable;
    if (settings.status() == QSettings::FormatError)
        return SettingsRead::Malformed;
    for (const QString& key : settings.allKeys())
        values.emplace_back(key.toStdString(), settings.value(key).toString().toStdString());
    return SettingsRead::Read;
}

bool writeSettingsFile(const std::string& path, const SettingValues& values)
{
    const size_t slash = path.rfind('/');
    if (slash != std::string::npos && slash > 0 && !makeFolders(path.substr(0, slash)))
        return false;
    QSettings settings(QString::fromLocal8Bit(path.c_str()), QSettings::IniFormat);
    settings.clear();
    for (const auto& [key, value] : values)
        settings.setValue(QString::fromStdString(key), QString::fromStdString(value));
    settings.sync();
    return settings.status() == QSettings::NoError;
}

} // namespace qm
