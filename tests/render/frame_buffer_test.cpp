/*
 * Checks the frame's tables, buffers and palettes directly, then the picture they give once
 * painted into an image. The first tests build their own frame buffer and compare its sizes,
 * contents and pointers after each resize, clear or texture change. The later ones share a fixture
 * that holds a 4 x 2 frame: they write palette indices into it, present it at a chosen size
 * through a painter and read back the resulting colours.
 */
#include "render/frame_buffer.h"

#include "app/frame_present.h"

#include "data/palette.h"
#include "platform/presentation.h"
#include "tests/app/offscreen_application.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace qm {
namespace {

// Entries are 64 / i in 17.15 fixed point: 64 * 32768 = 2097152, so entry 64 is exactly 1.0, or
// 32768. Division truncates, as in 2097152 / 8191 = 256.03, stored as 256.
TEST(FrameBuffer, ReciprocalTableHoldsSixtyFourOverI)
{
    EXPECT_EQ(reciprocalTable[0], 32768); // no division by zero
    EXPECT_EQ(reciprocalTable[1], 2097152);
    EXPECT_EQ(reciprocalTable[3], 699050); // 2097152 / 3, truncated
    EXPECT_EQ(reciprocalTable[64], 32768);
    EXPECT_EQ(reciprocalTable[8191], 256);
    for (uint32_t i = 1; i < kReciprocalTableSize; ++i)
        ASSERT_EQ(reciprocalTable[i], static_cast<int32_t>(2097152 / i)) << i;
}

TEST(FrameBuffer, DefaultTextureIsATwoByTwoCheckerboardEdgesIncluded)
{
    FrameBuffer frameBuffer;
    const Bitmap& checker = frameBuffer.defaultTexture;
    ASSERT_EQ(checker.width, 32u);
    ASSERT_EQ(checker.height, 32u);
    // One spare column follows the 32 visible ones, so rows are 33 bytes apart. The pattern
    // repeats every 4 texels, so column 32 must look like column 0.
    ASSERT_EQ(checker.stride, 33);
    EXPECT_EQ(frameBuffer.texture, &checker);
    const char* rows[] = { "XX..XX", "XX..XX", "..XX..", "..XX.." };
    for (uint32_t y = 0; y < 4; ++y)
        for (uint32_t x = 0; x < 6; ++x)
            EXPECT_EQ(checker.at(x, y), rows[y][x] == 'X' ? 16 : 0) << x << "," << y;
    EXPECT_EQ(checker.at(32, 0), 16); // the edge column continues the pattern
    EXPECT_EQ(checker.at(32, 2), 0);
    EXPECT_EQ(checker.at(0, 32), 16);
    EXPECT_EQ(checker.at(32, 32), 16);

    Bitmap wall;
    wall.create(4, 4);
    // The frame buffer keeps the pointer and makes no copy, so a texture must outlive its use.
    // Null selects the checkerboard again.
    frameBuffer.setTexture(&wall);
    EXPECT_EQ(frameBuffer.texture, &wall);
    frameBuffer.setTexture(nullptr);
    EXPECT_EQ(frameBuffer.texture, &checker);
}

TEST(FrameBuffer, ResizeSetsTheSizesOfEachRenderScale)
{
    struct Case { uint32_t width, height, viewWidth, viewHeight; };
    // The view takes 146 of every 200 rows: at 600 rows the scale is 3 and the view is 3 * 146 =
    // 438 high.
    const Case cases[] = { { 320, 200, 320, 146 }, { 640, 400, 640, 292 }, { 960, 600, 960, 438 } };
    FrameBuffer frameBuffer;
    for (const Case& c : cases) {
        ASSERT_TRUE(frameBuffer.resize(c.width, c.height));
        EXPECT_EQ(frameBuffer.width(), c.width);
        EXPECT_EQ(frameBuffer.height(), c.height);
        EXPECT_EQ(frameBuffer.pixelCount, c.width * c.height);
        EXPECT_EQ(frameBuffer.viewWidth, static_cast<int32_t>(c.viewWidth));
        EXPECT_EQ(frameBuffer.viewHeight, c.viewHeight);
        // New buffers start empty: a screenshot or a click before the next
        // frame sees nothing, never stale memory.
        for (uint32_t i = 0; i < frameBuffer.pixelCount; ++i) {
            ASSERT_EQ(frameBuffer.pixels[i], 0) << i;
            ASSERT_EQ(frameBuffer.idBuffer[i], 0) << i;
            ASSERT_EQ(frameBuffer.depthBuffer[i], 0) << i;
        }
        // The last entry of every buffer is there to be written.
        frameBuffer.pixels[frameBuffer.pixelCount - 1] = 1;
        // These marks also test the next pass: entry 63999 ends the 320 x 200 frame but lies
        // inside the 640 x 400 one, where it must read 0 again.
        frameBuffer.idBuffer[frameBuffer.pixelCount - 1] = 1;
        frameBuffer.depthBuffer[frameBuffer.pixelCount - 1] = 1;
    }
    // The product is 2^32, which wraps to 0 in 32 bits, so the size can't be judged by a 32-bit
    // pixel count.
    EXPECT_FALSE(frameBuffer.resize(0x10000, 0x10000)); // no such frame: the old one stays
    EXPECT_EQ(frameBuffer.width(), 960u);
}

TEST(FrameBuffer, ClearResetsPixelsIdsDepthsAndPalette)
{
    FrameBuffer frameBuffer;
    ASSERT_TRUE(frameBuffer.resize(320, 200));
    const uint32_t main[256] {};
    const uint32_t other[256] {};
    frameBuffer.setMainPalette(main);
    frameBuffer.setPalette(other);
    frameBuffer.idBuffer[5 + 7 * 320] = 0x20000003;
    frameBuffer.depthBuffer[5 + 7 * 320] = 99;
    frameBuffer.clear(42);
    // Both palettes hold the same zeros, so only the address tells which one is in use.
    EXPECT_EQ(frameBuffer.palette, main);
    for (uint32_t i = 0; i < frameBuffer.pixelCount; ++i)
        ASSERT_EQ(frameBuffer.pixels[i], 42);
    EXPECT_EQ(frameBuffer.idAt(5, 7), 0);
    EXPECT_EQ(frameBuffer.depthAt(5, 7), 0);

    frameBuffer.idBuffer[319 + 199 * 320] = 7;
    frameBuffer.depthBuffer[319 + 199 * 320] = 8;
    EXPECT_EQ(frameBuffer.idAt(319, 199), 7);
    // At width 320 this position would be index 959 + 599 * 320 = 192639, far beyond the 64000
    // entries.
    EXPECT_EQ(frameBuffer.depthAt(319, 199), 8);
    // A position from a larger render size reads nothing instead of past the end.
    EXPECT_EQ(frameBuffer.idAt(959, 599), 0);
    EXPECT_EQ(frameBuffer.depthAt(320, 0), 0);
    EXPECT_EQ(frameBuffer.idAt(-1, 0), 0);
}

class Presentation : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::offscreenApplication();
        // Entry 1 is white with a zero top byte and entry 0 stays all zero, so opacity can't come
        // from the palette.
        mainPalette[1] = 0x00FFFFFF;
        frameBuffer.setMainPalette(mainPalette.data());
        ASSERT_TRUE(frameBuffer.resize(4, 2));
    }

    // Pixel rows of "0" and "1" indices.
    void draw(const char* row0, const char* row1)
    {
        for (int x = 0; x < 4; ++x) {
            frameBuffer.pixels[x] = static_cast<uint8_t>(row0[x] - '0');
            frameBuffer.pixels[4 + x] = static_cast<uint8_t>(row1[x] - '0');
        }
    }

    QImage present(int width, int height)
    {
        QImage image(width, height, QImage::Format_RGB32);
        // Green is in neither palette entry used, so any pixel left unpainted or blended with the
        // background shows.
        image.fill(0xFF00FF00u);
        QPainter painter(&image);
        PaintTarget paintTarget { &painter };
        presentFrame(frameBuffer, settings, static_cast<uint32_t>(width), static_cast<uint32_t>(height), paintTarget);
        // Painting must be finished before the image is handed back and read.
        painter.end();
        return image;
    }

    Palette mainPalette {};
    FrameBuffer frameBuffer;
    PictureSettings settings;
};

