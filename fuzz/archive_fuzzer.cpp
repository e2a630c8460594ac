// The archive index built from any file, and lookups of every name in it.
#include "fuzz/fuzz_support.h"

#include <cctype>

using namespace qm;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    DataSet set; // no folder: only the archive answers
    Archive& archive = set.archive;
    archive.image.assign(data, data + size);
    archive.buildIndex();
    fuzz::check(archive.count() == archive.index.size());

    uint32_t sum = 0;
    for (uint32_t i = 0; i < archive.count(); ++i) {
        const ArchiveEntry& entry = archive.index[i];
        fuzz::check(uint64_t { entry.offset } + entry.size <= archive.image.size());
        fuzz::check(entry.name[12] == 0);

        const int32_t found = set.find(entry.name);
        fuzz::check(found >= 0 && static_cast<uint32_t>(found) < archive.count());
        const EntryBytes read = set.read(entry.name);
        fuzz::check(read.found());
        if (read.size() > 0)
            sum += read.data()[0] + read.data()[read.size() - 1];

        char lower[16] {};
        for (int c = 0; c < 12; ++c)
            lower[c] = static_cast<char>(std::tolower(static_cast<unsigned char>(entry.name[c])));
        fuzz::check(set.find(lower) >= 0);
    }
    // A name made of the input's first bytes.
    char name[16] {};
    std::memcpy(name, data, std::min<size_t>(size, 15));
    if (const EntryBytes read = set.read(name); read.size() > 0)
        sum += read.data()[read.size() - 1];
    return static_cast<int>(sum & 0);
}
