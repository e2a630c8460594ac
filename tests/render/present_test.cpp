// Presenting at a whole-number zoom with our own loops: pixel for pixel what
// Qt's general scaler draws, at every render size, written straight into the
// target or through the picture kept between frames; the bars around a
// picture black.

#include "platform/presentation.h"
#include "render/frame_buffer.h"
#include "tests/app/offscreen_application.h"
#include "tests/render/test_frame.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace qm {
namespace {

using test::TestFrame;

enum class Path { WholeZoom, AnyZoom, Present };

// A 32-bit image is written straight into; any other target (here one of
// 24 bits, which holds every colour as well) gets the picture through the
// cache and a copy.
QImage draw(Path path, const IndexedFrame& frame, const PictureRect& picture, uint32_t areaWidth,
            uint32_t areaHeight, PresentationCache* cache = nullptr, bool copied = false)
{
    QImage image(static_cast<int>(areaWidth), static_cast<int>(areaHeight),
                 copied ? QImage::Format_RGB888 : QImage::Format_RGB32);
    image.fill(QColor(0, 255, 0));
    QPainter painter(&image);
    PaintTarget target { &painter, false, cache };
    switch (path) {
    case Path::WholeZoom: nearestWholeZoom(target, frame, picture); break;
    case Path::AnyZoom: nearestAnyZoom(target, frame, picture); break;
    case Path::Present: presentIndexedFrame(target, frame, picture, areaWidth, areaHeight, StretchMode::Nearest); break;
    }
    painter.end();
    EXPECT_TRUE(target.drawn);
    return image.convertToFormat(QImage::Format_RGB32);
}

TEST(Present, WholeZoomsEqualTheGeneralPathPixelForPixel)
{
    test::offscreenApplication();
    struct Case {
        uint32_t width, height, zoomX, zoomY;
    };
    const Case cases[] = {
        { 320, 200, 1, 1 }, { 320, 200, 2, 2 }, { 320, 200, 3, 3 }, { 320, 200, 4, 4 }, { 320, 200, 5, 5 },
        { 640, 400, 1, 1 }, { 640, 400, 2, 2 }, { 640, 400, 3, 3 },
        { 960, 600, 1, 1 }, { 960, 600, 2, 2 }, { 960, 600, 3, 3 },
        { 320, 200, 3, 1 }, { 640, 400, 1, 2 }, // a stretched window can zoom each way by its own whole number
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " at " + std::to_string(c.zoomX) + "x" + std::to_string(c.zoomY));
        const TestFrame source(c.width, c.height);
        const PictureRect picture { 0, 0, c.width * c.zoomX, c.height * c.zoomY };
        const QImage ours = draw(Path::WholeZoom, source.frame, picture, picture.width, picture.height);
        PresentationCache cache;
        const QImage kept = draw(Path::WholeZoom, source.frame, picture, picture.width, picture.height, &cache, true);
        const QImage general = draw(Path::AnyZoom, source.frame, picture, picture.width, picture.height);
        EXPECT_TRUE(ours == general);
        EXPECT_TRUE(kept == general);
        EXPECT_TRUE(cache.picture);
        // And exactly the frame's colours, each index zoom times each way.
        const uint32_t x = c.width - 1;
        const uint32_t y = c.height / 2;
        const QRgb expected = source.palette[source.pixels[y * c.width + x]] | 0xFF000000u;
        EXPECT_EQ(ours.pixel(static_cast<int>(x * c.zoomX + c.zoomX - 1), static_cast<int>(y * c.zoomY)), expected);
    }
}

TEST(Present, APictureInsideBarsEqualsTheGeneralPathAndTheBarsAreBlack)
{
    test::offscreenApplication();
    const TestFrame source(320, 200);
    const PictureRect picture { 20, 50, 960, 600 }; // 3x in a 1000 x 700 area
    const QImage general = draw(Path::AnyZoom, source.frame, picture, 1000, 700);
    PresentationCache cache;
    for (const bool copied : { false, true }) {
        const QImage ours = draw(Path::Present, source.frame, picture, 1000, 700, &cache, copied);
        EXPECT_TRUE(ours.copy(20, 50, 960, 600) == general.copy(20, 50, 960, 600)) << copied;
        for (const QPoint bar : { QPoint(0, 0), QPoint(19, 300), QPoint(980, 300), QPoint(500, 49), QPoint(500, 650),
                                  QPoint(999, 699) })
            EXPECT_EQ(ours.pixel(bar), 0xFF000000u) << bar.x() << "," << bar.y();
    }
}

TEST(Present, ThePictureIsKeptBetweenFramesOfTheSameSize)
{
    test::offscreenApplication();
    TestFrame source(640, 400);
    PresentationCache cache;
    const PictureRect picture { 0, 0, 1280, 800 };
    draw(Path::Present, source.frame, picture, 1280, 800, &cache, true);
    ASSERT_TRUE(cache.picture);
    const uchar* kept = cache.picture->constBits();
    source.pixels[0] ^= 0xFF; // the next frame differs, the picture's memory does not
    const QImage second = draw(Path::Present, source.frame, picture, 1280, 800, &cache, true);
    EXPECT_EQ(cache.picture->constBits(), kept);
    EXPECT_EQ(second.pixel(1, 1), source.palette[source.pixels[0]] | 0xFF000000u);
}

} // namespace
} // namespace qm
