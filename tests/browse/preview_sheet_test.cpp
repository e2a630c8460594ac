#include "browse/preview_sheet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

namespace qm {
namespace {

PreviewPicture picture(uint32_t width, uint32_t height, uint8_t first = 0)
{
    PreviewPicture made { width, height, std::vector<uint8_t>(size_t { width } * height), {} };
    std::iota(made.pixels.begin(), made.pixels.end(), first);
    return made;
}

// Pictures wrap into rows no wider than asked (a wider one alone), each
// drawn where it is placed, and the pointer finds each pixel and no gap.
TEST(PreviewSheet, PicturesWrapIntoRowsAndThePointerFindsTheirPixels)
{
    const std::vector<PreviewPicture> pictures = { picture(10, 4), picture(10, 6, 50), picture(30, 2, 100), picture(3, 3, 200) };
    const SheetLayout layout = layOutSheet(pictures, 2, 48);
    ASSERT_EQ(layout.places.size(), 4u);
    // 20 + 4 + 20 fit in 48; the 60-wide one has a row of its own; the last follows it.
    EXPECT_EQ(layout.places[0].x, 0u);
    EXPECT_EQ(layout.places[1].x, 24u);
    EXPECT_EQ(layout.places[1].y, 0u);
    EXPECT_EQ(layout.places[2].x, 0u);
    EXPECT_EQ(layout.places[2].y, 12u + kSheetGap);
    EXPECT_EQ(layout.places[3].x, 0u);
    EXPECT_EQ(layout.places[3].y, 12u + kSheetGap + 4 + kSheetGap);
    EXPECT_EQ(layout.width, 60u);
    EXPECT_EQ(layout.height, layout.places[3].y + 6);

    PreviewColours colours {};
    for (uint32_t i = 0; i < 256; ++i)
        colours[i] = 0xFF000000u | i;
    std::vector<uint32_t> sheet(size_t { layout.width } * layout.height);
    drawSheet(layout, pictures, colours, 0xFFFFFFFFu, sheet.data());
    for (size_t p = 0; p < pictures.size(); ++p) {
        const SheetPlace& place = layout.places[p];
        for (uint32_t y = 0; y < pictures[p].height; ++y)
            for (uint32_t x = 0; x < pictures[p].width; ++x) {
                const uint8_t index = pictures[p].pixels[size_t { y } * pictures[p].width + x];
                EXPECT_EQ(sheet[size_t { place.y + y * 2 + 1 } * layout.width + place.x + x * 2 + 1], colours[index]);
                const std::optional<PointedPixel> pointed = pixelAt(layout, pictures, place.x + x * 2 + 1, place.y + y * 2);
                ASSERT_TRUE(pointed);
                EXPECT_EQ(pointed->picture, p);
                EXPECT_EQ(pointed->x, x);
                EXPECT_EQ(pointed->y, y);
                EXPECT_EQ(pointed->index, index);
            }
    }
    EXPECT_EQ(sheet[21], 0xFFFFFFFFu); // the gap between the first two
    EXPECT_FALSE(pixelAt(layout, pictures, 21, 0));
    EXPECT_FALSE(pixelAt(layout, pictures, -1, 0));
    EXPECT_FALSE(pixelAt(layout, pictures, 0, layout.height));
}

TEST(PreviewSheet, SwatchesGlyphsAndWaveformsArePictures)
{
    const PreviewPicture swatches = paletteSwatches();
    EXPECT_EQ(swatches.pixels[0], 0);
    EXPECT_EQ(swatches.pixels[size_t { 8 * 16 * 8 * 3 + 8 * 5 }], 16 * 3 + 5); // row 3, column 5
    EXPECT_EQ(swatches.pixels.back(), 255);

    FontPreview font;
    font.glyphHeight = 7;
    font.font.glyphs['A' - 32].rows[0] = 0x8001; // the leftmost and rightmost pixels of its top row
    const PreviewPicture sheet = fontSheet(font);
    const uint32_t cellWidth = 19;
    const uint32_t cellHeight = 7 + 3;
    const uint32_t left = ('A' - 32) % 16 * cellWidth + 2;
    const uint32_t top = ('A' - 32) / 16 * cellHeight + 2;
    EXPECT_EQ(sheet.pixels[size_t { top } * sheet.width + left], 1);
    EXPECT_EQ(sheet.pixels[size_t { top } * sheet.width + left + 15], 1);
    EXPECT_EQ(sheet.pixels[size_t { top } * sheet.width + left + 1], 0);
    EXPECT_EQ(fontCharacterAt(font, left + 3, top + 2), std::optional<char>('A'));
    EXPECT_EQ(fontCharacterAt(font, sheet.width + 40, 0), std::nullopt);

    // A square wave: full swing in each column it covers; silence is a dot on the middle line.
    SoundPreview sound;
    sound.samples = { 0, 255, 0, 255, 128, 128, 128, 128 };
    const PreviewPicture wave = waveformPicture(sound, 4, 9);
    for (uint32_t y = 0; y < 9; ++y) {
        EXPECT_EQ(wave.pixels[size_t { y } * 4 + 0], 1) << y;
        EXPECT_EQ(wave.pixels[size_t { y } * 4 + 3], y == 4 ? 1 : 0) << y;
    }
    SoundPreview silent;
    const PreviewPicture line = waveformPicture(silent, 4, 9); // no samples: only the line
    EXPECT_EQ(std::count(line.pixels.begin(), line.pixels.end(), 2), 4);
}

} // namespace
} // namespace qm
