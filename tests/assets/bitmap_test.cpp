/*
 * Checks the one-pixel border that a bitmap keeps past its right and bottom sides, and what sizes
 * and buffers remain after a create, a release or a new frame allocation.
 */
#include "assets/bitmap.h"

#include <gtest/gtest.h>

#include <string>

namespace qm {
namespace {

// Runs to width and height inclusive, so the edge column and row show up in the text.
std::string block(const Bitmap& bitmap)
{
    std::string text;
    for (uint32_t y = 0; y <= bitmap.height; ++y) {
        for (uint32_t x = 0; x <= bitmap.width; ++x)
            text += static_cast<char>(bitmap.at(x, y));
        text += '/';
    }
    return text;
}

Bitmap twoByTwo()
{
    Bitmap bitmap;
    bitmap.create(2, 2);
    bitmap.row(0)[0] = 'p';
    bitmap.row(0)[1] = 'q';
    bitmap.row(1)[0] = 'r';
    bitmap.row(1)[1] = 's';
    return bitmap;
}

TEST(Bitmap, EdgesClampOrWrap)
{
    Bitmap clamped = twoByTwo();
    clamped.fillEdges(true);
    EXPECT_EQ(block(clamped), "pqq/rss/rss/");

    // Wrapping copies the opposite side: row "pq" gets 'p' as its edge, and the edge row repeats
    // row 0.
    Bitmap wrapped = twoByTwo();
    wrapped.fillEdges(false);
    EXPECT_EQ(block(wrapped), "pqp/rsr/pqp/");
}

TEST(Bitmap, CreateAndReleaseKeepStrideAndOffsets)
{
    Bitmap bitmap;
    bitmap.offsetX = 5;
    bitmap.create(7, 3);
    // 7 pixels plus the edge column give 8.
    EXPECT_EQ(bitmap.stride, 8);
    EXPECT_EQ(bitmap.width, 7u);
    EXPECT_FALSE(bitmap.empty());
    bitmap.palette = std::make_unique<uint32_t[]>(256);
    bitmap.release();
    EXPECT_TRUE(bitmap.empty());
    EXPECT_EQ(bitmap.palette, nullptr);
    EXPECT_EQ(bitmap.stride, 0);
    EXPECT_EQ(bitmap.width, 0u);
    EXPECT_EQ(bitmap.offsetX, 5); // offsets survive a release
}

TEST(AnimationSet, AllocateReplacesOldFrames)
{
    AnimationSet set;
    set.allocateFrames(3);
    set.width = 10;
    set.frames[1].create(4, 4);
    // Frame 1 had pixels and the set a width; both must be gone.
    set.allocateFrames(2);
    EXPECT_EQ(set.frameCount, 2u);
    EXPECT_EQ(set.width, 0u);
    EXPECT_TRUE(set.frames[1].empty());
    set.destroyFrames();
    EXPECT_TRUE(set.empty());
}

} // namespace
} // namespace qm
