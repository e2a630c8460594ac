#pragma once
// Builds "Global.BSA" archives: a 16-bit entry count, the entries' data back
// to back, and at the end one 18-byte index record per entry (12 name bytes,
// two spare bytes, the 16-bit size, two spare bytes).

#include "tools/demodata/bytes.h"

#include <set>
#include <string>
#include <string_view>

namespace qm::demo {

inline constexpr size_t kArchiveNameLength = 12;
inline constexpr size_t kArchiveMaxEntrySize = 65535;
inline constexpr size_t kArchiveMaxEntries = 65535;
inline constexpr size_t kArchiveIndexRecordSize = 18;

class ArchiveBuilder {
public:
    // Appends an entry. Throws, naming the entry, when the name is empty,
    // longer than 12 characters or already present, when the data is 65,536
    // bytes or more (the index stores a 16-bit size), or when the archive
    // already holds 65,535 entries.
    void add(std::string_view name, Bytes data);

    // Orders the entries by name, comparing bytes as unsigned values, so that
    // the program's binary search finds every exact name.
    void sortByName();

    bool contains(std::string_view name) const;
    size_t count() const { return entries.size(); }
    const Bytes* find(std::string_view name) const;

    // The archive file in entry order.
    Bytes build() const;
    void writeTo(const std::string& path) const { writeBytes(path, build()); }

private:
    struct Entry {
        std::string name;
        Bytes data;
    };
    std::vector<Entry> entries;
    std::set<std::string, std::less<>> names;
};

} // namespace qm::demo
