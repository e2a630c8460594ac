/*
 * Gives the dumps their common helpers for entry names and for text. Base names and kinds are both
 * split at the first dot, so they agree on where a name divides. Text is gathered in a string
 * through appendFormatted, which appendHexLines also uses for its offsets and bytes.
 */
#include "export/dump_entries.h"

#include "data/printable_text.h"
#include "export/output_folder.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace qm {

namespace {

// The count is capped at the size of the array, so a name that fills it without a zero byte gets
// the full size as its length.
size_t nameLength(const ArchiveEntry& entry) { return ::strnlen(entry.name, sizeof entry.name); }

// The name with every byte outside printable ASCII as \xNN, for messages.
std::string printableEntryName(const ArchiveEntry& entry) { return printableName(std::string_view(entry.name, nameLength(entry))); }

} // namespace

// "A.B.IMG" gives "A" here and "B.IMG" from kindOfName, so such an entry does not count as having
// the extension ".IMG".
std::string entryBaseName(const ArchiveEntry& entry)
{
    const std::string name(entry.name, nameLength(entry));
    return name.substr(0, name.find('.'));
}

bool hasExtension(const ArchiveEntry& entry, const char* extension)
{
    const char* dot = static_cast<const char*>(std::memchr(entry.name, '.', nameLength(entry)));
    return dot != nullptr && std::strcmp(dot, extension) == 0;
}

std::string entryName(const ArchiveEntry& entry) { return std::string(entry.name, nameLength(entry)); }

std::string kindOfName(std::string_view name)
{
    const size_t dot = name.find('.');
    return dot == std::string_view::npos ? std::string() : std::string(name.substr(dot + 1));
}

// For 20 bytes the second line has offset 16 and n = 4; the other 12 places are padded with three
// spaces each, the width of " %02X", so the character column stays aligned.
void appendHexLines(std::string& out, const uint8_t* data, size_t count, const HexLayout& layout)
{
    for (size_t line = 0; line < count; line += 16) {
        const size_t n = std::min<size_t>(16, count - line);
        appendFormatted(out, "%s%0*zx:", layout.indent, layout.offsetDigits, line);
        for (size_t k = 0; k < 16; ++k) {
            if (k < n)
                appendFormatted(out, " %02X", data[line + k]);
            else
                out += "   ";
            if (k == 7)
                out += ' ';
        }
        out += layout.gap;
        for (size_t k = 0; k < n; ++k) {
            const uint8_t c = data[line + k];
            out += static_cast<char>(c >= 0x20 && c <= 0x7E ? c : '.');
        }
        out += layout.lineEnd;
    }
}

bool entryNameIsUsable(const ArchiveEntry& entry)
{
    const size_t length = nameLength(entry);
    bool usable = length > 0 && std::strstr(entry.name, "..") == nullptr;
    for (size_t i = 0; i < length && usable; ++i) {
        // Read as unsigned, or bytes from 0x80 up could turn negative and fail the 0x20 test; as
        // it is, they are accepted.
        const unsigned char c = static_cast<unsigned char>(entry.name[i]);
        usable = c >= 0x20 && c != 0x7F && c != '/' && c != '\\';
    }
    return usable;
}

bool isUsableEntryName(const ArchiveEntry& entry, const char* command)
{
    const bool usable = entryNameIsUsable(entry);
    // The refused name may hold control bytes, so it is printed in its escaped form.
    if (!usable)
        std::fprintf(stderr, "quellmar: %s: skipping archive entry \"%s\": its name cannot be a file name\n", command,
                     printableEntryName(entry).c_str());
    return usable;
}

std::string dumpPath(const OutputFolder& output, const char* folder, const std::string& fileName)
{
    return output.path(std::string(folder) + "/" + fileName);
}

// Text of up to 255 characters fits the local piece and takes one pass; longer text is formatted a
// second time at its measured length. An empty result or a formatting error appends nothing.
void appendFormatted(std::string& out, const char* format, ...)
{
    char piece[256];
    va_list arguments;
    va_start(arguments, format);
    const int length = std::vsnprintf(piece, sizeof piece, format, arguments);
    va_end(arguments);
    if (length <= 0)
        return;
    if (static_cast<size_t>(length) < sizeof piece) {
        out.append(piece, static_cast<size_t>(length));
        return;
    }
    // Longer than the piece: format again straight into the text.
    const size_t start = out.size();
    // One extra char makes room for the zero vsnprintf writes at the end; the last resize drops it
    // again.
    out.resize(start + static_cast<size_t>(length) + 1);
    // The first pass used up the argument list, so it must be started afresh.
    va_start(arguments, format);
    std::vsnprintf(out.data() + start, static_cast<size_t>(length) + 1, format, arguments);
    va_end(arguments);
    out.resize(start + static_cast<size_t>(length));
}

} // namespace qm
