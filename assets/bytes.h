#pragma once
// Bounded little-endian reads over the bytes of one file or archive entry.
// Every read beyond the end yields 0, so a damaged header or stream can never
// make a decoder look outside its input.

#include "data/archive.h"

#include <cstddef>
#include <cstdint>

namespace qm {

struct ByteView {
    const uint8_t* data = nullptr;
    size_t size = 0;

    uint8_t u8(size_t at) const { return at < size ? data[at] : 0; }
    uint16_t u16(size_t at) const { return static_cast<uint16_t>(u8(at) | (u8(at + 1) << 8)); }
    // True when the `count` bytes from `at` on all lie inside.
    bool holds(size_t at, size_t count) const { return at <= size && count <= size - at; }
    // The bytes from `at` to the end (empty when `at` lies beyond it).
    ByteView from(size_t at) const { return at < size ? ByteView { data + at, size - at } : ByteView {}; }
};

// The bytes of `archive`'s entry `entry`; empty for a number outside the index.
inline ByteView entryBytes(const Archive& archive, int32_t entry)
{
    if (entry < 0 || static_cast<size_t>(entry) >= archive.index.size())
        return {};
    const ArchiveEntry& e = archive.index[static_cast<size_t>(entry)];
    return ByteView { archive.image.data() + e.offset, e.size };
}

// The bytes a data-file read gave (none when nothing was found).
inline ByteView bytesOf(const EntryBytes& entry) { return ByteView { entry.data(), entry.size() }; }

} // namespace qm
