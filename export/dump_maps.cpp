#include "data/archive.h"
#include "export/dump_entries.h"
#include "export/dump_pictures.h"
#include "export/dumps.h"
#include "export/output_folder.h"
#include "writers/whole_file.h"

namespace qm {

DumpTally dumpMaps(const DataSet& data, const OutputFolder& output)
{
    makeOutputFolder(output, "Maps");
    DumpTally tally;
    for (uint32_t i = 0; i < data.archive.count() && !tally.stopped(); ++i) {
        const ArchiveEntry& entry = data.archive.index[i];
        if (!hasExtension(entry, ".MIF") || !isUsableEntryName(entry, "Maps"))
            continue;
        // A loose file of that name comes first.
        const EntryBytes map = data.read(entry.name);
        tally.add(writeWholeFile(dumpPath(output, "Maps", entryBaseName(entry) + ".txt"), mapListing(map.data(), map.size())));
    }
    return tally;
}

} // namespace qm
