#pragma once
// The data folder, the in-memory archive "Global.BSA" with its index, lookup
// by name, and reading a data file (a loose file first) as bytes of its own.

#include "core/outcome.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qm {

struct ArchiveEntry {
    char name[16];   // the 12 name bytes, always followed by zero bytes
    uint32_t offset; // first byte in the archive's image
    uint32_t size;   // bytes of data
};

// A loose file larger than this is passed over for the archive's copy; no
// game file comes near it.
inline constexpr uint32_t kLargestLooseFile = 524288;

// The bytes of one data file as read: a loose file's own copy, or a view of
// the archive's entry (valid while the archive stays loaded). Nothing of one
// read is touched by the next.
class EntryBytes {
public:
    EntryBytes() = default; // found nowhere
    EntryBytes(const uint8_t* archived, uint32_t length) : view(archived), length(length), present(true) {}
    explicit EntryBytes(std::vector<uint8_t> loose)
        : own(std::move(loose)), length(static_cast<uint32_t>(own.size())), present(true)
    {
    }

    // False when neither a loose file nor an entry of that name exists.
    bool found() const { return present; }
    const uint8_t* data() const { return own.empty() ? view : own.data(); }
    uint32_t size() const { return length; }

private:
    std::vector<uint8_t> own;
    const uint8_t* view = nullptr;
    uint32_t length = 0;
    bool present = false;
};

// One archive file in memory: its bytes and its index of entries. Each
// archive is a value of its own; nothing of one is shared with another.
struct Archive {
    std::vector<uint8_t> image;       // the whole archive file
    std::vector<ArchiveEntry> index; // in file order

    // Builds the index from the image. Entries that do not lie inside the
    // file are dropped; an entry that runs past the end of the file is cut
    // there.
    void buildIndex();

    uint32_t count() const { return static_cast<uint32_t>(index.size()); }
    // Exact binary search, then a scan ignoring ASCII letter case; -1 if absent.
    int32_t find(const char* name) const;
    // The bytes of entry `entry` (no bounds beyond the index are ever handed out).
    const uint8_t* entryData(int32_t entry) const { return image.data() + index[static_cast<size_t>(entry)].offset; }
    // A loose file of that name in `folder` first (none for an empty
    // folder), else the entry; nothing found when neither exists.
    EntryBytes read(const std::string& folder, const char* name) const;
};

// A fingerprint of the archive: FNV-1a over its entry count and the bytes
// of its index, which name and size every entry. Two archives with the same
// fingerprint are taken to be the same data (a saved game is tied to it);
// an empty archive has the fingerprint of no bytes.
uint64_t indexFingerprint(const Archive& archive);

// Reads the archive "Global.BSA" of `folder` (its name matched ignoring
// case). A failure says why it could not be had: it cannot be opened or read,
// or its index cannot be placed in it (see archive_layout.h); `archive` is
// then empty. An archive of no entries is read: it holds nothing.
Outcome readArchive(const std::string& folder, Archive& archive);

} // namespace qm
