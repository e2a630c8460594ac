#include "data/font.h"
#include "render/frame_buffer.h"
#include "tests/render/draw_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace qm {
namespace {

using test::bitmapFrom;
using test::numberedBitmap;

constexpr uint32_t kSizes[][2] = { { 320, 200 }, { 640, 400 }, { 960, 600 } };

uint8_t pixel(const FrameBuffer& frame, uint32_t x, uint32_t y) { return frame.pixels[x + y * frame.width()]; }

// The frame's row y from column x on, as characters (0 as '.').
std::string rowText(const FrameBuffer& frame, uint32_t x, uint32_t y, uint32_t count)
{
    std::string text;
    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t p = pixel(frame, x + i, y);
        text += p == 0 ? '.' : static_cast<char>(p < 10 ? '0' + p : 'A' + p - 10);
    }
    return text;
}

TEST(Blit, ImageAtTheRightEdgeIsCutToTheFrameAtEveryScale)
{
    const Bitmap wide = numberedBitmap(12, 2);
    for (const auto& size : kSizes) {
        FrameBuffer frame;
        ASSERT_TRUE(frame.resize(size[0], size[1]));
        frame.clear(0);
        const uint32_t s = frame.scale();
        frame.drawImage(wide, size[0] - 10, 0);
        for (uint32_t y = 0; y < 2 * s; ++y) {
            for (uint32_t i = 0; i < 10; ++i)
                ASSERT_EQ(pixel(frame, size[0] - 10 + i, y), 1 + (i / s) + 12 * (y / s)) << s << ": " << i << "," << y;
            EXPECT_EQ(pixel(frame, size[0] - 11, y), 0);
        }
        EXPECT_EQ(test::pixelsNotEqual(frame, 0), 10 * 2 * s);
    }
    // At scale 3 the 21 columns are cut to three triples and one copy of the
    // fourth source pixel.
    FrameBuffer frame;
    ASSERT_TRUE(frame.resize(960, 600));
    frame.clear(0);
    frame.drawImage(numberedBitmap(7, 2), 950, 0);
    for (uint32_t y = 0; y < 6; ++y)
        EXPECT_EQ(rowText(frame, 950, y, 10), y < 3 ? "1112223334" : "888999AAAB") << y;
}

// From scale 4 on every kind of blit follows the one rule: destination
// column i and row j take source column i / s and row j / s (mirrored:
// (w - 1 - i) / s), whatever the clipping leaves.
TEST(Blit, LargerScalesTakeSourcePixelIOverS)
{
    const Bitmap image = numberedBitmap(7, 3);
    const Bitmap sprite = bitmapFrom({ "1.2.3.4", ".5.6.7.", "8.9.A.B" });
    for (uint32_t s = 4; s <= kMaxRenderScale; ++s) {
        FrameBuffer frame;
        ASSERT_TRUE(frame.resize(320 * s, 200 * s));
        frame.clear(0);
        const uint32_t right = frame.width() - (3 * s + 2), bottom = frame.height() - (2 * s + 1);
        frame.drawImage(image, right, bottom);         // cut inside a run, and inside a row's repeats
        frame.drawSprite(sprite, right, 0);            // the same cut, transparent
        frame.drawSpriteMirrored(sprite, 0, 10 * s);   // whole
        uint32_t drawn = 0; // and nothing outside the three
        for (uint32_t j = 0; j < 3 * s; ++j)
            for (uint32_t i = 0; i < 3 * s + 2; ++i) {
                if (j < 2 * s + 1) {
                    ASSERT_EQ(pixel(frame, right + i, bottom + j), image.row(j / s)[i / s]) << s << ": " << i << "," << j;
                    ++drawn;
                }
                ASSERT_EQ(pixel(frame, right + i, j), sprite.row(j / s)[i / s]) << s << ": " << i << "," << j;
                drawn += sprite.row(j / s)[i / s] != 0 ? 1 : 0;
            }
        for (uint32_t j = 0; j < 3 * s; ++j)
            for (uint32_t i = 0; i < 7 * s; ++i) {
                ASSERT_EQ(pixel(frame, i, 10 * s + j), sprite.row(j / s)[(7 * s - 1 - i) / s]) << s << ": " << i;
                drawn += sprite.row(j / s)[(7 * s - 1 - i) / s] != 0 ? 1 : 0;
            }
        EXPECT_EQ(test::pixelsNotEqual(frame, 0), drawn) << s;
    }
}

