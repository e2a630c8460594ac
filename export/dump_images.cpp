#include "assets/image.h"
#include "data/archive.h"
#include "export/dump_entries.h"
#include "export/dump_pictures.h"
#include "export/dumps.h"
#include "writers/gif_file.h"
#include "writers/gif_picture.h"
#include "export/output_folder.h"

#include <string>

namespace qm {

namespace {

// Writes one IMG picture; compressed ones are passed over.
void dumpImage(const DataSet& data, const OutputFolder& output, const ArchiveEntry& entry, DumpTally& tally)
{
    const OutcomeOf<IndexedFrames> picture = imageDumpPicture(data, entry);
    if (!picture)
        return;
    GifFile gif;
    const std::string path = dumpPath(output, "Images", entryBaseName(entry) + ".gif");
    if (Outcome opened = beginDumpGif(gif, path, picture->width, picture->height, picture->palette.data(), false); !opened) {
        tally.add(std::move(opened));
        return;
    }
    writeDumpFrame(gif, picture->width, picture->height, picture->frames[0].data(), picture->palette.data());
    tally.add(finishDumpGif(gif, path));
}

// A light table's file as a picture, "Images/<baseName>.gif".
Outcome writeLightTablePicture(const DataSet& data, const OutputFolder& output, const char* baseName)
{
    const IndexedFrames picture = lightTableDumpPicture(data, baseName);
    GifFile gif;
    const std::string path = output.path("Images/" + std::string(baseName) + ".gif");
    if (Outcome opened = beginDumpGif(gif, path, picture.width, picture.height, picture.palette.data(), false); !opened)
        return opened;
    writeDumpFrame(gif, picture.width, picture.height, picture.frames[0].data(), picture.palette.data());
    return finishDumpGif(gif, path);
}

} // namespace

DumpTally dumpImages(const DataSet& data, const OutputFolder& output)
{
    makeOutputFolder(output, "Images");
    DumpTally tally;
    for (uint32_t i = 0; i < data.archive.count() && !tally.stopped(); ++i) {
        const ArchiveEntry& entry = data.archive.index[i];
        // Entries of whole 4,096-byte tiles are textures, dumped on the sheets.
        if (!hasExtension(entry, ".IMG") || entry.size % kTileBytes == 0 || !isUsableEntryName(entry, "Images"))
            continue;
        dumpImage(data, output, entry, tally);
    }

    // The two light tables as pictures, into the same folder.
    for (const char* table : { "FOG", "NORMAL" }) {
        if (!tally.stopped())
            tally.add(writeLightTablePicture(data, output, table));
    }
    return tally;
}

} // namespace qm
