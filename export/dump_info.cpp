#include "assets/inf.h"
#include "data/archive.h"
#include "export/dump_entries.h"
#include "export/dumps.h"
#include "export/output_folder.h"
#include "writers/whole_file.h"

#include <string_view>
#include <vector>

namespace qm {

DumpTally dumpInfoRecords(const DataSet& data, const OutputFolder& output)
{
    makeOutputFolder(output, "Info");
    DumpTally tally;
    for (uint32_t i = 0; i < data.archive.count() && !tally.stopped(); ++i) {
        const ArchiveEntry& entry = data.archive.index[i];
        if (!hasExtension(entry, ".INF") || !isUsableEntryName(entry, "Info"))
            continue;
        // The archive's own copy, descrambled from its first byte on.
        const uint8_t* bytes = data.archive.image.data() + entry.offset;
        std::vector<uint8_t> text(bytes, bytes + entry.size);
        descrambleInf(text.data(), text.size());
        tally.add(writeWholeFile(dumpPath(output, "Info", entryBaseName(entry) + ".txt"),
                                 std::string_view(reinterpret_cast<const char*>(text.data()), text.size())));
    }
    return tally;
}

} // namespace qm
