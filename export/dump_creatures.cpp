/*
 * Exports the archive's ".CFA" entries as animations below "Creatures". The loop hands each
 * matching entry with a usable name to writeCfaAnimation, which feeds the decoded frames to a file
 * sink, and it ends early once the output has stopped.
 */
#include "assets/bytes.h"
#include "assets/cfa.h"
#include "data/archive.h"
#include "data/printable_text.h"
#include "export/dump_entries.h"
#include "export/dumps.h"
#include "export/dump_pictures.h"
#include "export/entry_writers.h"
#include "export/frames_file_sink.h"
#include "export/output_folder.h"

#include <cstdio>

namespace qm {

void writeCfaAnimation(const DataSet& data, const ArchiveEntry& entry, EntryOutput& out)
{
    FramesFileSink picture { out, entryBaseName(entry) };
    if (!walkCreatureFrames(data, entry, picture)) {
        // The walk returns only true or false, so the header is read again to put the frame size
        // in the note. The dump then goes on with the next entry.
        const AnimationSize size = readCfaHeader(ByteView { data.archive.image.data() + entry.offset, entry.size });
        std::string what;
        appendFormatted(what, "\"%s\": %ux%u frames do not fit the frame buffer", printableName(entryBaseName(entry)).c_str(),
                        size.width, size.height);
        out.passed.note(what);
        return;
    }
    picture.finish();
}

DumpTally dumpCreatures(const DataSet& data, const OutputFolder& output)
{
    makeOutputFolder(output, "Creatures");
    EntryOutput out { output, "Creatures", PictureFormat::AsDumped, "Creatures" };
    for (uint32_t i = 0; i < data.archive.count() && !out.stopped(); ++i) {
        const ArchiveEntry& entry = data.archive.index[i];
        if (hasExtension(entry, ".CFA") && isUsableEntryName(entry, "Creatures"))
            writeCfaAnimation(data, entry, out);
    }
    return out.tally;
}

} // namespace qm
