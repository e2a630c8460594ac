/*
 * Writes small palette, font and light table files into a temporary folder, loads them through the
 * data library and checks the decoded values. Each test encodes its bytes with the demo data
 * writers, so a field is compared with a value computed here and not with shipped data. Truncated
 * and absent files are covered too: missing palette and font bytes read as zero, missing light
 * entries map a colour to itself, and a missing palette or font leaves the caller's object as it
 * was. The last test loads a whole folder through loadDataSet and checks that each file reaches
 * its own slot.
 */
#include "data/data_set.h"
#include "data/font.h"
#include "data/light_table.h"
#include "data/palette.h"
#include "tests/assets/archive_fixture.h"
#include "tests/support/test_support.h"
#include "tools/demodata/picture_writers.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

using test::Bytes;
using test::TempFolder;

// Base of the tests here. GoogleTest builds a new fixture object for each test, so files written
// by one test are not seen by the next.
class DataFiles : public testing::Test {
protected:
    void write(const std::string& name, const Bytes& bytes) { test::writeFile(folder.file(name), bytes); }
    TempFolder folder;
};

TEST_F(DataFiles, PaletteComponentsAreUnscaledWithAlphaOnAllButEntryZero)
{
    demo::PaletteBytes colours {};
    // The product wraps at 256 (index 52 gives 260, stored as 4), so the components cover the full
    // byte range and a loader that scaled 6-bit values would be noticed.
    for (size_t i = 0; i < colours.size(); ++i)
        colours[i] = static_cast<uint8_t>(i * 5);
    colours[0] = colours[1] = colours[2] = 0xFF; // entry 0 is white, still alpha 0
    colours[3] = 0x3F;                           // a 6-bit looking value stays as it is
    write("pal.col", demo::encodePalette(colours));

    Palette palette {};
    uint8_t raw[768] {};
    // The file was written as pal.col, so on a case-sensitive file system this also needs a lookup
    // that ignores case.
    loadPalette(folder.path(), "Pal.col", raw, palette);
    EXPECT_EQ(palette[0], 0x00FFFFFFu);
    EXPECT_EQ(palette[1] >> 24, 0xFFu);
    EXPECT_EQ((palette[1] >> 16) & 0xFF, 0x3Fu);
    for (size_t i = 1; i < 256; ++i)
        ASSERT_EQ(palette[i], 0xFF000000u | uint32_t { colours[3 * i] } << 16 | uint32_t { colours[3 * i + 1] } << 8 | colours[3 * i + 2]);
    EXPECT_TRUE(std::equal(colours.begin(), colours.end(), raw));
}

TEST_F(DataFiles, ShortAndMissingPalettes)
{
    // 8 header bytes and two colours: the rest reads 0.
    write("Short.col", Bytes { 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5 });
    Palette palette;
    // Filled with a marker so that an entry the loader set to zero can be told from one it did not
    // touch.
    palette.fill(0x12345678);
    uint8_t raw[768];
    std::fill(std::begin(raw), std::end(raw), 0xEE);
    loadPalette(folder.path(), "Short.col", raw, palette);
    EXPECT_EQ(palette[0], 0x00010203u);
    // Entry 1 has only its first two bytes, 4 and 5, in the file. Its blue part reads 0 and its
    // alpha is still FF.
    EXPECT_EQ(palette[1], 0xFF040500u);
    EXPECT_EQ(palette[2], 0xFF000000u);
    EXPECT_EQ(raw[5], 0);

    palette.fill(0x12345678);
    loadPalette(folder.path(), "Missing.col", raw, palette);
    EXPECT_EQ(palette[7], 0x12345678u);
}

// Builds a font file from the few glyphs a test cares about; the rest of the 95 characters from 33
// to 127 get blank rows. A character outside that range would index outside the vector.
Bytes fontFile(int height, const std::vector<std::pair<int, std::vector<uint16_t>>>& glyphs)
{
    std::vector<demo::GlyphRows> rows(95, demo::GlyphRows(static_cast<size_t>(height), 0));
    for (const auto& [character, glyph] : glyphs)
        rows[static_cast<size_t>(character - 33)] = glyph;
    return demo::encodeFont(rows, height);
}

TEST_F(DataFiles, GlyphWidthsCountTheRightmostInkPlusOne)
{
    write("FONT4.DAT", fontFile(3, { { 'A', { 0x8000, 0, 0 } },   // leftmost column only
                                     { 'B', { 0, 0x0100, 0x2000 } }, // bit 8 is column 8
                                     { 'C', { 0x0001, 0, 0 } },    // the rightmost column
                                     { 127, { 0xFFFF, 0xFFFF, 0xFFFF } } }));
    Font font {};
    loadFont(folder.path(), font, "FONT4.DAT", 3);
    // Columns count from 1 at the top bit. 0x8000 is column 1 and gives width 2, 0x0100 is column
    // 8 and gives 9, and 0x0001 is column 16 and gives 17.
    EXPECT_EQ(font.glyph('A').width, 2);
    EXPECT_EQ(font.glyph('B').width, 9);
    EXPECT_EQ(font.glyph('C').width, 17);
    EXPECT_EQ(font.glyph('!').width, 1); // no ink
    EXPECT_EQ(font.glyph(127).width, 17);
    EXPECT_EQ(font.glyph('B').rows[1], 0x0100);
    EXPECT_EQ(font.glyph('B').rows[2], 0x2000);
    EXPECT_EQ(font.glyph('B').rows[3], 0);
    EXPECT_EQ(font.glyph('B').height, 3);
    // The space has no glyph in the file. It gets a fixed width of 4 and is one row taller than
    // the font.
    EXPECT_EQ(font.glyph(' ').width, 4);
    EXPECT_EQ(font.glyph(' ').height, 4);
    EXPECT_EQ(&font.glyph(10), &font.glyphs[0]);
}

