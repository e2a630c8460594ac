#include "data/archive.h"
#include "export/dump_entries.h"
#include "export/dump_pictures.h"
#include "export/dumps.h"
#include "export/output_folder.h"
#include "writers/whole_file.h"

namespace qm {

DumpTally dumpInfoRecords(const DataSet& data, const OutputFolder& output)
{
    makeOutputFolder(output, "Info");
    DumpTally tally;
    for (uint32_t i = 0; i < data.archive.count() && !tally.stopped(); ++i) {
        const ArchiveEntry& entry = data.archive.index[i];
        if (!hasExtension(entry, ".INF") || !isUsableEntryName(entry, "Info"))
            continue;
        tally.add(writeWholeFile(dumpPath(output, "Info", entryBaseName(entry) + ".txt"), infoDumpText(data, entry)));
    }
    return tally;
}

} // namespace qm
