/*
 * Writes a chunk listing of each usable ".MIF" entry to "Maps". The index supplies the names,
 * while the bytes may come from a loose file.
 */
#include "data/archive.h"
#include "export/dump_entries.h"
#include "export/dump_pictures.h"
#include "export/dumps.h"
#include "export/entry_writers.h"
#include "export/output_folder.h"
#include "writers/whole_file.h"

namespace qm {

void writeMapText(const DataSet& data, const ArchiveEntry& entry, EntryOutput& out)
{
    // A loose file of that name comes first.
    const EntryBytes map = data.read(entry.name);
    // A map cut short still gets its file: mapListing ends with a note about the missing bytes
    // instead of failing, and no bytes at all give an empty listing.
    out.add(writeWholeFile(out.path(entryBaseName(entry) + ".txt"), mapListing(map.data(), map.size())));
}

DumpTally dumpMaps(const DataSet& data, const OutputFolder& output)
{
    makeOutputFolder(output, "Maps");
    EntryOutput out { output, "Maps", PictureFormat::AsDumped, "Maps" };
    for (uint32_t i = 0; i < data.archive.count() && !out.stopped(); ++i) {
        const ArchiveEntry& entry = data.archive.index[i];
        if (hasExtension(entry, ".MIF") && isUsableEntryName(entry, "Maps"))
            writeMapText(data, entry, out);
    }
    return out.tally;
}

} // namespace qm
