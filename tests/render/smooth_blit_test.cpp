// "Smooth Blit" against a reference written from the filter's definition
// (platform/smooth_scale.h) pixel by pixel: every source pixel's weight
// along each axis, then the exact rounded sum for each picture pixel. The
// filter is exact integer arithmetic, so the two must be equal, at every
// zoom, enlarging, shrinking or both, written straight into the target or
// through the picture kept between frames.

#include "platform/presentation.h"
#include "tests/app/offscreen_application.h"
#include "tests/render/test_frame.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace qm {
namespace {

using test::TestFrame;

// floor(numerator / denominator + 1/2) for a positive denominator.
int64_t roundHalfUp(int64_t numerator, int64_t denominator)
{
    const int64_t twice = 2 * numerator + denominator;
    const int64_t over = 2 * denominator;
    return twice >= 0 ? twice / over : -((-twice + over - 1) / over);
}

// One axis: for each destination pixel the source pixels with a weight, and
// the weights' total.
struct ReferenceAxis {
    int64_t total = 0;
    std::vector<std::vector<std::pair<uint32_t, int64_t>>> taps;
};

ReferenceAxis referenceAxis(uint32_t sourceSize, uint32_t destinationSize)
{
    const int64_t s = sourceSize;
    const int64_t n = destinationSize;
    ReferenceAxis axis;
    axis.taps.resize(destinationSize);
    axis.total = n >= s ? 64 : 256;
    for (int64_t d = 0; d < n; ++d) {
        for (int64_t i = 0; i < s; ++i) {
            int64_t weight = 0;
            if (n >= s) {
                // The centre's position (d + 0.5) * s / n - 0.5 = ((2d + 1)s - n) / 2n, in 64ths.
                const int64_t position = std::clamp<int64_t>(roundHalfUp(64 * ((2 * d + 1) * s - n), 2 * n), 0, 64 * (s - 1));
                if (i == position / 64)
                    weight += 64 - position % 64;
                if (i == position / 64 + 1)
                    weight += position % 64;
            } else {
                // The span [d * s / n, (d + 1) * s / n) before source position x, in 1/n pixels.
                const auto before = [&](int64_t x) { return std::clamp<int64_t>(x * n - d * s, 0, s); };
                weight = roundHalfUp(256 * before(i + 1), s) - roundHalfUp(256 * before(i), s);
            }
            if (weight != 0)
                axis.taps[static_cast<size_t>(d)].push_back({ static_cast<uint32_t>(i), weight });
        }
    }
    return axis;
}

// The whole area as it should look: the filtered picture, black around it.
QImage reference(const IndexedFrame& frame, const PictureRect& picture, uint32_t areaWidth, uint32_t areaHeight)
{
    QImage image(static_cast<int>(areaWidth), static_cast<int>(areaHeight), QImage::Format_RGB32);
    image.fill(0xFF000000u);
    const ReferenceAxis across = referenceAxis(frame.width, picture.width);
    const ReferenceAxis down = referenceAxis(frame.height, picture.height);
    const int64_t total = across.total * down.total;
    for (uint32_t y = 0; y < picture.height; ++y) {
        for (uint32_t x = 0; x < picture.width; ++x) {
            int64_t sums[3] = {};
            for (const auto& [sy, wy] : down.taps[y])
                for (const auto& [sx, wx] : across.taps[x]) {
                    const uint32_t colour = frame.palette[frame.pixels[static_cast<size_t>(sy) * frame.width + sx]];
                    for (int c = 0; c < 3; ++c)
                        sums[c] += wx * wy * ((colour >> (8 * c)) & 0xFF);
                }
            QRgb pixel = 0xFF000000u;
            for (int c = 0; c < 3; ++c)
                pixel |= static_cast<QRgb>(roundHalfUp(sums[c], total)) << (8 * c);
            image.setPixel(picture.x + static_cast<int>(x), picture.y + static_cast<int>(y), pixel);
        }
    }
    return image;
}

// A 32-bit image is written straight into; one of 24 bits (which holds
// every colour as well) gets the picture through the cache and a copy.
QImage present(const IndexedFrame& frame, const PictureRect& picture, uint32_t areaWidth, uint32_t areaHeight,
               PresentationCache& cache, bool copied)
{
    QImage image(static_cast<int>(areaWidth), static_cast<int>(areaHeight),
                 copied ? QImage::Format_RGB888 : QImage::Format_RGB32);
    image.fill(QColor(0, 255, 0));
    QPainter painter(&image);
    PaintTarget target { &painter, false, &cache };
    presentIndexedFrame(target, frame, picture, areaWidth, areaHeight, StretchMode::Smooth);
    painter.end();
    EXPECT_TRUE(target.drawn);
    return image.convertToFormat(QImage::Format_RGB32);
}

// Empty when equal, else the first pixel that differs and how many do.
std::string difference(const QImage& ours, const QImage& expected)
{
    if (ours.size() != expected.size())
        return "the sizes differ";
    std::ostringstream text;
    int count = 0;
    for (int y = 0; y < ours.height(); ++y)
        for (int x = 0; x < ours.width(); ++x)
            if (ours.pixel(x, y) != expected.pixel(x, y) && count++ == 0)
                text << std::hex << "at " << std::dec << x << "," << y << std::hex << ": " << ours.pixel(x, y)
                     << " instead of " << expected.pixel(x, y);
    if (count != 0)
        text << std::dec << " (" << count << " pixels differ)";
    return text.str();
}

struct Case {
    const char* name;
    uint32_t frameWidth, frameHeight;
    PictureRect picture;
    uint32_t areaWidth, areaHeight;
};

const Case kCases[] = {
    { "1x", 640, 400, { 0, 0, 640, 400 }, 640, 400 },
    { "2x", 960, 600, { 0, 0, 1920, 1200 }, 1920, 1200 },
    { "3x", 960, 600, { 0, 0, 2880, 1800 }, 2880, 1800 },
    { "4x", 320, 200, { 0, 0, 1280, 800 }, 1280, 800 },
    { "5x", 320, 200, { 0, 0, 1600, 1000 }, 1600, 1000 },
    { "2x of odd sizes", 321, 201, { 0, 0, 642, 402 }, 642, 402 },
    { "3x of a tiny frame", 7, 5, { 0, 0, 21, 15 }, 21, 15 },
    { "2x across, 1.665x down", 320, 200, { 0, 0, 640, 333 }, 640, 333 },
    { "non-integer enlargement", 640, 400, { 0, 0, 1000, 700 }, 1000, 700 },
    { "barely enlarged", 320, 200, { 0, 0, 321, 201 }, 321, 201 },
    { "64x, where centres fall halfway between 64ths", 5, 3, { 0, 0, 320, 192 }, 320, 192 },
    { "shrunk", 960, 600, { 0, 0, 500, 300 }, 500, 300 },
    { "shrunk by odd amounts", 960, 600, { 0, 0, 333, 211 }, 333, 211 },
    { "shrunk to a pixel", 40, 30, { 0, 0, 1, 1 }, 1, 1 },
    { "shrunk where weights fall halfway between 256ths", 1024, 512, { 0, 0, 301, 171 }, 301, 171 },
    { "enlarged across, shrunk down", 640, 400, { 0, 0, 1000, 300 }, 1000, 300 },
    { "shrunk across, enlarged down", 640, 400, { 0, 0, 500, 700 }, 500, 700 },
    { "a frame one pixel wide", 1, 200, { 0, 0, 3, 600 }, 3, 600 },
    { "a frame one pixel tall", 200, 1, { 0, 0, 500, 7 }, 500, 7 },
    { "a one-pixel frame", 1, 1, { 0, 0, 7, 5 }, 7, 5 },
    { "3.5x between bars left and right", 320, 200, { 40, 0, 1120, 700 }, 1200, 700 },
    { "an aspect rectangle between bars above and below", 640, 400, { 0, 37, 1000, 625 }, 1000, 700 },
    { "2x inside bars all round", 320, 200, { 20, 50, 640, 400 }, 700, 520 },
};

TEST(SmoothBlit, EqualsTheReferenceFilterAtEveryZoomStraightOrThroughTheCache)
{
    test::offscreenApplication();
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const TestFrame source(c.frameWidth, c.frameHeight);
        const QImage expected = reference(source.frame, c.picture, c.areaWidth, c.areaHeight);
        for (const bool copied : { false, true }) {
            PresentationCache cache;
            EXPECT_EQ(difference(present(source.frame, c.picture, c.areaWidth, c.areaHeight, cache, copied), expected), "")
                << (copied ? "through the cache" : "straight");
        }
    }
}