TEST_F(Presentation, BeforeTheFirstClearTheMainPaletteIsUsed)
{
    // The indices are written straight into the buffer, because a clear would select the palette
    // and hide the case under test.
    draw("1010", "0101");
    ASSERT_EQ(frameBuffer.palette, nullptr);
    const QImage image = present(4, 2);
    EXPECT_EQ(image.pixel(0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(image.pixel(1, 0), 0xFF000000u); // entry 0: opaque black, not transparent
    EXPECT_EQ(image.pixel(1, 1), 0xFFFFFFFFu);
}

TEST_F(Presentation, FastBlitEnlargesWithNearestNeighbours)
{
    draw("1000", "0001");
    settings.stretch = StretchMode::Nearest;
    const QImage image = present(8, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) {
            // Each source pixel becomes a 2 x 2 block: (0, 0) covers the top left corner and (3,
            // 1) covers columns 6 and 7 of rows 2 and 3.
            const bool white = (y < 2 && x < 2) || (y >= 2 && x >= 6);
            EXPECT_EQ(image.pixel(x, y), white ? 0xFFFFFFFFu : 0xFF000000u) << x << "," << y;
        }
}

TEST_F(Presentation, ShrinkingDropsWithFastBlitAndAveragesWithSmoothBlit)
{
    draw("1010", "0101");
    settings.stretch = StretchMode::Nearest;
    const QImage fast = present(2, 1);
    // Either colour is accepted, since which source pixel survives depends on the sampling
    // position.
    for (int x = 0; x < 2; ++x) {
        const QRgb pixel = fast.pixel(x, 0);
        EXPECT_TRUE(pixel == 0xFFFFFFFFu || pixel == 0xFF000000u) << std::hex << pixel;
    }
    settings.stretch = StretchMode::Smooth;
    const QImage smooth = present(2, 1);
    for (int x = 0; x < 2; ++x) {
        // Each target pixel covers two white and two black source pixels, about 127 on average;
        // the bounds leave room for filtering and rounding.
        const int grey = qRed(smooth.pixel(x, 0));
        EXPECT_GT(grey, 100) << x;
        EXPECT_LT(grey, 155) << x;
    }
}

TEST_F(Presentation, NothingIsDrawnIntoAnEmptyClientArea)
{
    draw("1111", "1111");
    QImage image(4, 2, QImage::Format_RGB32);
    image.fill(0xFF00FF00u);
    QPainter painter(&image);
    PaintTarget paintTarget { &painter };
    // One zero side is enough to skip drawing, even with a height of 2.
    presentFrame(frameBuffer, settings, 0, 2, paintTarget);
    painter.end();
    EXPECT_FALSE(paintTarget.drawn);
    EXPECT_EQ(image.pixel(0, 0), 0xFF00FF00u);
}

} // namespace
} // namespace qm
