/*
 * Lists the archive's entries in index order as one text, built in memory and written in a single
 * step, so the tally ends with either one file or one failure.
 */
#include "data/archive.h"
#include "export/dump_entries.h"
#include "export/dumps.h"
#include "export/output_folder.h"
#include "writers/whole_file.h"

#include <string>

namespace qm {

DumpTally dumpArchiveIndex(const DataSet& data, const OutputFolder& output)
{
    // Lines end in CR LF, as the listing has always been written.
    std::string text = "       Offset   Size   File Name\r\n"
                       "      -------- ------ -----------\r\n";
    for (uint32_t i = 0; i < data.archive.count(); ++i) {
        const ArchiveEntry& entry = data.archive.index[i];
        // Entry 3 at offset 0x1A2B with size 0x10C0 begins "   3: 0x001A2B 0x10C0"; larger numbers
        // widen their column and are not cut.
        appendFormatted(text, "%4d: 0x%06X 0x%04X %s\r\n", static_cast<int>(i), entry.offset, entry.size, entry.name);
    }
    DumpTally tally;
    tally.add(writeWholeFile(output.path("GlobalIndex.txt"), text));
    return tally;
}

} // namespace qm
