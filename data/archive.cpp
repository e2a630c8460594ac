/*
 * Loads the archive into one byte image, derives the entry index from the records at its end, and
 * answers lookups by name with bytes. readArchive stores the image before it calls buildIndex,
 * because every offset in the index counts from that image's first byte. read tries a loose file
 * first and falls back to find and entryData, whose result is a view into the image and ends with
 * it. indexFingerprint works on the raw image, so it does not depend on which entries buildIndex
 * kept.
 */
#include "data/archive.h"

#include "data/archive_layout.h"
#include "data/printable_text.h"
#include "numerics/fnv1a.h"
#include "platform/files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace qm {

namespace {

// Low byte first: the bytes 0x34 0x12 give 0x1234.
uint16_t read16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// Names with a separator or ".." cannot be files of the data folder itself.
bool canBeLooseFile(const char* name)
{
    return name[0] != '\0' && std::strchr(name, '/') == nullptr && std::strchr(name, '\\') == nullptr
        && std::strcmp(name, "..") != 0 && std::strcmp(name, ".") != 0;
}

// Both names must end in a zero byte. A name that is the start of a longer one sorts before it,
// because its terminator is the smaller byte.
int compareNames(const char* a, const char* b)
{
    // Unsigned byte comparison up to the first difference or terminator.
    for (size_t i = 0;; ++i) {
        const unsigned char x = static_cast<unsigned char>(a[i]);
        const unsigned char y = static_cast<unsigned char>(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
        if (x == 0)
            return 0;
    }
}

} // namespace

uint64_t indexFingerprint(const Archive& archive)
{
    Fnv1a hash;
    const uint64_t fileSize = archive.image.size();
    if (fileSize < 2)
        return hash.value;
    const uint32_t count = read16(archive.image.data());
    const uint64_t indexBytes = static_cast<uint64_t>(count) * kIndexRecordSize;
    hash.add(archive.image[0]);
    hash.add(archive.image[1]);
    // When the index does not fit, only the two count bytes are hashed; going on would wrap the
    // unsigned subtraction below and start far outside the image.
    if (indexBytes + 2 > fileSize)
        return hash.value;
    for (uint64_t at = fileSize - indexBytes; at < fileSize; ++at)
        hash.add(archive.image[at]);
    return hash.value;
}

void Archive::buildIndex()
{
    index.clear();
    const uint64_t fileSize = image.size();
    if (fileSize < 2)
        return;

    const uint32_t count = read16(image.data());
    const uint64_t indexBytes = static_cast<uint64_t>(count) * kIndexRecordSize;
    if (count == 0)
        return;
    if (indexBytes + 2 > fileSize) {
        std::fprintf(stderr, "Global.BSA: its index of %u entries does not fit the file; no entries loaded\n", count);
        return;
    }

    const uint8_t* record = image.data() + (fileSize - indexBytes);
    // The records hold a size but no offset that is read here: data lies back to back after the
    // two count bytes, so each entry starts where the sizes before it end. Sizes 10 and 5 put the
    // first two entries at 2 and 12, and a third at 17. Skipping a record without adding its size
    // would shift every later entry.
    uint64_t position = 2;
    index.reserve(count);
    for (uint32_t i = 0; i < count; ++i, record += kIndexRecordSize) {
        ArchiveEntry entry {};
        // Only 12 of the 16 bytes are filled, so the zeroed rest terminates even a name that uses
        // all 12; find compares names as terminated strings and relies on this.
        std::memcpy(entry.name, record, 12);
        const uint32_t size = read16(record + 14);
        if (position >= fileSize)
            break;
        entry.offset = static_cast<uint32_t>(position);
        entry.size = size;
        if (position + size > fileSize) {
            // Cutting the size keeps offset + size within the image, so the view handed out by
            // read cannot run past its end.
            entry.size = static_cast<uint32_t>(fileSize - position);
            index.push_back(entry);
            std::fprintf(stderr, "Global.BSA: entry %u (%s) runs past the end of the file; cut there, later entries dropped\n", i,
                         printableName(std::string_view(entry.name, ::strnlen(entry.name, 12))).c_str());
            break;
        }
        index.push_back(entry);
        position += size;
    }
}

int32_t Archive::find(const char* name) const
{
    if (name == nullptr)
        return -1;
    int64_t low = 0;
    // Signed bounds let an empty index start with high at -1, which skips the loop. The search
    // expects names in ascending byte order, as the index is kept in file order and not sorted
    // here.
    int64_t high = static_cast<int64_t>(index.size()) - 1;
    while (high >= low) {
        const int64_t middle = (low + high) / 2;
        const int order = compareNames(name, index[static_cast<size_t>(middle)].name);
        if (order < 0)
            high = middle - 1;
        else if (order > 0)
            low = middle + 1;
        else
            return static_cast<int32_t>(middle);
    }
    // Reached when the spelling differs in case or the index is not in byte order. The first match
    // in file order wins.
    for (size_t i = 0; i < index.size(); ++i) {
        if (equalsIgnoringCase(name, index[i].name))
            return static_cast<int32_t>(i);
    }
    return -1;
}

EntryBytes Archive::read(const std::string& folder, const char* name) const
{
    if (name == nullptr)
        return {};

    // No folder, no loose files: only the archive answers.
    if (!folder.empty() && canBeLooseFile(name)) {
        const std::string path = resolvePath(folder, name);
        uint64_t size = 0;
        if (isRegularFile(path, size)) {
            // A loose file of exactly the limit is still taken. One that is larger, or that cannot
            // be opened, falls through to the archive's entry.
            if (size > kLargestLooseFile) {
                std::fprintf(stderr, "%s: loose file of %llu bytes is larger than %u bytes; using the archive's copy\n",
                             path.c_str(), static_cast<unsigned long long>(size), kLargestLooseFile);
            } else if (FILE* file = std::fopen(path.c_str(), "rb")) {
                std::vector<uint8_t> bytes(static_cast<size_t>(size));
                const size_t got = std::fread(bytes.data(), 1, bytes.size(), file);
                std::fclose(file);
                // A short read keeps only the bytes that arrived. An empty loose file still counts
                // as found, with size 0, and so hides the archive's entry of that name.
                bytes.resize(got);
                return EntryBytes(std::move(bytes));
            }
        }
    }

    const int32_t entry = find(name);
    if (entry < 0)
        return {};
    return EntryBytes(entryData(entry), index[static_cast<size_t>(entry)].size);
}

Outcome readArchive(const std::string& folder, Archive& archive)
{
    // Cleared before anything can fail, so every failure return leaves the archive empty. Views
    // handed out from its former image end here.
    archive = Archive {};
    const std::string path = resolvePath(folder, "Global.BSA");
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return Outcome::failure("cannot open '" + printablePath(path) + "': " + std::strerror(errno));
    std::vector<uint8_t> image;
    bool ok = std::fseek(file, 0, SEEK_END) == 0;
    const long length = ok ? std::ftell(file) : -1;
    // Also turns away a failed ftell, which gives -1. A length of 0 passes, and the layout check
    // below then refuses it with its own reason.
    ok = ok && length >= 0 && length < 0x7FFFFFFF && std::fseek(file, 0, SEEK_SET) == 0;
    if (ok) {
        image.resize(static_cast<size_t>(length));
        ok = std::fread(image.data(), 1, image.size(), file) == image.size();
    }
    std::fclose(file);
    if (!ok)
        return Outcome::failure("cannot read '" + printablePath(path) + "'");
    // A file whose index cannot be placed in it is no archive: nothing of it is
    // taken, and the reason goes to whoever reports the missing data.
    if (Outcome layout = checkArchiveLayout(image); !layout)
        return layout;

    archive.image = std::move(image);
    archive.buildIndex();
    return Outcome::success();
}

} // namespace qm
