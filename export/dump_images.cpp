/*
 * Turns still ".IMG" entries and the two light tables into picture files in "Images". The walk in
 * dumpImages filters the archive index and hands each remaining entry to writeImgPicture, which
 * decodes it and writes it through the shared EntryOutput. The light tables are written directly
 * as GIFs once the walk is over, but are added to the same tally, so one result covers both.
 */
#include "assets/image.h"
#include "data/archive.h"
#include "export/dump_entries.h"
#include "export/dump_pictures.h"
#include "export/dumps.h"
#include "export/entry_writers.h"
#include "data/printable_text.h"
#include "writers/gif_file.h"
#include "writers/gif_picture.h"
#include "export/output_folder.h"

#include <string>

namespace qm {

// Compressed pictures are passed over.
void writeImgPicture(const DataSet& data, const ArchiveEntry& entry, EntryOutput& out)
{
    const OutcomeOf<IndexedFrames> picture = imageDumpPicture(data, entry);
    if (!picture) {
        out.passed.note("\"" + printableName(entryBaseName(entry)).append("\": it is a compressed picture, which is not written as one"),
                        true);
        return;
    }
    FramesFile file { out, entryBaseName(entry), false };
    if (!file.begin(picture->width, picture->height, picture->palette.data()))
        return;
    // A picture that decoded holds exactly one frame, so index 0 is there once the check above has
    // passed.
    file.add(picture->frames[0].data());
    file.finish();
}

// The size must be a whole number of tiles: a bare 64 x 64 tile is 4,096 bytes and passes, while
// the same picture behind a 12-byte header is 4,108 bytes, leaves 12 over and is not a texture. A
// size of 0 passes too.
bool isTextureEntry(const ArchiveEntry& entry)
{
    return (hasExtension(entry, ".IMG") || hasExtension(entry, ".SET")) && entry.size % kTileBytes == 0;
}

namespace {

// A light table's file as a picture, "Images/<baseName>.gif".
Outcome writeLightTablePicture(const DataSet& data, const OutputFolder& output, const char* baseName)
{
    const IndexedFrames picture = lightTableDumpPicture(data, baseName);
    GifFile gif;
    const std::string path = output.path("Images/" + std::string(baseName) + ".gif");
    // A file that did not open is reported at once, before any frame is written to it.
    if (Outcome opened = beginDumpGif(gif, path, picture.width, picture.height, picture.palette.data(), false); !opened)
        return opened;
    writeDumpFrame(gif, picture.width, picture.height, picture.frames[0].data(), picture.palette.data());
    return finishDumpGif(gif, path);
}

} // namespace

DumpTally dumpImages(const DataSet& data, const OutputFolder& output)
{
    makeOutputFolder(output, "Images");
    EntryOutput out { output, "Images", PictureFormat::AsDumped, "Images" };
    for (uint32_t i = 0; i < data.archive.count() && !out.stopped(); ++i) {
        const ArchiveEntry& entry = data.archive.index[i];
        // Entries of whole 4,096-byte tiles are textures, dumped on the sheets.
        if (!hasExtension(entry, ".IMG") || isTextureEntry(entry) || !isUsableEntryName(entry, "Images"))
            continue;
        writeImgPicture(data, entry, out);
    }
    DumpTally& tally = out.tally;

    // The two light tables as pictures, into the same folder.
    for (const char* table : { "FOG", "NORMAL" }) {
        // Checked before each table, so a failure in the walk skips both, and a failure on "FOG"
        // skips "NORMAL".
        if (!tally.stopped())
            tally.add(writeLightTablePicture(data, output, table));
    }
    return tally;
}

} // namespace qm
