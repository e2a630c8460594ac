#include "assets/inf.h"
#include "data/archive.h"
#include "export/dump_entries.h"
#include "export/dumps.h"
#include "export/entry_writers.h"
#include "export/output_folder.h"
#include "writers/whole_file.h"

#include <string_view>
#include <vector>

namespace qm {

void writeInfText(const DataSet& data, const ArchiveEntry& entry, EntryOutput& out)
{
    // The archive's own copy, descrambled from its first byte on.
    const uint8_t* bytes = data.archive.image.data() + entry.offset;
    std::vector<uint8_t> text(bytes, bytes + entry.size);
    descrambleInf(text.data(), text.size());
    out.add(writeWholeFile(out.path(entryBaseName(entry) + ".txt"),
                           std::string_view(reinterpret_cast<const char*>(text.data()), text.size())));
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
