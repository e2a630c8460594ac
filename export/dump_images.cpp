#include "assets/bytes.h"
#include "assets/image.h"
#include "data/archive.h"
#include "data/light_table.h"
#include "data/palette.h"
#include "export/dump_entries.h"
#include "export/dumps.h"
#include "writers/gif_file.h"
#include "writers/gif_picture.h"
#include "export/output_folder.h"
#include "platform/files.h"

#include <cstring>
#include <string>
#include <vector>

namespace qm {

namespace {

constexpr size_t kImgHeaderSize = 12;
constexpr uint16_t kImgPixelPrefix = 0x0008; // two bytes precede the pixels
constexpr uint16_t kImgOwnPalette = 0x0100;  // 768 palette bytes end the file

// Writes one IMG picture; false when it is compressed (nothing is written)
// or the file cannot be created.
bool dumpImage(const ArchiveEntry& entry)
{
    uint32_t length = 0;
    const uint8_t* bytes = readEntry(entry.name, length);
    const ByteView file { bytes, bytes != nullptr ? length : 0 };

    uint32_t width = 0;
    uint32_t height = 0;
    size_t pixelStart = 0;
    PaletteRgb palette = mainPaletteRgb;
    if (const HeaderlessImage* known = findHeaderlessImage(entry.name)) {
        width = known->width;
        height = known->height;
    } else {
        width = file.u16(4);
        height = file.u16(6);
        const uint16_t flags = file.u16(8);
        if (file.u16(10) != width * height)
            return false; // compressed pictures are not dumped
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

    GifFile gif;
    const bool opened = beginDumpGif(gif, dumpPath("Images", entryBaseName(entry) + ".gif"), width, height,
                                     palette.data(), false).ok;
    writeDumpFrame(gif, width, height, pixels.data(), palette.data());
    gif.finish();
    gif.close();
    return opened;
}

// The 13 rows of a light table's file, in file order and one palette index
// per pixel, as a 256 x 13 GIF "Images/<baseName>.gif"; false when it could
// not be written whole.
bool writeLightTablePicture(const char* baseName)
{
    uint8_t rows[kLightFileBytes];
    readLightFile(baseName, rows);
    GifImage picture;
    picture.width = 256;
    picture.height = 13;
    picture.stride = 256;
    picture.pixelCount = static_cast<int32_t>(kLightFileBytes);
    picture.pixels = rows;
    std::memcpy(picture.palette, mainPaletteRgb.data(), sizeof picture.palette);
    picture.paletteCount = 256;
    GifFile gif;
    bool ok = gif.open(outputPath("Images/" + std::string(baseName) + ".gif").c_str()) == kGifOk;
    ok = gif.setCodeSize(8) == kGifOk && ok;
    ok = gif.setGlobalPalette(256, mainPaletteRgb.data()) == kGifOk && ok;
    ok = gif.writeHeader(256, 13) == kGifOk && ok;
    ok = gif.writeImage(picture, 0, 0) == kGifOk && ok;
    ok = gif.finish() == kGifOk && ok;
    ok = gif.close() == kGifOk && ok;
    return ok;
}

} // namespace

uint32_t dumpImages()
{
    makeOutputFolder("Images");
    uint32_t written = 0;
    for (uint32_t i = 0; i < archiveCount; ++i) {
        const ArchiveEntry& entry = archiveIndex[i];
        // Entries of whole 4,096-byte tiles are textures, dumped on the sheets.
        if (!hasExtension(entry, ".IMG") || entry.size % kTileBytes == 0 || !isUsableEntryName(entry, "Images"))
            continue;
        if (dumpImage(entry))
            ++written;
    }

    // The two light tables as pictures, into the same folder.
    for (const char* table : { "FOG", "NORMAL" }) {
        if (writeLightTablePicture(table) && fileExists(dumpPath("Images", std::string(table) + ".gif")))
            ++written;
    }
    return written;
}

} // namespace qm
