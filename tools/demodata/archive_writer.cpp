/*
 * Collects named entries in memory and serialises them as one archive. Limits are enforced when an
 * entry is added, so build can write names and sizes without checking them again. The entry list
 * gives the order in the file, while a parallel set of names answers duplicate checks. Sorting,
 * when wanted, has to come before build.
 */
#include "tools/demodata/archive_writer.h"

#include <algorithm>

namespace qm::demo {

// All checks run before either container changes, so a rejected entry leaves the archive as it
// was.
void ArchiveBuilder::add(std::string_view name, Bytes data)
{
    const std::string quoted = "archive entry \"" + std::string(name) + "\"";
    require(!name.empty(), "archive entry without a name");
    require(name.size() <= kArchiveNameLength, quoted + ": the name is longer than 12 characters");
    require(name.find('\0') == std::string_view::npos, quoted + ": the name holds a zero byte");
    require(data.size() <= kArchiveMaxEntrySize,
        quoted + ": " + std::to_string(data.size()) + " bytes do not fit the 16-bit size of the index (at most 65535)");
    require(entries.size() < kArchiveMaxEntries, quoted + ": the archive already holds 65535 entries");
    require(!contains(name), quoted + ": the name is already in the archive");
    entries.push_back(Entry { std::string(name), std::move(data) });
    names.emplace(name);
}

void ArchiveBuilder::sortByName()
{
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        // Plain char may be signed, which would put bytes from 0x80 up before the letters; the
        // casts keep them after.
        return std::lexicographical_compare(a.name.begin(), a.name.end(), b.name.begin(), b.name.end(),
            [](char x, char y) { return static_cast<unsigned char>(x) < static_cast<unsigned char>(y); });
    });
}

bool ArchiveBuilder::contains(std::string_view name) const { return names.find(name) != names.end(); }

// The pointer refers into the entry list, so adding or sorting entries can make it stale.
const Bytes* ArchiveBuilder::find(std::string_view name) const
{
    for (const Entry& entry : entries)
        if (entry.name == name)
            return &entry.data;
    return nullptr;
}

// Entries of 3 and 5 bytes give 2 + 8 + 2 * 18 = 46 bytes. Index records hold no offsets, so they
// must follow the same order as the data.
Bytes ArchiveBuilder::build() const
{
    Bytes out;
    size_t total = 2 + entries.size() * kArchiveIndexRecordSize;
    for (const Entry& entry : entries)
        total += entry.data.size();
    out.reserve(total);

    put16(out, static_cast<uint32_t>(entries.size()), "archive entry count");
    for (const Entry& entry : entries)
        append(out, entry.data);
    for (const Entry& entry : entries) {
        const size_t start = out.size();
        // Zero filling pads short names and sets the spare bytes; a 12-character name has no
        // terminator of its own.
        out.resize(start + kArchiveIndexRecordSize, 0);
        std::copy(entry.name.begin(), entry.name.end(), out.begin() + static_cast<std::ptrdiff_t>(start));
        out[start + 14] = static_cast<uint8_t>(entry.data.size() & 0xFF);
        out[start + 15] = static_cast<uint8_t>(entry.data.size() >> 8);
    }
    return out;
}

} // namespace qm::demo