TEST(Blit, ImageAtTheBottomEdgeIsCut)
{
    FrameBuffer frame;
    ASSERT_TRUE(frame.resize(640, 400));
    frame.clear(0);
    frame.drawImage(numberedBitmap(2, 3), 0, 397);
    EXPECT_EQ(rowText(frame, 0, 397, 5), "1122.");
    EXPECT_EQ(rowText(frame, 0, 398, 5), "1122.");
    EXPECT_EQ(rowText(frame, 0, 399, 5), "3344.");
    EXPECT_EQ(test::pixelsNotEqual(frame, 0), 12u);
    frame.drawImage(numberedBitmap(2, 3), 640, 0); // wholly outside: nothing
    frame.drawImage(numberedBitmap(2, 3), 0, 400);
    EXPECT_EQ(test::pixelsNotEqual(frame, 0), 12u);
}

std::string overNines(std::string text)
{
    for (char& c : text)
        if (c == '.')
            c = '9';
    return text;
}

TEST(Blit, SpritesLeaveIndexZeroAloneAndMirrorWithinTheDrawnWidth)
{
    const Bitmap sprite = bitmapFrom({ "1.2.", "..34" });
    struct Case { uint32_t height; const char* row0; const char* mirrored0; };
    const Case cases[] = {
        { 200, "1.2.", ".2.1" },
        { 400, "11..22..", "..22..11" },
        { 600, "111...222...", "...222...111" },
    };
    for (const Case& c : cases) {
        FrameBuffer frame;
        ASSERT_TRUE(frame.resize(c.height * 8 / 5, c.height));
        frame.clear(9);
        const uint32_t s = frame.scale();
        frame.drawSprite(sprite, 0, 0);
        frame.drawSpriteMirrored(sprite, 0, 10);
        // Where the sprite is transparent the frame keeps its 9.
        EXPECT_EQ(rowText(frame, 0, 0, 4 * s), overNines(c.row0)) << s;
        EXPECT_EQ(rowText(frame, 0, s - 1, 4 * s), overNines(c.row0)) << s;
        EXPECT_EQ(rowText(frame, 0, 10, 4 * s), overNines(c.mirrored0)) << s;
    }
}

TEST(Blit, AllZeroSpriteLeavesTheFrameAlone)
{
    FrameBuffer frame;
    ASSERT_TRUE(frame.resize(960, 600));
    frame.clear(5);
    const Bitmap blank = bitmapFrom({ "....", "...." });
    frame.drawSprite(blank, 0, 0);
    frame.drawSpriteMirrored(blank, 100, 100);
    frame.drawSprite(blank, 955, 599); // clipped tail included
    EXPECT_EQ(test::pixelsNotEqual(frame, 5), 0u);
}

TEST(Blit, ScaleThreeClippedSpritesDrawTheirTailOnlyWhenNonZeroAndMirroredOnesNone)
{
    FrameBuffer frame;
    ASSERT_TRUE(frame.resize(960, 600));
    frame.clear(9);
    frame.drawSprite(bitmapFrom({ "123." }), 950, 0); // tail source pixel is 0
    EXPECT_EQ(rowText(frame, 950, 0, 10), "1112223339");
    frame.drawSprite(bitmapFrom({ "1234" }), 950, 3);
    EXPECT_EQ(rowText(frame, 950, 3, 10), "1112223334");
    // Mirrored: the three whole triples read source columns 2, 1, 0.
    frame.drawSpriteMirrored(bitmapFrom({ "1234" }), 950, 6);
    EXPECT_EQ(rowText(frame, 950, 6, 10), "3332221119");
}

TEST(Blit, ImageWithItsOwnPaletteSwitchesTheFramePaletteUntilTheNextClear)
{
    FrameBuffer frame;
    ASSERT_TRUE(frame.resize(320, 200));
    frame.clear(0);
    const uint32_t* mainColours = frame.palette;
    Bitmap picture = numberedBitmap(2, 2);
    frame.drawSprite(picture, 0, 0);
    EXPECT_EQ(frame.palette, mainColours); // plain bitmap: no switch
    picture.palette = std::make_unique<uint32_t[]>(256);
    frame.drawSprite(picture, 0, 0);
    EXPECT_EQ(frame.palette, mainColours); // sprites never switch
    frame.drawImage(picture, 10, 10);
    EXPECT_EQ(frame.palette, picture.palette.get());
    frame.clear(0);
    EXPECT_EQ(frame.palette, mainColours);
}

