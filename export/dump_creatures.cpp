#include "assets/cfa.h"
#include "data/archive.h"
#include "data/palette.h"
#include "data/printable_text.h"
#include "export/dump_entries.h"
#include "export/dumps.h"
#include "writers/gif_picture.h"
#include "export/output_folder.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace qm {

namespace {

// One buffer holds every frame of the command; a creature larger than it is
// skipped rather than written past its end.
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

DumpTally dumpCreatures(const DataSet& data, const OutputFolder& output)
{
    std::vector<uint8_t> frame(kCreatureFrameBytes);
    makeOutputFolder(output, "Creatures");
    DumpTally tally;
    for (uint32_t i = 0; i < data.archive.count() && !tally.stopped(); ++i) {
        const ArchiveEntry& entry = data.archive.index[i];
        if (!hasExtension(entry, ".CFA") || !isUsableEntryName(entry, "Creatures"))
            continue;
        const ByteView file = entryBytes(data.archive, static_cast<int32_t>(i));
        const AnimationSize size = readCfaHeader(file);
        const uint64_t pixelCount = static_cast<uint64_t>(size.width) * size.height;
        if (pixelCount > kCreatureFrameBytes) {
            std::fprintf(stderr, "quellmar: Creatures: skipping \"%s\": %ux%u frames do not fit the frame buffer\n",
                         printableName(entryBaseName(entry)).c_str(), size.width, size.height);
            continue;
        }

        PaletteRgb palette = data.palettes.mainRgb;
        applyGhostGreys(entry, palette);
        GifFile gif;
        const std::string path = dumpPath(output, "Creatures", entryBaseName(entry) + ".gif");
        if (Outcome opened = beginDumpGif(gif, path, size.width, size.height, palette.data(), true); !opened) {
            tally.add(std::move(opened));
            break;
        }
        for (uint32_t f = 0; f < size.frameCount; ++f) {
            decodeCfaFrame(file, size.width, size.height, f, frame.data(), frame.size());
            writeDumpFrame(gif, size.width, size.height, frame.data(), palette.data());
        }
        tally.add(finishDumpGif(gif, path));
    }
    return tally;
}

} // namespace qm
