/*
 * Checks that the entry count, the data sizes and the index fit together within the file's length.
 * One public check takes a whole image, the other reads just the first two bytes and the tail from
 * disk; both pass length, count and records to checkLayout, so the same rules decide. Where the
 * index does not fit they pass null records, which checkLayout turns away before reading them.
 */
#include "data/archive_layout.h"

#include "data/printable_text.h"
#include "platform/files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace qm {

namespace {

// Larger files are refused when the archive is read into memory.
constexpr uint64_t kLargestArchive = 0x7FFFFFFE;

uint16_t read16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// `count` comes from the file's first two bytes; `records` are its last
// count x 18 bytes, read only when they fit.
Outcome checkLayout(uint64_t fileSize, uint32_t count, const uint8_t* records)
{
    if (fileSize < 2)
        return Outcome::failure(fileSize == 0 ? "it is empty" : "it is 1 byte long, too short for an archive");
    const uint64_t indexBytes = uint64_t { count } * kIndexRecordSize;
    // Must come before the loop, since records is null in this case.
    if (indexBytes + 2 > fileSize)
        return Outcome::failure("its index of " + std::to_string(count) + " entries does not fit the file");
    uint64_t dataBytes = 0;
    for (uint32_t i = 0; i < count; ++i)
        dataBytes += read16(records + uint64_t { i } * kIndexRecordSize + 14);
    // Room left over between data and index is accepted. Two entries of 10 and 5 bytes need at
    // least 2 + 15 + 36 = 53 bytes.
    if (2 + dataBytes + indexBytes > fileSize)
        return Outcome::failure("its index of " + std::to_string(count) + " entries needs " + std::to_string(dataBytes)
                                + " bytes of data, more than the file holds");
    return Outcome::success();
}

} // namespace

Outcome checkArchiveLayout(const std::vector<uint8_t>& image)
{
    const uint64_t size = image.size();
    // A file too short for a count is treated as having none, and checkLayout then reports its
    // length.
    const uint32_t count = size >= 2 ? read16(image.data()) : 0;
    const uint64_t indexBytes = uint64_t { count } * kIndexRecordSize;
    return checkLayout(size, count, indexBytes + 2 <= size ? image.data() + (size - indexBytes) : nullptr);
}

Outcome checkArchiveFile(const std::string& folder)
{
    const std::string path = resolvePath(withTrailingSeparator(folder), "Global.BSA");
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return Outcome::failure("cannot open '" + printablePath(path) + "': " + std::strerror(errno));
    bool ok = std::fseek(file, 0, SEEK_END) == 0;
    const long length = ok ? std::ftell(file) : -1;
    ok = ok && length >= 0 && static_cast<uint64_t>(length) <= kLargestArchive;
    const uint64_t size = ok ? static_cast<uint64_t>(length) : 0;
    uint8_t head[2] {};
    // A file under two bytes skips this read and stays ok, so the caller hears that it is empty or
    // too short rather than unreadable.
    ok = ok && (size < 2 || (std::fseek(file, 0, SEEK_SET) == 0 && std::fread(head, 1, 2, file) == 2));
    const uint32_t count = size >= 2 ? read16(head) : 0;
    const uint64_t indexBytes = uint64_t { count } * kIndexRecordSize;
    std::vector<uint8_t> records;
    // An index that does not fit is not a read failure: records stays empty and checkLayout gives
    // the reason. The buffer is at most 65535 x 18 = 1179630 bytes, however large the archive.
    if (ok && size >= 2 && indexBytes + 2 <= size) {
        records.resize(static_cast<size_t>(indexBytes));
        ok = std::fseek(file, static_cast<long>(size - indexBytes), SEEK_SET) == 0
            && std::fread(records.data(), 1, records.size(), file) == records.size();
    }
    std::fclose(file);
    if (!ok)
        return Outcome::failure("cannot read '" + printablePath(path) + "'");
    // Records are also empty for a count of 0, where null is fine because the loop never runs.
    return checkLayout(size, count, records.empty() ? nullptr : records.data());
}

} // namespace qm
