#include "data/archive.h"
#include "data/printable_text.h"
#include "export/dump_entries.h"
#include "export/dumps.h"
#include "export/output_folder.h"
#include "writers/wav_writer.h"
#include "sound/voc.h"

#include <cstdio>

namespace qm {

DumpTally dumpSounds(const DataSet& data, const OutputFolder& output)
{
    makeOutputFolder(output, "Sounds");
    DumpTally tally;
    for (uint32_t i = 0; i < data.archive.count() && !tally.stopped(); ++i) {
        const ArchiveEntry& entry = data.archive.index[i];
        if (!hasExtension(entry, ".VOC") || !isUsableEntryName(entry, "Sounds"))
            continue;
        // The samples as the file holds them: no resampling, no silence added.
        const VocSound sound = readVoc(data.archive, entry.name);
        if (sound.rate == 0) {
            // A WAV of 0 Hz opens nowhere.
            std::fprintf(stderr, "quellmar: Sounds: skipping \"%s\": it holds no sound block\n", printableName(entryBaseName(entry)).c_str());
            continue;
        }
        tally.add(writeWav(dumpPath(output, "Sounds", entryBaseName(entry) + ".wav").c_str(), sound.samples.data(),
                           static_cast<uint32_t>(sound.samples.size()), sound.rate, 8));
    }
    return tally;
}

} // namespace qm
