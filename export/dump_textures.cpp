#include "assets/image.h"
#include "data/archive.h"
#include "data/font.h"
#include "data/palette.h"
#include "export/dump_entries.h"
#include "export/dumps.h"
#include "export/entry_writers.h"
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

// Sheets named `stem`, followed by their number from 01 when `numbered`.
struct Sheet {
    Sheet(const DataSet& set, EntryOutput& place, std::string name, bool withNumbers)
        : data(set), out(place), stem(std::move(name)), numbered(withNumbers)
    {
    }

    const DataSet& data;
    EntryOutput& out;
    std::string stem;
    bool numbered;
    std::vector<uint8_t> pixels = std::vector<uint8_t>(kSheetWidth * kSheetHeight, kBackground);
    uint32_t column = 0; // cell position of the next tile
    uint32_t row = 0;
    uint32_t number = 1; // of the next sheet written

    // Nothing is drawn outside the sheet.
    void set(int64_t x, int64_t y, uint8_t value)
    {
        if (x >= 0 && y >= 0 && x < kSheetWidth && y < kSheetHeight)
            pixels[static_cast<size_t>(y * kSheetWidth + x)] = value;
    }

    void write()
    {
        std::string name = stem;
        if (numbered) {
            char digits[16];
            std::snprintf(digits, sizeof digits, "%02u", number);
            name += digits;
        }
        FramesFile sheet { out, name, false };
        if (sheet.begin(kSheetWidth, kSheetHeight, data.palettes.mainRgb.data())) {
            sheet.add(pixels.data());
            sheet.finish();
        }
        ++number;
    }

    // Places every tile of the entry, captioned with its base name (and its
    // number when it holds more than one).
    void placeEntry(const ArchiveEntry& entry)
    {
        const uint32_t tiles = entry.size / kTileBytes;
        const std::string baseName = entryBaseName(entry);
        for (uint32_t t = 0; t < tiles && !out.stopped(); ++t) {
            const std::string caption = tiles == 1 ? baseName : baseName + "[" + std::to_string(t) + "]";
            place(data.archive.image.data() + entry.offset + t * kTileBytes, caption);
        }
    }

    bool holdsTiles() const { return column != 0 || row != 0; }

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

void writeTextureSheets(const DataSet& data, const ArchiveEntry& entry, EntryOutput& out)
{
    const uint32_t tiles = entry.size / kTileBytes;
    Sheet sheet { data, out, entryBaseName(entry), tiles > kCellsPerSide * kCellsPerSide };
    sheet.placeEntry(entry);
    // A sheet of tiles not yet written, or the one sheet of an entry of none.
    if (!out.stopped() && (sheet.holdsTiles() || sheet.number == 1))
        sheet.write();
}

DumpTally dumpTextures(const DataSet& data, const OutputFolder& output)
{
    EntryOutput out { output, "Walls", PictureFormat::AsDumped, "Textures" };
    Sheet sheet { data, out, "dump", true };
    makeOutputFolder(output, "Walls");
    for (uint32_t i = 0; i < data.archive.count() && !out.stopped(); ++i) {
        if (isTextureEntry(data.archive.index[i]))
            sheet.placeEntry(data.archive.index[i]);
    }
    // The last sheet is written even when nothing was placed on it.
    if (!out.stopped())
        sheet.write();
    return out.tally;
}

} // namespace qm
