#pragma once
// Helpers of the fuzz targets: the input becomes an archive entry in memory
// (no data folder, so no loose file can take part), or a file of the data
// folder for the loaders that read loose files.

#include "assets/bitmap.h"
#include "data/data_set.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace qm::fuzz {

// Damaged inputs make the decoders report on stderr, up to one line per
// frame; a large buffer turns thousands of write calls per run into a few.
inline const bool stderrFullyBuffered = std::setvbuf(stderr, nullptr, _IOFBF, 1 << 16) == 0;

// A data set of no folder whose archive holds these entries, in order, that
// all hold the same bytes (at most 65,535 of them, as a 16-bit size field
// allows). Builds the archive file and indexes it as loading a data set would.
inline DataSet useEntries(const std::vector<const char*>& names, const uint8_t* data, size_t size)
{
    if (size > 65535)
        size = 65535;
    DataSet set;
    Archive& archive = set.archive;
    archive.image.push_back(static_cast<uint8_t>(names.size()));
    archive.image.push_back(static_cast<uint8_t>(names.size() >> 8));
    for (size_t i = 0; i < names.size(); ++i)
        archive.image.insert(archive.image.end(), data, data + size);
    for (const char* name : names) {
        uint8_t record[18] {};
        std::memcpy(record, name, std::min<size_t>(12, std::strlen(name)));
        record[14] = static_cast<uint8_t>(size);
        record[15] = static_cast<uint8_t>(size >> 8);
        archive.image.insert(archive.image.end(), record, record + sizeof record);
    }
    archive.buildIndex();
    return set;
}

// A private data folder for the targets that read loose files, removed at
// exit. Prefers memory-backed /dev/shm.
struct ScratchFolder {
    std::string path;
    ScratchFolder()
    {
        path = (access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") + std::string("/quellmar-fuzz-XXXXXX");
        if (mkdtemp(path.data()) == nullptr)
            std::abort();
        path += '/';
    }
    ~ScratchFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

inline const std::string& scratchFolder()
{
    static const ScratchFolder folder;
    return folder.path;
}

inline void writeDataFile(const char* name, const uint8_t* data, size_t size)
{
    FILE* file = std::fopen((scratchFolder() + name).c_str(), "wb");
    if (file == nullptr)
        std::abort();
    if (size > 0)
        std::fwrite(data, 1, size, file);
    std::fclose(file);
}

// Fails the run when a property the decoders promise does not hold.
inline void check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

// Reads the first pixel and the far corner of the edges, so that the
// sanitizers see any bitmap whose size and allocation disagree (reading
// every pixel of the large frames damaged headers ask for would slow the
// runs down without finding more).
inline uint32_t touch(const Bitmap& bitmap)
{
    if (bitmap.empty())
        return 0;
    check(bitmap.stride == static_cast<int32_t>(bitmap.width + 1));
    return bitmap.at(0, 0) + bitmap.at(bitmap.width, bitmap.height) + bitmap.at(bitmap.width / 2, bitmap.height / 2);
}

} // namespace qm::fuzz