TEST(SmoothBlit, TheKeptFilterFollowsEachNewFrameAndSize)
{
    test::offscreenApplication();
    TestFrame source(320, 200);
    PresentationCache cache;
    const PictureRect twice { 0, 0, 640, 400 };
    present(source.frame, twice, 640, 400, cache, true);
    ASSERT_TRUE(cache.smooth);
    ASSERT_TRUE(cache.picture);
    const SmoothScaler* kept = cache.smooth.get();
    const uchar* picture = cache.picture->constBits();

    // The next frame differs in its pixels and its palette; the filter and
    // the picture's memory stay.
    for (size_t i = 0; i < source.pixels.size(); i += 3)
        source.pixels[i] = static_cast<uint8_t>(source.pixels[i] ^ 0x5A);
    source.palette[7] = 0x00FFFFFFu;
    EXPECT_EQ(difference(present(source.frame, twice, 640, 400, cache, true), reference(source.frame, twice, 640, 400)), "");
    EXPECT_EQ(cache.smooth.get(), kept);
    EXPECT_EQ(cache.picture->constBits(), picture);

    // Another size, then a smaller one, with the same filter.
    const PictureRect larger { 0, 0, 1000, 700 };
    EXPECT_EQ(difference(present(source.frame, larger, 1000, 700, cache, false), reference(source.frame, larger, 1000, 700)), "");
    const PictureRect smaller { 0, 0, 100, 90 };
    EXPECT_EQ(difference(present(source.frame, smaller, 100, 90, cache, false), reference(source.frame, smaller, 100, 90)), "");
    EXPECT_EQ(cache.smooth.get(), kept);

    // A frame of two rows, whose rows the filter still holds from the one
    // before when the next comes.
    TestFrame strip(50, 2);
    const PictureRect wide { 0, 0, 100, 4 };
    present(strip.frame, wide, 100, 4, cache, false);
    for (uint8_t& pixel : strip.pixels)
        pixel = static_cast<uint8_t>(pixel + 1);
    EXPECT_EQ(difference(present(strip.frame, wide, 100, 4, cache, false), reference(strip.frame, wide, 100, 4)), "");
}

} // namespace
} // namespace qm
