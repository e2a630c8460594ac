#include "assets/inf.h"
#include "data/archive.h"
#include "export/dump_entries.h"
#include "export/dumps.h"
#include "export/output_folder.h"

#include <cstdio>
#include <vector>

namespace qm {

uint32_t dumpInfoRecords()
{
    makeOutputFolder("Info");
    uint32_t written = 0;
    for (uint32_t i = 0; i < archiveCount; ++i) {
        const ArchiveEntry& entry = archiveIndex[i];
        if (!hasExtension(entry, ".INF") || !isUsableEntryName(entry, "Info"))
            continue;
        // The archive's own copy, descrambled from its first byte on.
        const uint8_t* data = archiveImage.data() + entry.offset;
        std::vector<uint8_t> text(data, data + entry.size);
        descrambleInf(text.data(), text.size());
        FILE* file = std::fopen(dumpPath("Info", entryBaseName(entry) + ".txt").c_str(), "wb");
        if (file == nullptr)
            continue;
        if (!text.empty())
            (void)std::fwrite(text.data(), 1, text.size(), file);
        std::fclose(file);
        ++written;
    }
    return written;
}

} // namespace qm
