#include "assets/cfa.h"
#include "data/archive.h"
#include "data/palette.h"
#include "data/printable_text.h"
#include "export/dump_entries.h"
#include "export/dumps.h"
#include "export/entry_writers.h"
#include "export/output_folder.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace qm {

namespace {

// The largest frame a creature may have; a larger one is skipped.
constexpr size_t kCreatureFrameBytes = 4096000;

// Ghosts and wraiths are drawn translucent in the game; in the dump their
// first 14 colours become a grey ramp from 130 down to black.
void applyGhostGreys(const ArchiveEntry& entry, PaletteRgb& palette)
{
    if (std::strncmp(entry.name, "GHOST", 5) != 0 && std::strncmp(entry.name, "WRAITH", 6) != 0)
        return;
    for (int k = 0; k <= 13; ++k) {
        const uint8_t grey = static_cast<uint8_t>(130 - 10 * k);
        palette[static_cast<size_t>(3 * k)] = grey;
        palette[static_cast<size_t>(3 * k + 1)] = grey;
        palette[static_cast<size_t>(3 * k + 2)] = grey;
    }
}

} // namespace

void writeCfaAnimation(const DataSet& data, const ArchiveEntry& entry, EntryOutput& out)
{
    const ByteView file { data.archive.image.data() + entry.offset, entry.size };
    const AnimationSize size = readCfaHeader(file);
    const uint64_t pixelCount = static_cast<uint64_t>(size.width) * size.height;
    if (pixelCount > kCreatureFrameBytes) {
        std::string what;
        appendFormatted(what, "\"%s\": %ux%u frames do not fit the frame buffer", printableName(entryBaseName(entry)).c_str(),
                        size.width, size.height);
        out.passed.note(what);
        return;
    }
    // Each frame is cleared before it is decoded, so one of the creature's
    // own size gives what the larger buffer gave.
    std::vector<uint8_t> frame(std::max<size_t>(static_cast<size_t>(pixelCount), 1));

    PaletteRgb palette = data.palettes.mainRgb;
    applyGhostGreys(entry, palette);
    FramesFile picture { out, entryBaseName(entry), true };
    if (!picture.begin(size.width, size.height, palette.data()))
        return;
    for (uint32_t f = 0; f < size.frameCount; ++f) {
        decodeCfaFrame(file, size.width, size.height, f, frame.data(), frame.size());
        picture.add(frame.data());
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
