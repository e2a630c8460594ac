#pragma once
// What every dump command needs from an archive entry: its base name and
// extension, whether its name is safe to use in a file name, and the path of
// an output file below the data folder.

#include "data/archive.h"
#include "export/output_folder.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace qm {

// The name up to, not including, the first "."; the whole name without one.
std::string entryBaseName(const ArchiveEntry& entry);

// True when the name, from its first "." on, equals `extension` exactly
// (".IMG"; letter case counts). A name without "." has no extension.
bool hasExtension(const ArchiveEntry& entry, const char* extension);

// Entry names are outside input: one that is empty or holds a path
// separator, "..", or a control character would place a file outside its
// folder or make a name no one can type.
bool entryNameIsUsable(const ArchiveEntry& entry);
// The same, and an entry whose name is not usable is refused with one line on
// stderr naming the command; the caller skips it.
bool isUsableEntryName(const ArchiveEntry& entry, const char* command);

// The entry's name as stored, without the zero bytes after it.
std::string entryName(const ArchiveEntry& entry);

// The kind of a name, as --list prints it and the browser groups entries:
// the name from its first '.' on, without the '.', as written ("IMG",
// "col"); empty for a name without one.
std::string kindOfName(std::string_view name);

// Appends printf-style text to `out`: the text dumps are built in memory and
// written whole.
void appendFormatted(std::string& out, const char* format, ...) __attribute__((format(printf, 2, 3)));

// How hex lines look: each starts with `indent` and the offset in
// `offsetDigits` hex digits, puts `gap` between the bytes and their
// characters, and ends in `lineEnd`.
struct HexLayout {
    const char* indent;
    int offsetDigits;
    const char* gap;
    const char* lineEnd;
};

// Appends one line per 16 bytes: offset, the bytes in hex (a wider gap
// after the eighth), then the printable ones as characters.
void appendHexLines(std::string& out, const uint8_t* data, size_t count, const HexLayout& layout);

// folder + "/" + fileName below the output place (the data folder unless
// --output was given), each component found whatever its letter case when it
// exists.
std::string dumpPath(const OutputFolder& output, const char* folder, const std::string& fileName);

} // namespace qm
