#include "assets/image.h"
#include "data/archive.h"
#include "data/font.h"
#include "data/palette.h"
#include "export/dump_entries.h"
#include "export/dumps.h"
#include "writers/gif_picture.h"
#include "export/output_folder.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace qm {

namespace {

// 8 x 8 cells of 68 x 78 pixels: a 64 x 64 tile at (2, 2) in its cell, a
// background row, then its caption.
constexpr uint32_t kSheetWidth = 544;
constexpr uint32_t kSheetHeight = 624;
constexpr uint32_t kCellWidth = 68;
constexpr uint32_t kCellHeight = 78;
constexpr uint32_t kCellsPerSide = 8;
constexpr uint8_t kBackground = 7;
constexpr uint8_t kInk = 7;
constexpr uint8_t kPaper = 0;
constexpr size_t kCaptionCharacters = 11;

struct Sheet {
    Sheet(const DataSet& set, const OutputFolder& place) : data(set), output(place) {}

    const DataSet& data;
    const OutputFolder& output;
    std::vector<uint8_t> pixels = std::vector<uint8_t>(kSheetWidth * kSheetHeight, kBackground);
    uint32_t column = 0; // cell position of the next tile
    uint32_t row = 0;
    uint32_t number = 1; // of the next sheet written
    DumpTally tally;

    // Nothing is drawn outside the sheet.
    void set(int64_t x, int64_t y, uint8_t value)
    {
        if (x >= 0 && y >= 0 && x < kSheetWidth && y < kSheetHeight)
            pixels[static_cast<size_t>(y * kSheetWidth + x)] = value;
    }

    void write()
    {
        char name[32];
        std::snprintf(name, sizeof name, "dump%02u.gif", number);
        const std::string path = dumpPath(output, "Walls", name);
        GifFile gif;
        Outcome written = beginDumpGif(gif, path, kSheetWidth, kSheetHeight, data.palettes.mainRgb.data(), false);
        if (written) {
            writeDumpFrame(gif, kSheetWidth, kSheetHeight, pixels.data(), data.palettes.mainRgb.data());
            written = finishDumpGif(gif, path);
        }
        tally.add(std::move(written));
        ++number;
    }

    void drawCaption(const std::string& caption, int64_t x, int64_t y)
    {
        const Font& font = data.fonts.font[Font4];
        for (size_t c = 0; c < caption.size() && c < kCaptionCharacters; ++c) {
            const unsigned char code = static_cast<unsigned char>(caption[c]);
            if (code < 0x20 || code > 0x7F)
                break;
            const Glyph& glyph = font.glyphs[code - 32];
            for (int64_t column = 0; column < glyph.width; ++column)
                set(x + column, y + 65, kPaper);
            // A glyph with ink in its last column is 17 wide: columns past the
            // 16 bits of a row are blank.
            for (int64_t r = 0; r < glyph.height && r < 16; ++r)
                for (int64_t column = 0; column < glyph.width; ++column) {
                    const bool ink = column < 16 && (glyph.rows[r] & (0x8000u >> column)) != 0;
                    set(x + column, y + 66 + r, ink ? kInk : kPaper);
                }
            x += glyph.width;
        }
    }

    void place(const uint8_t* tile, const std::string& caption)
    {
        const int64_t x = kCellWidth * column + 2;
        const int64_t y = kCellHeight * row + 2;
        for (uint32_t r = 0; r < kTileSize; ++r)
            std::memcpy(pixels.data() + (y + r) * kSheetWidth + x, tile + r * kTileSize, kTileSize);
        drawCaption(caption, x, y);
        if (++column == kCellsPerSide) {
            column = 0;
            if (++row == kCellsPerSide) {
                write();
                row = 0;
                std::fill(pixels.begin(), pixels.end(), kBackground);
            }
        }
    }
};

} // namespace

DumpTally dumpTextures(const DataSet& data, const OutputFolder& output)
{
    Sheet sheet { data, output };
    makeOutputFolder(output, "Walls");
    for (uint32_t i = 0; i < data.archive.count() && !sheet.tally.stopped(); ++i) {
        const ArchiveEntry& entry = data.archive.index[i];
        if ((!hasExtension(entry, ".IMG") && !hasExtension(entry, ".SET")) || entry.size % kTileBytes != 0)
            continue;
        const uint32_t tiles = entry.size / kTileBytes;
        const std::string baseName = entryBaseName(entry);
        for (uint32_t t = 0; t < tiles && !sheet.tally.stopped(); ++t) {
            const std::string caption = tiles == 1 ? baseName : baseName + "[" + std::to_string(t) + "]";
            sheet.place(data.archive.image.data() + entry.offset + t * kTileBytes, caption);
        }
    }
    // The last sheet is written even when nothing was placed on it.
    if (!sheet.tally.stopped())
        sheet.write();
    return sheet.tally;
}

} // namespace qm