TEST_F(DataFiles, RowsAShortFontLacksAreEmptyAndAMissingFontIsUnchanged)
{
    Bytes bytes = fontFile(2, { { '!', { 0x4000, 0x2000 } }, { '"', { 0x1000, 0x0800 } } });
    bytes.resize(95 + 4 + 3); // glyph '"' keeps its first row and one byte of the second
    write("FONT_B.DAT", bytes);
    Font font {};
    loadFont(folder.path(), font, "FONT_B.DAT", 2);
    EXPECT_EQ(font.glyph('!').rows[1], 0x2000);
    EXPECT_EQ(font.glyph('"').rows[0], 0x1000);
    // The single byte left of the second row is dropped, not used as half a row. The width
    // confirms it: 0x1000 is column 4 and gives 5, while 0x0800 would have given 6.
    EXPECT_EQ(font.glyph('"').rows[1], 0);
    EXPECT_EQ(font.glyph('"').width, 5);
    EXPECT_EQ(font.glyph('#').width, 1);
    EXPECT_EQ(font.glyph('#').height, 2);

    font.glyphs[5].width = 99;
    loadFont(folder.path(), font, "NOFONT.DAT", 2);
    EXPECT_EQ(font.glyphs[5].width, 99);
}

TEST_F(DataFiles, LightTableRowsComeFromTheFileInReverse)
{
    Bytes rows(13 * 256);
    // Row r starts at 19 * r, up to 228 for row 12, so no two rows are equal and a swapped row
    // cannot pass.
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i] = static_cast<uint8_t>((i / 256) * 19 + i % 256);
    write("NORMAL.LGT", demo::encodeLightFile(rows));

    LightTable table;
    table.fill(0xEE);
    loadLightTable(folder.path(), "NORMAL", table.data());
    auto tableRow = [&](int r) { return Bytes(table.begin() + r * 256, table.begin() + (r + 1) * 256); };
    auto fileRow = [&](int r) { return Bytes(rows.begin() + r * 256, rows.begin() + (r + 1) * 256); };
    EXPECT_EQ(tableRow(0), fileRow(12));
    // Row 1 repeats file row 12, which row 0 already holds, and row 13 reaches file row 0. Rows 14
    // and 15 then repeat file row 0, which stretches 13 file rows over 16.
    for (int r = 1; r <= 13; ++r)
        EXPECT_EQ(tableRow(r), fileRow(13 - r)) << r;
    EXPECT_EQ(tableRow(14), fileRow(0));
    EXPECT_EQ(tableRow(15), fileRow(0));
    EXPECT_EQ(table[4096], 0xEE); // the reserve beyond 16 rows is not touched
}

TEST_F(DataFiles, MissingOrShortLightFilesMapColoursToThemselves)
{
    LightTable table;
    loadLightTable(folder.path(), "FOG", table.data());
    for (int r = 0; r < 16; ++r)
        for (int i = 0; i < 256; ++i)
            ASSERT_EQ(table[static_cast<size_t>(r * 256 + i)], i);

    // The fallback works per byte, not per row: table row 12 comes from file row 1, so its first
    // ten entries are 3 and entry 10 maps to itself.
    write("FOG.LGT", Bytes(256 + 10, 3)); // file row 0 and ten bytes of row 1
    loadLightTable(folder.path(), "FOG", table.data());
    EXPECT_EQ(table[15 * 256 + 200], 3);  // file row 0
    EXPECT_EQ(table[12 * 256 + 9], 3);    // file row 1, present
    EXPECT_EQ(table[12 * 256 + 10], 10);  // file row 1, missing
    EXPECT_EQ(table[0 * 256 + 77], 77);   // file row 12, missing
}

TEST_F(DataFiles, TheDataSetHasBothPalettesAndAllFonts)
{
    demo::PaletteBytes sheet {};
    sheet.fill(0x11);
    demo::PaletteBytes main {};
    main.fill(0x22);
    write("Charsht.col", demo::encodePalette(sheet));
    write("Pal.col", demo::encodePalette(main));
    // Font i has one column of ink at bit 0x8000 >> i, which makes its 'A' i + 2 wide. A font
    // loaded into the wrong slot therefore shows a wrong width.
    for (int i = 0; i < kFontCount; ++i)
        write(kFontFiles[i].fileName, fontFile(kFontFiles[i].glyphHeight, { { 'A', std::vector<uint16_t>(static_cast<size_t>(kFontFiles[i].glyphHeight), static_cast<uint16_t>(0x8000 >> i)) } }));
    const DataSet data = loadDataSet(folder.path());
    EXPECT_EQ(data.palettes.sheet[1], 0xFF111111u);
    EXPECT_EQ(data.palettes.main[1], 0xFF222222u);
    EXPECT_EQ(data.palettes.mainRgb[767], 0x22);
    for (int i = 0; i < kFontCount; ++i) {
        EXPECT_EQ(data.fonts.font[i].glyph('A').width, i + 2) << kFontFiles[i].fileName;
        EXPECT_EQ(data.fonts.font[i].glyph(' ').height, kFontFiles[i].glyphHeight + 1);
    }
}

} // namespace
} // namespace qm
