#include "platform/settings_file.h"

#include "platform/files.h"
#include "platform/new_file.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

namespace qm {

namespace {

void appendHex(std::string& text, unsigned char byte)
{
    static const char digits[] = "0123456789abcdef";
    text += "\\x";
    if (byte >= 16)
        text += digits[byte >> 4];
    text += digits[byte & 15];
}

// A value as QSettings' INI format writes a string: a leading '@' doubled
// (it would mark a typed value), quotes and backslashes escaped, control
// characters as C escapes, and the whole in quotes when it holds a ';', ','
// or '=' (a ',' would make it a list) or starts or ends with a space.
std::string iniValue(const std::string& given)
{
    const std::string value = !given.empty() && given[0] == '@' ? "@" + given : given;
    std::string text;
    bool quoted = false;
    bool hexBefore = false; // a hex digit right after a \x escape would join it
    for (const char c : value) {
        const unsigned char byte = static_cast<unsigned char>(c);
        const bool hexDigit = std::isxdigit(byte) != 0;
        if (hexBefore && hexDigit) {
            appendHex(text, byte);
            continue;
        }
        hexBefore = false;
        switch (c) {
        case ';': case ',': case '=': quoted = true; text += c; break;
        case '"': case '\\': text += '\\'; text += c; break;
        case '\a': text += "\\a"; break;
        case '\b': text += "\\b"; break;
        case '\f': text += "\\f"; break;
        case '\n': text += "\\n"; break;
        case '\r': text += "\\r"; break;
        case '\t': text += "\\t"; break;
        case '\v': text += "\\v"; break;
        default:
            if (byte < 0x20 || byte == 0x7F) {
                appendHex(text, byte);
                hexBefore = true;
            } else {
                text += c;
            }
        }
    }
    if (quoted || (!text.empty() && (text.front() == ' ' || text.back() == ' ')))
        text = "\"" + text + "\"";
    return text;
}

// "[group]" sections of "key=value" lines, groups in the order first met.
std::string iniText(const SettingValues& values)
{
    std::vector<std::string> groups;
    for (const auto& [key, value] : values) {
        const std::string group = key.substr(0, key.find('/'));
        if (std::find(groups.begin(), groups.end(), group) == groups.end())
            groups.push_back(group);
    }
    std::string text;
    for (const std::string& group : groups) {
        text += (text.empty() ? "[" : "\n[") + group + "]\n";
        for (const auto& [key, value] : values) {
            const size_t slash = key.find('/');
            if (key.substr(0, slash) == group && slash != std::string::npos)
                text += key.substr(slash + 1) + "=" + iniValue(value) + "\n";
        }
    }
    return text;
}

void appendUtf8(std::string& text, uint32_t code)
{
    if (code < 0x80) {
        text += static_cast<char>(code);
    } else if (code < 0x800) {
        text += static_cast<char>(0xC0 | (code >> 6));
        text += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        code = std::min<uint32_t>(code, 0xFFFF);
        text += static_cast<char>(0xE0 | (code >> 12));
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// The string a value's text stands for, undoing what iniValue (and QSettings,
// which wrote the files of earlier versions) does: quotes, C escapes (\xNN
// and octal ones included), the doubled '@'; unquoted spaces at either end
// go, and an unquoted ';' starts a comment.
std::string iniString(std::string_view text)
{
    std::string value;
    bool quoted = false;
    size_t kept = 0; // length of value up to its last quoted or non-space byte
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            quoted = !quoted;
            kept = value.size();
            continue;
        }
        if (!quoted && c == ';')
            break;
        if (c != '\\' || i + 1 == text.size()) {
            if (!quoted && (c == ' ' || c == '\t') && value.empty())
                continue;
            value += c;
            if (quoted || (c != ' ' && c != '\t'))
                kept = value.size();
            continue;
        }
        const char e = text[++i];
        switch (e) {
        case 'a': value += '\a'; break;
        case 'b': value += '\b'; break;
        case 'f': value += '\f'; break;
        case 'n': value += '\n'; break;
        case 'r': value += '\r'; break;
        case 't': value += '\t'; break;
        case 'v': value += '\v'; break;
        case 'x': {
            uint32_t code = 0;
            while (i + 1 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1])) != 0) {
                const char d = static_cast<char>(std::tolower(static_cast<unsigned char>(text[++i])));
                code = std::min<uint32_t>(code * 16 + static_cast<uint32_t>(d <= '9' ? d - '0' : d - 'a' + 10), 0x10FFFF);
            }
            appendUtf8(value, code);
            break;
        }
        default:
            if (e >= '0' && e <= '7') {
                uint32_t code = static_cast<uint32_t>(e - '0');
                while (i + 1 < text.size() && text[i + 1] >= '0' && text[i + 1] <= '7')
                    code = std::min<uint32_t>(code * 8 + static_cast<uint32_t>(text[++i] - '0'), 0x10FFFF);
                appendUtf8(value, code);
            } else {
                value += e; // \" \\ \' \? \; \, and anything else: itself
            }
        }
        kept = value.size();
    }
    value.resize(kept);
    if (value.size() >= 2 && value[0] == '@' && value[1] == '@')
        value.erase(0, 1);
    return value;
}

// "group/key" and value of every key=value line of the text, in file order;
// keys in the "[General]" section have no group, as QSettings reads them.
// False for a text with lines of another kind (or no text at all): it was
// not written by us and is left alone rather than half understood.
bool parseIni(const std::string& text, SettingValues& values)
{
    values.clear();
    for (const unsigned char c : text)
        if (c == 0 || (c < 0x20 && c != '\n' && c != '\r' && c != '\t'))
            return false;
    std::istringstream lines(text);
    std::string line;
    std::string group;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == ';' || line[start] == '#')
            continue;
        if (line[start] == '[') {
            const size_t end = line.find(']', start);
            if (end == std::string::npos)
                return false;
            group = line.substr(start + 1, end - start - 1);
            if (group == "General")
                group.clear();
            continue;
        }
        const size_t equals = line.find('=', start);
        if (equals == std::string::npos || equals == start)
            return false;
        std::string key = line.substr(start, equals - start);
        key.erase(key.find_last_not_of(" \t") + 1);
        values.emplace_back(group.empty() ? key : group + "/" + key, iniString(std::string_view(line).substr(equals + 1)));
    }
    return true;
}

} // namespace

std::string userFolder(const char* variable, const char* belowHome)
{
    std::string folder;
    const char* xdg = std::getenv(variable);
    if (xdg != nullptr && xdg[0] == '/') {
        folder = xdg;
    } else {
        const char* home = std::getenv("HOME");
        if (home == nullptr || home[0] == '\0')
            return {};
        folder = std::string(home) + "/" + belowHome;
    }
    if (folder.back() != '/')
        folder += '/';
    return folder;
}

std::string userSettingsPath()
{
    const std::string folder = userFolder("XDG_CONFIG_HOME", ".config");
    return folder.empty() ? std::string() : folder + "quellmar/quellmar.conf";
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
    if (!parseIni(text, values)) {
        values.clear();
        return SettingsRead::Malformed;
    }
    return SettingsRead::Read;
}

int writeSettingsFile(const std::string& path, const SettingValues& values)
{
    const size_t slash = path.rfind('/');
    if (slash != std::string::npos && slash > 0 && !makeFolders(path.substr(0, slash)))
        return errno;
    // Written whole or not at all, so that a full disk keeps the last good
    // file; the text is the one QSettings reads back.
    const std::string text = iniText(values);
    return writeNewFile(path, text.data(), text.size());
}

} // namespace qm