TEST(Blit, RegionTakesSourceColumnsInPixelsAndRowsInDestinationRows)
{
    FrameBuffer frame;
    ASSERT_TRUE(frame.resize(640, 400));
    frame.clear(0);
    const Bitmap strip = numberedBitmap(6, 3); // rows 1..6, 7..C, D..I
    // Source column 2, destination row 3 (= source row 1) on, 5 x 3 pixels.
    frame.drawImageRegion(strip, 10, 20, 2, 3, 5, 3);
    EXPECT_EQ(rowText(frame, 10, 20, 6), "99AAB.");
    EXPECT_EQ(rowText(frame, 10, 21, 6), "FFGGH.");
    EXPECT_EQ(rowText(frame, 10, 22, 6), "FFGGH.");
    EXPECT_EQ(test::pixelsNotEqual(frame, 0), 15u);
}

TEST(Blit, RegionReachingPastTheBitmapDrawsOnlyWhatIsInsideItsAllocation)
{
    // A region may take the spare column and row (the water frames keep
    // their last real column there); nothing beyond them is read.
    FrameBuffer frame;
    ASSERT_TRUE(frame.resize(320, 200));
    frame.clear(0);
    const Bitmap strip = numberedBitmap(4, 2); // 1 2 3 4 |4, 5 6 7 8 |8, spare row 5 6 7 8 8
    frame.drawImageRegion(strip, 0, 0, 2, 1, 10, 10);
    EXPECT_EQ(rowText(frame, 0, 0, 4), "788.");
    EXPECT_EQ(rowText(frame, 0, 1, 4), "788.");
    EXPECT_EQ(rowText(frame, 0, 2, 4), "....");
    frame.drawImageRegion(strip, 20, 0, 4, 0, 10, 10); // the spare column alone
    EXPECT_EQ(rowText(frame, 20, 0, 2) + rowText(frame, 20, 1, 2) + rowText(frame, 20, 2, 2), "4.8.8.");
    EXPECT_EQ(test::pixelsNotEqual(frame, 0), 9u);
    frame.drawImageRegion(strip, 0, 5, 5, 0, 10, 10); // source column past the allocation
    frame.drawImageRegion(strip, 0, 5, 0, 3, 10, 10); // source row past the allocation
    EXPECT_EQ(test::pixelsNotEqual(frame, 0), 9u);
}

TEST(Blit, BitmapWithoutPixelsDrawsNothing)
{
    FrameBuffer frame;
    ASSERT_TRUE(frame.resize(320, 200));
    frame.clear(3);
    Bitmap missing;
    missing.width = 20; // a size but no pixels
    missing.height = 20;
    frame.drawImage(missing, 0, 0);
    frame.drawSprite(missing, 0, 0);
    frame.drawSpriteMirrored(missing, 0, 0);
    frame.drawImageRegion(missing, 0, 0, 0, 0, 10, 10);
    EXPECT_EQ(test::pixelsNotEqual(frame, 3), 0u);
}

// A font whose glyphs are blocks: 'A' 5 x 7 (advance 6), '!' a 1 x 2 bar, and
// the space 4 wide.
Font blockFont()
{
    Font font;
    font.glyphs[0] = { 4, 8, {} };
    Glyph& bar = font.glyphs['!' - 32];
    bar = { 2, 7, {} };
    bar.rows[0] = bar.rows[1] = 0x8000;
    Glyph& block = font.glyphs['A' - 32];
    block = { 6, 7, {} };
    for (int r = 0; r < 7; ++r)
        block.rows[r] = 0xF800;
    Glyph& digit = font.glyphs['+' - 32];
    digit = { 3, 1, { 0xC000 } };
    for (char c : { '-', '0', '3' }) {
        font.glyphs[c - 32] = { 3, 1, {} };
        font.glyphs[c - 32].rows[0] = static_cast<uint16_t>(c == '-' ? 0x8000 : c == '0' ? 0x4000 : 0xC000);
    }
    return font;
}

// The inked bounding box of colour `colour`: x0, y0, x1, y1 (inclusive).
struct Box { int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1; uint32_t count = 0; };
Box inkOf(const FrameBuffer& frame, uint8_t colour)
{
    Box box;
    for (uint32_t y = 0; y < frame.height(); ++y)
        for (uint32_t x = 0; x < frame.width(); ++x)
            if (pixel(frame, x, y) == colour) {
                box.x0 = std::min<int>(box.x0, static_cast<int>(x));
                box.y0 = std::min<int>(box.y0, static_cast<int>(y));
                box.x1 = std::max<int>(box.x1, static_cast<int>(x));
                box.y1 = std::max<int>(box.y1, static_cast<int>(y));
                ++box.count;
            }
    return box;
}

