// The archive index built from any file, and lookups of every name in it.
#include "fuzz/fuzz_support.h"

#include <cctype>

using namespace qm;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    loadedArchive.image.assign(data, data + size);
    loadedArchive.buildIndex();
    fuzz::check(loadedArchive.count() == loadedArchive.index.size());

    uint32_t sum = 0;
    for (uint32_t i = 0; i < loadedArchive.count(); ++i) {
        const ArchiveEntry& entry = loadedArchive.index[i];
        fuzz::check(uint64_t { entry.offset } + entry.size <= loadedArchive.image.size());
        fuzz::check(entry.name[12] == 0);

        const int32_t found = findEntry(entry.name);
        fuzz::check(found >= 0 && static_cast<uint32_t>(found) < loadedArchive.count());
        const EntryBytes read = readEntry(entry.name);
        fuzz::check(read.found());
        if (read.size() > 0)
            sum += read.data()[0] + read.data()[read.size() - 1];

        char lower[16] {};
        for (int c = 0; c < 12; ++c)
            lower[c] = static_cast<char>(std::tolower(static_cast<unsigned char>(entry.name[c])));
        fuzz::check(findEntry(lower) >= 0);
    }
    // A name made of the input's first bytes.
    char name[16] {};
    std::memcpy(name, data, std::min<size_t>(size, 15));
    if (const EntryBytes read = readEntry(name); read.size() > 0)
        sum += read.data()[read.size() - 1];
    return static_cast<int>(sum & 0);
}
