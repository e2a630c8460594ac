#include "data/archive.h"
#include "export/dumps.h"
#include "export/output_folder.h"

#include <cstdio>

namespace qm {

uint32_t dumpArchiveIndex()
{
    FILE* file = std::fopen(outputPath("GlobalIndex.txt").c_str(), "wb");
    if (file == nullptr)
        return 0;
    // Lines end in CR LF, as the listing has always been written.
    std::fputs("       Offset   Size   File Name\r\n", file);
    std::fputs("      -------- ------ -----------\r\n", file);
    for (uint32_t i = 0; i < archiveCount; ++i) {
        const ArchiveEntry& entry = archiveIndex[i];
        std::fprintf(file, "%4d: 0x%06X 0x%04X %s\r\n", static_cast<int>(i), entry.offset, entry.size, entry.name);
    }
    std::fclose(file);
    return 1;
}

} // namespace qm
