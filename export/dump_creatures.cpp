#include "assets/bytes.h"
#include "assets/cfa.h"
#include "data/archive.h"
#include "data/printable_text.h"
#include "export/dump_entries.h"
#include "export/dump_gif_sink.h"
#include "export/dump_pictures.h"
#include "export/dumps.h"
#include "export/output_folder.h"

#include <cstdio>

namespace qm {

DumpTally dumpCreatures(const DataSet& data, const OutputFolder& output)
{
    makeOutputFolder(output, "Creatures");
    DumpTally tally;
    for (uint32_t i = 0; i < data.archive.count() && !tally.stopped(); ++i) {
        const ArchiveEntry& entry = data.archive.index[i];
        if (!hasExtension(entry, ".CFA") || !isUsableEntryName(entry, "Creatures"))
            continue;
        DumpGifSink gif(dumpPath(output, "Creatures", entryBaseName(entry) + ".gif"));
        if (Outcome walked = walkCreatureFrames(data, static_cast<int32_t>(i), gif); !walked) {
            const AnimationSize size = readCfaHeader(entryBytes(data.archive, static_cast<int32_t>(i)));
            std::fprintf(stderr, "quellmar: Creatures: skipping \"%s\": %ux%u frames do not fit the frame buffer\n",
                         printableName(entryBaseName(entry)).c_str(), size.width, size.height);
            continue;
        }
        if (!tally.add(gif.finish()))
            break;
    }
    return tally;
}

} // namespace qm
