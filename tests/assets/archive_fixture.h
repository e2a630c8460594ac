#pragma once
// Hand-built archives for decoder tests: in memory (no data folder, no loose
// files) or as "Global.BSA" of a real data folder.

#include "assets/bitmap.h"
#include "assets/bytes.h"
#include "data/data_set.h"
#include "tests/support/test_support.h"
#include "tools/demodata/writers.h"

#include <string>
#include <utility>
#include <vector>

namespace qm::test {

using demo::Bytes;

// A data set of only an archive of these entries, in the given order (sorted
// by name unless `sorted` is false): no folder, so no loose files.
inline DataSet archiveData(const std::vector<std::pair<std::string, Bytes>>& entries, bool sorted = true)
{
    demo::ArchiveBuilder builder;
    for (const auto& [name, bytes] : entries)
        builder.add(name, bytes);
    if (sorted)
        builder.sortByName();
    DataSet data;
    data.archive.image = builder.build();
    data.archive.buildIndex();
    return data;
}

inline DataSet archiveData(const std::string& name, const Bytes& bytes) { return archiveData({ { name, bytes } }); }

// The archive's bytes of the entry `name`; none when it is not there.
inline ByteView entryNamed(const DataSet& data, const char* name) { return entryBytes(data.archive, data.find(name)); }

// Writes the archive into `folder` and loads the data set from there, so
// loose files in the folder take part.
inline DataSet loadArchiveFrom(const TempFolder& folder, const std::vector<std::pair<std::string, Bytes>>& entries)
{
    demo::ArchiveBuilder builder;
    for (const auto& [name, bytes] : entries)
        builder.add(name, bytes);
    builder.sortByName();
    builder.writeTo(folder.file("Global.BSA"));
    return loadDataSet(folder.path());
}

// A byte pattern that differs from its neighbours, for pixel fixtures.
inline Bytes pattern(size_t count, uint32_t seed, uint32_t modulo = 256)
{
    Bytes bytes(count);
    uint32_t state = seed * 2654435761u + 12345u;
    for (uint8_t& b : bytes) {
        state = state * 1664525u + 1013904223u;
        b = static_cast<uint8_t>((state >> 16) % modulo);
    }
    return bytes;
}

// The bitmap's width x height pixels, without the edge column and row.
inline Bytes visiblePixels(const Bitmap& bitmap)
{
    Bytes pixels;
    for (uint32_t y = 0; y < bitmap.height; ++y)
        pixels.insert(pixels.end(), bitmap.row(y), bitmap.row(y) + bitmap.width);
    return pixels;
}

} // namespace qm::test