TEST(Text, GlyphsAreMagnifiedBlocksAndThePenAdvancesByTheScaledWidth)
{
    const Font font = blockFont();
    for (const auto& size : kSizes) {
        FrameBuffer frame;
        ASSERT_TRUE(frame.resize(size[0], size[1]));
        frame.clear(0);
        const int s = static_cast<int>(frame.scale());
        frame.drawText(font, 10, 20, "A!", 7);
        const Box ink = inkOf(frame, 7);
        // The 5 x 7 block covers 5s x 7s; the bar starts one advance (6s) on.
        EXPECT_EQ(ink.count, static_cast<uint32_t>(35 * s * s + 2 * s * s)) << s;
        EXPECT_EQ(ink.x0, 10);
        EXPECT_EQ(ink.y0, 20);
        EXPECT_EQ(ink.y1, 20 + 7 * s - 1);
        EXPECT_EQ(ink.x1, 10 + 6 * s + s - 1) << s;
        EXPECT_EQ(pixel(frame, 10 + 5 * s - 1, 20 + 7 * s - 1), 7);
        EXPECT_EQ(pixel(frame, 10 + 5 * s, 20), 0); // the spacing column
        EXPECT_EQ(FrameBuffer::textWidth(font, "A!"), 8u);
    }
}

TEST(Text, BytesOutsideThePrintableRangeDrawAsASpace)
{
    const Font font = blockFont();
    FrameBuffer frame;
    ASSERT_TRUE(frame.resize(320, 200));
    frame.clear(0);
    frame.drawText(font, 0, 0, "A\xC3!A\x01!", 7);
    // A at 0, a space at 6, ! at 10, A at 12, a space at 18, ! at 22.
    EXPECT_EQ(rowText(frame, 0, 0, 24), "77777.....7.77777.....7.");
    EXPECT_EQ(FrameBuffer::textWidth(font, "A\xC3!A\x01!"), 24u);
}

TEST(Text, SignedNumbersCarryTheirSign)
{
    const Font font = blockFont();
    struct Case { int32_t value; const char* text; bool withSign; };
    const Case cases[] = { { 0, "+0", true }, { -3, "-3", true }, { 3, "3", false }, { 30, "30", false } };
    for (const Case& c : cases) {
        FrameBuffer expected, drawn;
        ASSERT_TRUE(expected.resize(320, 200));
        ASSERT_TRUE(drawn.resize(320, 200));
        expected.clear(0);
        drawn.clear(0);
        expected.drawText(font, 5, 5, c.text, 9);
        if (c.withSign)
            drawn.drawSignedNumber(font, 5, 5, c.value, 9);
        else
            drawn.drawNumber(font, 5, 5, c.value, 9);
        EXPECT_EQ(frameDigest(drawn), frameDigest(expected)) << c.text;
        EXPECT_GT(test::pixelsNotEqual(drawn, 0), 0u) << c.text;
    }
}

TEST(Text, TextAndOutlinesAreCutAtTheFrame)
{
    const Font font = blockFont();
    FrameBuffer frame;
    ASSERT_TRUE(frame.resize(640, 400));
    frame.clear(0);
    frame.drawText(font, 636, 396, "AAAA", 7); // runs off the right and the bottom
    frame.drawText(font, -8, -8, "A", 7);      // off the left and the top
    const Box ink = inkOf(frame, 7);
    EXPECT_EQ(ink.count, 4u * 4 + 2u * 6);
    EXPECT_EQ(pixel(frame, 639, 399), 7);
    EXPECT_EQ(pixel(frame, 0, 0), 7);
    EXPECT_EQ(pixel(frame, 0, 6), 0); // the next row's start: nothing wrapped around

    frame.clear(0);
    frame.drawRectOutline(630, 390, 20, 20, 4);
    frame.drawRectOutline(-5, -5, 10, 10, 4);
    // Top row and left side of the first, bottom row and right side of the second.
    EXPECT_EQ(inkOf(frame, 4).count, (10u + 9u) + (5u + 4u));
}

TEST(Text, RectangleOutlineIsOnePixelThick)
{
    FrameBuffer frame;
    ASSERT_TRUE(frame.resize(960, 600));
    frame.clear(0);
    frame.drawRectOutline(10, 20, 5, 4, 3);
    EXPECT_EQ(rowText(frame, 9, 20, 7), ".33333.");
    EXPECT_EQ(rowText(frame, 9, 21, 7), ".3...3.");
    EXPECT_EQ(rowText(frame, 9, 22, 7), ".3...3.");
    EXPECT_EQ(rowText(frame, 9, 23, 7), ".33333.");
    EXPECT_EQ(test::pixelsNotEqual(frame, 0), 14u);
}

} // namespace
} // namespace qm
