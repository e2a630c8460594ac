#include "assets/bytes.h"
#include "assets/image.h"
#include "data/archive.h"
#include "data/light_table.h"
#include "data/palette.h"
#include "export/dump_entries.h"
#include "export/dumps.h"
#include "export/entry_writers.h"
#include "data/printable_text.h"
#include "writers/gif_file.h"
#include "writers/gif_picture.h"
#include "export/output_folder.h"

#include <cstring>
#include <string>
#include <vector>

namespace qm {

namespace {

constexpr size_t kImgHeaderSize = 12;
constexpr uint16_t kImgPixelPrefix = 0x0008; // two bytes precede the pixels
constexpr uint16_t kImgOwnPalette = 0x0100;  // 768 palette bytes end the file

} // namespace

// Compressed pictures are passed over.
void writeImgPicture(const DataSet& data, const ArchiveEntry& entry, EntryOutput& out)
{
    const EntryBytes read = data.read(entry.name);
    const ByteView file = bytesOf(read);

    uint32_t width = 0;
    uint32_t height = 0;
    size_t pixelStart = 0;
    PaletteRgb palette = data.palettes.mainRgb;
    if (const HeaderlessImage* known = findHeaderlessImage(entry.name)) {
        width = known->width;
        height = known->height;
    } else {
        width = file.u16(4);
        height = file.u16(6);
        const uint16_t flags = file.u16(8);
        if (file.u16(10) != width * height) {
            out.passed.note("\"" + printableName(entryBaseName(entry)).append("\": it is a compressed picture, which is not written as one"),
                            true);
            return;
        }
        pixelStart = (flags & kImgPixelPrefix) != 0 ? kImgHeaderSize + 2 : kImgHeaderSize;
        if ((flags & kImgOwnPalette) != 0) {
            // 6-bit components, times 4. Bytes a file too short for its palette lacks are 0.
            for (size_t k = 0; k < palette.size(); ++k) {
                const size_t at = file.size - palette.size() + k;
                palette[k] = static_cast<uint8_t>((file.size >= palette.size() - k ? file.u8(at) : 0) * 4);
            }
        }
    }

    // Pixels a short file lacks are 0.
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height);
    for (size_t k = 0; k < pixels.size(); ++k)
        pixels[k] = file.u8(pixelStart + k);

    FramesFile picture { out, entryBaseName(entry), false };
    if (!picture.begin(width, height, palette.data()))
        return;
    picture.add(pixels.data());
    picture.finish();
}

bool isTextureEntry(const ArchiveEntry& entry)
{
    return (hasExtension(entry, ".IMG") || hasExtension(entry, ".SET")) && entry.size % kTileBytes == 0;
}

namespace {

// The 13 rows of a light table's file, in file order and one palette index
// per pixel, as a 256 x 13 GIF "Images/<baseName>.gif".
Outcome writeLightTablePicture(const DataSet& data, const OutputFolder& output, const char* baseName)
{
    uint8_t rows[kLightFileBytes];
    readLightFile(data.folder, baseName, rows);
    GifFile gif;
    const std::string path = output.path("Images/" + std::string(baseName) + ".gif");
    if (Outcome opened = beginDumpGif(gif, path, 256, 13, data.palettes.mainRgb.data(), false); !opened)
        return opened;
    writeDumpFrame(gif, 256, 13, rows, data.palettes.mainRgb.data());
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
        if (!tally.stopped())
            tally.add(writeLightTablePicture(data, output, table));
    }
    return tally;
}

} // namespace qm
