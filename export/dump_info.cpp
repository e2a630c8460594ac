/*
 * Writes each usable ".INF" entry as descrambled text in "Info". The walk stops as soon as the
 * shared EntryOutput reports that it has stopped.
 */
#include "data/archive.h"
#include "export/dump_entries.h"
#include "export/dump_pictures.h"
#include "export/dumps.h"
#include "export/entry_writers.h"
#include "export/output_folder.h"
#include "writers/whole_file.h"

namespace qm {

void writeInfText(const DataSet& data, const ArchiveEntry& entry, EntryOutput& out)
{
    // The text comes from the archive's copy even when a loose file of that name exists, unlike
    // the Maps dump.
    out.add(writeWholeFile(out.path(entryBaseName(entry) + ".txt"), infoDumpText(data, entry)));
}

DumpTally dumpInfoRecords(const DataSet& data, const OutputFolder& output)
{
    makeOutputFolder(output, "Info");
    EntryOutput out { output, "Info", PictureFormat::AsDumped, "Info" };
    for (uint32_t i = 0; i < data.archive.count() && !out.stopped(); ++i) {
        const ArchiveEntry& entry = data.archive.index[i];
        if (hasExtension(entry, ".INF") && isUsableEntryName(entry, "Info"))
            writeInfText(data, entry, out);
    }
    return out.tally;
}

} // namespace qm
