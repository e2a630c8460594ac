/*
 * Writes the samples of each usable ".VOC" entry to "Sounds" as a WAV file. An entry without a
 * sound block is noted as passed over, and the walk goes on to the next one.
 */
#include "data/archive.h"
#include "data/printable_text.h"
#include "export/dump_entries.h"
#include "export/dumps.h"
#include "export/entry_writers.h"
#include "export/output_folder.h"
#include "writers/wav_writer.h"
#include "sound/voc.h"

#include <string>

namespace qm {

void writeVocSound(const DataSet& data, const ArchiveEntry& entry, EntryOutput& out)
{
    // The samples as the file holds them: no resampling, no silence added.
    const VocSound sound = readVoc(data.archive, entry.name);
    if (sound.rate == 0) {
        // A WAV of 0 Hz opens nowhere.
        out.passed.note("\"" + printableName(entryBaseName(entry)).append("\": it holds no sound block"));
        return;
    }
    // The rate is the one read from the sound itself, so it can differ from file to file; the last
    // argument is the 8 bits of each sample.
    out.add(writeWav(out.path(entryBaseName(entry) + ".wav").c_str(), sound.samples.data(),
                     static_cast<uint32_t>(sound.samples.size()), sound.rate, 8));
}

DumpTally dumpSounds(const DataSet& data, const OutputFolder& output)
{
    makeOutputFolder(output, "Sounds");
    EntryOutput out { output, "Sounds", PictureFormat::AsDumped, "Sounds" };
    for (uint32_t i = 0; i < data.archive.count() && !out.stopped(); ++i) {
        const ArchiveEntry& entry = data.archive.index[i];
        // The name is tested last, so only entries with the right extension are put to that check.
        if (hasExtension(entry, ".VOC") && isUsableEntryName(entry, "Sounds"))
            writeVocSound(data, entry, out);
    }
    return out.tally;
}

} // namespace qm
