/*
 * Draws triangles and sprites with known corners into a FrameBuffer and reads back the colours,
 * depths and ids pixel by pixel. The fixture hands each of its tests a cleared 320 x 200 frame; a
 * test then sets a texture, calls a fill and compares the buffers with numbers worked out by hand,
 * with a rule such as single coverage, or with a slow second implementation, referenceSprite.
 * Coordinates, depths and texture positions are fixed point with 32768 as 1.0. A fill is tested
 * against the depths earlier fills left, so the frame is cleared between fills that are to be
 * judged separately.
 */
#include "numerics/fixed_math.h"
#include "numerics/wrapping.h"
#include "render/frame_buffer.h"
#include "render/shading.h"
#include "tests/render/draw_fixture.h"

#include <gtest/gtest.h>

#include <deque>
#include <random>

namespace qm {
namespace {

using test::kPixel;
using test::screenVertex;

// Owns everything a frame points at while it draws: the light table and the textures. They are
// declared before the frame, and members are destroyed in reverse order, so they outlive it.
class Rasterizer : public ::testing::Test {
protected:
    void SetUp() override { use(320, 200); }

    // Can be called again inside a test to change the size, which also clears the frame.
    // ASSERT_TRUE returns from this function alone: when resize fails in SetUp gtest skips the
    // test body, but after a call from a body the test itself runs on.
    void use(uint32_t width, uint32_t height)
    {
        ASSERT_TRUE(frame.resize(width, height));
        frame.clear(0);
        frame.setLightTable(lights.data());
    }

    // One byte per pixel, rows stored one after another: at width 320, (5, 2) is index 645. The
    // coordinates are not checked against the frame here.
    uint8_t pixel(int32_t x, int32_t y) const { return frame.pixels[x + y * static_cast<int32_t>(frame.width())]; }
    int32_t depth(int32_t x, int32_t y) const { return frame.depthAt(x, y); }
    int32_t id(int32_t x, int32_t y) const { return frame.idAt(x, y); }

    uint32_t drawnCount() const { return test::drawnPixels(frame); }

    // Keeps a texture alive as long as the frame that draws with it.
    const Bitmap& keep(Bitmap bitmap) { return textures.emplace_back(std::move(bitmap)); }

    LightTable lights = test::identityLightTable();
    // A deque because adding at its end leaves references to earlier elements valid. Tests hold
    // several textures from keep() at once, and a vector could move them as it grows.
    std::deque<Bitmap> textures;
    FrameBuffer frame;
};

// The triangle (0,0) (4,0) (0,4) at depth 1.0 with the texture's corners on
// it: each pixel shows the texel under it, worked out by hand through the
// edge walk, the span set-up and the reciprocal table.
TEST_F(Rasterizer, TriangleFillsItsPixelsWithTheTexelsUnderThem)
{
    const Bitmap& texture = keep(test::numberedBitmap(4, 4));
    frame.setTexture(&texture);
    const ViewVertex a = screenVertex(0, 0, kPixel, 0, 0);
    const ViewVertex b = screenVertex(4 * kPixel, 0, kPixel, kPixel, 0);
    const ViewVertex c = screenVertex(0, 4 * kPixel, kPixel, 0, kPixel);
    using Fill = void (FrameBuffer::*)(const ViewVertex&, const ViewVertex&, const ViewVertex&, int32_t);
    // The three fills take the same arguments and must agree here: at one constant depth
    // perspective makes no difference, and the texture has no texel 0 for the keyed fill to skip.
    for (Fill fill : { &FrameBuffer::fillTrianglePerspective, &FrameBuffer::fillTriangleAffine,
                       &FrameBuffer::fillTriangleKeyed }) {
        frame.clear(0);
        (frame.*fill)(a, b, c, 0x10000005);
        // Two rows and columns more than the triangle reaches, so a pixel drawn past an edge is
        // caught.
        for (int32_t r = 0; r < 6; ++r)
            for (int32_t k = 0; k < 6; ++k) {
                // The sloping edge itself is outside: row 0 has columns 0 to 3 and row 3 only
                // column 0, which gives 4 + 3 + 2 + 1 = 10 pixels.
                const bool inside = r < 4 && k + r < 4;
                EXPECT_EQ(pixel(k, r), inside ? 1 + k + 4 * r : 0) << k << "," << r;
                // The depth buffer holds a reciprocal, 1.0 / z in fixed point shifted left by 4,
                // so nearer surfaces have larger values and a cleared 0 lies behind everything
                // drawn here.
                EXPECT_EQ(depth(k, r), inside ? 32768 << 4 : 0) << k << "," << r;
                EXPECT_EQ(id(k, r), inside ? 0x10000005 : 0) << k << "," << r;
            }
        EXPECT_EQ(drawnCount(), 10u);
    }
}

TEST_F(Rasterizer, OnlyClockwiseTrianglesAreDrawn)
{
    const ViewVertex a = screenVertex(10 * kPixel, 10 * kPixel, kPixel);
    const ViewVertex b = screenVertex(40 * kPixel, 12 * kPixel, kPixel);
    const ViewVertex c = screenVertex(20 * kPixel, 50 * kPixel, kPixel);
    // Each fill gets another rotation of the same reversed order, so rejection must not depend on
    // which corner comes first.
    frame.fillTrianglePerspective(a, c, b, 1); // counter-clockwise on the screen
    frame.fillTriangleAffine(c, b, a, 1);
    frame.fillTriangleKeyed(b, a, c, 1);
    EXPECT_EQ(drawnCount(), 0u);
    // The rotations of the clockwise order. The triangle's area is (30 * 40 - 2 * 10) / 2 = 590
    // pixels, so more than 500 means it was really filled and not just touched.
    for (const auto& order : { std::array { a, b, c }, std::array { b, c, a }, std::array { c, a, b } }) {
        frame.clear(0);
        frame.fillTrianglePerspective(order[0], order[1], order[2], 1);
        EXPECT_GT(drawnCount(), 500u);
    }
}

TEST_F(Rasterizer, TrianglesAreCutToTheViewRows)
{
    // Below the view (rows 146 on belong to the status bar): nothing.
    frame.fillTrianglePerspective(screenVertex(10 * kPixel, 150 * kPixel, kPixel),
                                  screenVertex(40 * kPixel, 150 * kPixel, kPixel),
                                  screenVertex(20 * kPixel, 190 * kPixel, kPixel), 1);
    EXPECT_EQ(drawnCount(), 0u);
    // Straddling the left edge: the span starts at column 0.
    frame.fillTrianglePerspective(screenVertex(-30 * kPixel, 10 * kPixel, kPixel),
                                  screenVertex(20 * kPixel, 10 * kPixel, kPixel),
                                  screenVertex(-30 * kPixel, 60 * kPixel, kPixel), 1);
    // The sloping edge runs along x = 30 - y. Row 10 therefore ends before column 20, row 29 keeps
    // column 0 alone, and by row 40 the whole span lies left of the view.
    EXPECT_NE(depth(0, 10), 0);
    EXPECT_NE(depth(19, 10), 0);
    EXPECT_EQ(depth(20, 10), 0);
    EXPECT_NE(depth(0, 29), 0);
    EXPECT_EQ(depth(0, 40), 0);
}

// Two triangles of a quad share the diagonal: every pixel of the quad is
// drawn by exactly one of them, with no gap along the diagonal.
TEST_F(Rasterizer, QuadHalvesCoverEachPixelOnceWithoutHoles)
{
    std::mt19937 random(7);
    // Less than one pixel, so corners land between pixel positions; the multiplied uses below also
    // vary the slopes, by just under 20 pixels at most.
    std::uniform_int_distribution<int32_t> jitter(0, kPixel - 1);
    for (int round = 0; round < 40; ++round) {
        // A convex quad, clockwise on the screen, corners off the pixel grid.
        const ViewVertex topLeft = screenVertex(20 * kPixel + jitter(random), 10 * kPixel + jitter(random), kPixel);
        const ViewVertex topRight = screenVertex(200 * kPixel + jitter(random) * 20, 20 * kPixel + jitter(random), kPixel);
        const ViewVertex bottomRight = screenVertex(180 * kPixel + jitter(random), 120 * kPixel + jitter(random) * 10, kPixel);
        const ViewVertex bottomLeft = screenVertex(30 * kPixel + jitter(random) * 5, 100 * kPixel + jitter(random), kPixel);
        // Counts, for each pixel, how many of the two halves drew it.
        std::vector<int> coverage(frame.pixelCount);
        for (int half = 0; half < 2; ++half) {
            // Each half is drawn on an empty frame. Both lie at the same depth, so in a shared
            // frame the strict depth test would reject the second half's pixels along the diagonal
            // and hide a double coverage.
            frame.clear(0);
            if (half == 0)
                frame.fillTrianglePerspective(topLeft, topRight, bottomRight, 1);
            else
                frame.fillTrianglePerspective(topLeft, bottomRight, bottomLeft, 1);
            for (uint32_t i = 0; i < frame.pixelCount; ++i)
                coverage[i] += frame.depthBuffer[i] != 0 ? 1 : 0;
        }
        for (uint32_t r = 0; r < frame.viewHeight; ++r) {
            // A row cuts a convex quad in one unbroken stretch, so a second start of coverage in
            // the same row means that a pixel between the halves was left out.
            int runs = 0;
            for (uint32_t k = 0; k < frame.width(); ++k) {
                const int here = coverage[k + r * frame.width()];
                ASSERT_LE(here, 1) << "drawn twice at " << k << "," << r << " in round " << round;
                // Column 0 is tested first because k - 1 would otherwise reach the last pixel of
                // the row above, or index before the vector in row 0.
                if (here == 1 && (k == 0 || coverage[k - 1 + r * frame.width()] == 0))
                    ++runs;
            }
            ASSERT_LE(runs, 1) << "a hole in row " << r << " in round " << round;
        }
    }
}

TEST(Shading, TextureCoordinatesClampToTheLastTexel)
{
    struct Case { int32_t coordinate; uint32_t size; uint32_t texel; };
    // Inside the range the texel is coordinate * size / 32768 rounded down: 8191 * 4 = 32764 gives
    // 0, 8192 * 4 = 32768 gives 1. Negative coordinates go to the last texel as well, not to the
    // first.
    const Case cases[] = {
        { 0, 4, 0 }, { 8191, 4, 0 }, { 8192, 4, 1 }, { 24575, 4, 2 }, { 32767, 4, 3 },
        { 32768, 4, 3 },  // 1.0 is the last texel, not one past it
        { 40000, 4, 3 }, { -1, 4, 3 }, { -32768, 64, 63 }, // negative clamps too
        { 16384, 1, 0 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(texelIndex(c.coordinate, c.size), c.texel) << c.coordinate << " of " << c.size;
}

TEST_F(Rasterizer, DitherSpreadsBrightnessOverNeighbouringLightRows)
{
    // Assigning replaces the contents in place; the frame already holds the pointer to this table
    // from use(), so it needs no second setLightTable.
    lights = test::rowLightTable(); // pixels show 100 + the light row
    const Bitmap& texture = keep(test::numberedBitmap(1, 1));
    frame.setTexture(&texture);
    struct Case { int32_t brightness; uint8_t rows[4]; };
    // Rows for the dither values 0 .. 3, that is (row XOR column) AND 3.
    const Case cases[] = {
        { 0, { 100, 100, 101, 101 } },
        { 16384, { 107, 107, 108, 108 } },
        { 32767, { 113, 114, 114, 115 } },
        { -50000, { 100, 100, 101, 101 } }, // out of range: held at the ends of the table
        { 900000, { 113, 114, 114, 115 } },
    };
    for (const Case& c : cases) {
        frame.clear(0);
        // A sprite takes its brightness from the top left corner alone, while the triangle below
        // needs it at all three corners to stay even.
        frame.fillSprite(screenVertex(0, 0, kPixel, 0, 0, c.brightness), screenVertex(8 * kPixel, 0, kPixel),
                         screenVertex(0, 8 * kPixel, kPixel), 0);
        // At brightness 32767, row 0 repeats 113, 114, 114, 115 and row 1 repeats 114, 113, 115,
        // 114, since the XOR swaps neighbours on odd rows.
        for (int32_t r = 0; r < 8; ++r)
            for (int32_t k = 0; k < 8; ++k)
                ASSERT_EQ(pixel(k, r), c.rows[(r ^ k) & 3]) << c.brightness << " at " << k << "," << r;
        frame.clear(0);
        frame.fillTriangleAffine(screenVertex(0, 0, kPixel, 0, 0, c.brightness),
                                 screenVertex(8 * kPixel, 0, kPixel, 0, 0, c.brightness),
                                 screenVertex(0, 8 * kPixel, kPixel, 0, 0, c.brightness), 0);
        for (int32_t r = 0; r < 8; ++r)
            for (int32_t k = 0; k + r < 8; ++k)
                ASSERT_EQ(pixel(k, r), c.rows[(r ^ k) & 3]) << c.brightness << " at " << k << "," << r;
    }
}

TEST_F(Rasterizer, DepthTestIsStrict)
{
    const Bitmap& first = keep(test::bitmapFrom({ "11", "11" }));
    const Bitmap& second = keep(test::bitmapFrom({ "22", "22" }));
    // Draws a 4 x 4 pixel sprite at the top left corner. Successive calls are deliberately not
    // separated by a clear, as each result depends on the depth the one before left.
    auto sprite = [this](const Bitmap& texture, int32_t z, int32_t id) {
        frame.setTexture(&texture);
        frame.fillSprite(screenVertex(0, 0, z), screenVertex(4 * kPixel, 0, z), screenVertex(0, 4 * kPixel, z), id);
    };
    sprite(first, 2 * kPixel, 0x30000001);
    sprite(second, 2 * kPixel, 0x30000002); // the same depth: the first stays
    EXPECT_EQ(pixel(1, 1), 1);
    EXPECT_EQ(id(1, 1), 0x30000001);
    EXPECT_EQ(depth(1, 1), 16384 << 4);
    // 1.0 / 3 is about 10922, less than the stored 16384, so the test fails for every pixel.
    sprite(second, 3 * kPixel, 0x30000002); // farther: hidden
    EXPECT_EQ(pixel(1, 1), 1);
    sprite(second, kPixel, 0); // nearer: drawn, and its id 0 is written too
    EXPECT_EQ(pixel(1, 1), 2);
    EXPECT_EQ(id(1, 1), 0);
    EXPECT_EQ(depth(1, 1), 32768 << 4);
}

TEST_F(Rasterizer, KeyedTrianglesSkipTexelZeroEntirely)
{
    // A dot is texel 0, the clear one, so columns 1 and 3 are open.
    const Bitmap& grille = keep(test::bitmapFrom({ "1.1.", "1.1.", "1.1.", "1.1." }));
    frame.setTexture(&grille);
    frame.fillTriangleKeyed(screenVertex(0, 0, kPixel, 0, 0), screenVertex(4 * kPixel, 0, kPixel, kPixel, 0),
                            screenVertex(0, 4 * kPixel, kPixel, 0, kPixel), 0x10000001);
    EXPECT_EQ(pixel(0, 0), 1);
    EXPECT_EQ(id(0, 0), 0x10000001);
    // A skipped texel must leave depth and id alone too; otherwise the opening would hide what is
    // drawn behind it later.
    EXPECT_EQ(pixel(1, 0), 0);
    EXPECT_EQ(depth(1, 0), 0);
    EXPECT_EQ(id(1, 0), 0);
    // Column 0 has four pixels inside the triangle and column 2 has two.
    EXPECT_EQ(drawnCount(), 6u); // columns 0 and 2 of the ten pixels
}

// Row L of this table darkens colour c to c + 16 L: what a shadow texel did
// to the pixel behind it can be read back.
LightTable shiftingLightTable()
{
    LightTable table {};
    // The table is stored row after row, 256 colours each: index 8 * 256 + 3 holds 3 + 128 = 131.
    // Sums past 255 wrap to a byte, so expected values need the same cast.
    for (uint32_t i = 0; i < kLightTableBytes; ++i)
        table[i] = static_cast<uint8_t>((i & 0xFF) + 16 * (i / 256));
    return table;
}

TEST_F(Rasterizer, ShadowSpritesDarkenWhatIsBehindThem)
{
    lights = shiftingLightTable();
    const Bitmap& wall = keep(test::bitmapFrom({ "3" }));
    const Bitmap& ghost = keep(test::bitmapFrom({ "5E.1" })); // 5 and 1 darken, E (14) shows unlit, . is clear
    // A wall over the left half, nothing (colour 0) over the right half.
    frame.setTexture(&wall);
    // Four columns of wall at depth 4.0, behind the shadow sprite at 1.0. At eight pixels wide,
    // the sprite gives each of its four texels two columns: 5 over columns 0 and 1, E over 2 and
    // 3, clear over 4 and 5, 1 over 6 and 7.
    frame.fillSprite(screenVertex(0, 0, 4 * kPixel, 0, 0, 32767), screenVertex(4 * kPixel, 0, 4 * kPixel),
                     screenVertex(0, 8 * kPixel, 4 * kPixel), 0x10000000);
    const uint8_t lit = pixel(0, 0);
    frame.setTexture(&ghost);
    frame.fillSpriteShadow(screenVertex(0, 0, kPixel), screenVertex(8 * kPixel, 0, kPixel),
                           screenVertex(0, 8 * kPixel, kPixel), 0x20000001);
    // A darkening texel t sends the colour already in the frame through light row 13 - t, so texel
    // 5 uses row 8 and texel 1 row 12. The wall shows 3 + 16 * 13 = 211 here, and 211 + 128 wraps
    // to 83.
    EXPECT_EQ(pixel(0, 0), static_cast<uint8_t>(lit + 16 * (13 - 5))); // the wall, darkened by row 8
    EXPECT_EQ(pixel(2, 0), 14);                                         // unlit
    EXPECT_EQ(pixel(4, 0), 0);                                          // clear texel over nothing
    EXPECT_EQ(depth(4, 0), 0);
    EXPECT_EQ(pixel(6, 0), static_cast<uint8_t>(0 + 16 * 12));          // colour 0 through row 12
    EXPECT_EQ(id(6, 0), 0x20000001);
    EXPECT_EQ(id(0, 3), 0x20000001);

    // With the wall gone the background is colour 0, so the darkened pixels below are simply 16
    // times their row.
    frame.clear(0);
    frame.fillSpriteShadowMirrored(screenVertex(0, 0, kPixel), screenVertex(8 * kPixel, 0, kPixel),
                                   screenVertex(0, 8 * kPixel, kPixel), 0);
    // Read right to left from 1.0 - fu: pixel k takes texel 3 - (k - 1) / 2.
    const uint8_t expected[8] = { 16 * 12, 16 * 12, 16 * 12, 0, 0, 14, 14, 16 * 8 };
    // Pixel 0 reads at exactly 1.0 and depends on the clamp to the last texel. That is why the
    // first texel read covers three pixels and the last one only one.
    for (int32_t k = 0; k < 8; ++k)
        EXPECT_EQ(pixel(k, 0), expected[k]) << k;
}

// A sprite fill written out pixel by pixel exactly as described, with the
// horizontal fraction divided afresh for every pixel.
void referenceSprite(FrameBuffer& frame, const ViewVertex& topLeft, const ViewVertex& topRight,
                     const ViewVertex& bottomLeft, int32_t id, bool mirrored)
{
    // The first whole pixel at or after v: 32768 gives 1, 32769 gives 2. Used for both ends of a
    // span it includes the left or top edge and excludes the right or bottom one, so sprites that
    // touch do not overlap.
    auto ceil = [](int32_t v) { return (v + 32767) >> 15; };
    const Bitmap& texture = *frame.texture;
    // One depth for the whole sprite, taken from the top left corner; z = 2.0 gives 16384 << 4.
    const int32_t key = fixedDiv(32768, topLeft.z) << 4;
    for (int32_t r = std::max(0, ceil(topLeft.y)); r < std::min<int32_t>(frame.viewHeight, ceil(bottomLeft.y)); ++r) {
        // No division by zero: a row gets here only if topLeft.y <= r * 32768 < bottomLeft.y, so
        // the height is positive and the fraction lies from 0 up to but not including 1.0. The
        // same holds for fu across the columns.
        const int32_t fv = fixedDiv(r * 32768 - topLeft.y, bottomLeft.y - topLeft.y);
        for (int32_t k = std::max(0, ceil(topLeft.x)); k < std::min(frame.viewWidth, ceil(topRight.x)); ++k) {
            const size_t at = static_cast<size_t>(k + r * frame.viewWidth);
            // Equal depth counts as hidden, so the sprite drawn first keeps the pixel.
            if (frame.depthBuffer[at] >= key)
                continue;
            int32_t fu = fixedDiv(k * 32768 - topLeft.x, topRight.x - topLeft.x);
            if (mirrored)
                fu = 32768 - fu;
            const uint8_t texel = texture.at(texelIndex(fu, texture.width), texelIndex(fv, texture.height));
            // Must come before the writes: a clear texel changes none of the three buffers.
            if (texel == 0)
                continue;
            // lightLevel gives the offset of a row in the light table, chosen from the brightness
            // and the dither value, and the texel picks the entry within it.
            frame.pixels[at] = frame.lightTable[lightLevel(topLeft.brightness, (r ^ k) & 3) + texel];
            frame.idBuffer[at] = id;
            frame.depthBuffer[at] = key;
        }
    }
}

TEST_F(Rasterizer, SpritesMatchThePixelByPixelDescription)
{
    use(960, 600);
    const Bitmap& texture = keep(test::numberedBitmap(13, 9));
    frame.setTexture(&texture);
    // A second frame with buffers of its own but the same light table and texture, so any
    // difference comes from the fill code.
    FrameBuffer expected;
    ASSERT_TRUE(expected.resize(960, 600));
    expected.clear(0);
    expected.setLightTable(lights.data());
    expected.setTexture(&texture);
    std::mt19937 random(11);
    // Reaches past the view on every side, and sizes go from a third of a pixel to 700 pixels, so
    // clipped, tiny and empty sprites all occur.
    std::uniform_int_distribution<int32_t> position(-200 * kPixel, 1100 * kPixel);
    std::uniform_int_distribution<int32_t> size(kPixel / 3, 700 * kPixel);
    std::uniform_int_distribution<int32_t> depthOf(8192, 40 * kPixel);
    // The sprites pile up in both frames without a clear, so the comparison also covers overlaps
    // and the depth test; even rounds draw plain, odd ones mirrored.
    for (int i = 0; i < 60; ++i) {
        const int32_t x = position(random), y = position(random) / 2, z = depthOf(random);
        const ViewVertex topLeft = screenVertex(x, y, z, 0, 0, (i * 977) % 32768);
        const ViewVertex topRight = screenVertex(x + size(random), y, z);
        const ViewVertex bottomLeft = screenVertex(x, y + size(random), z);
        const bool mirrored = i % 2 == 1;
        if (mirrored)
            frame.fillSpriteMirrored(topLeft, topRight, bottomLeft, i);
        else
            frame.fillSprite(topLeft, topRight, bottomLeft, i);
        referenceSprite(expected, topLeft, topRight, bottomLeft, i, mirrored);
    }
    // Guards against two empty frames agreeing: over 100000 of the 576000 pixels must be drawn.
    ASSERT_GT(drawnCount(), 100000u);
    for (uint32_t p = 0; p < frame.pixelCount; ++p) {
        ASSERT_EQ(frame.pixels[p], expected.pixels[p]) << p;
        ASSERT_EQ(frame.depthBuffer[p], expected.depthBuffer[p]) << p;
        ASSERT_EQ(frame.idBuffer[p], expected.idBuffer[p]) << p;
    }
}

// Whatever the vertices, depths, brightness values and textures, nothing is
// written outside the view: the status bar rows stay as they were.
TEST_F(Rasterizer, OutOfRangeInputStaysInsideTheView)
{
    use(640, 400);
    // A colour other than 0 in the status bar rows makes a stray write of 0 visible as well.
    frame.clear(77);
    const Bitmap& empty = keep(Bitmap {});
    const Bitmap& texture = keep(test::numberedBitmap(3, 5));
    const int32_t extremes[] = { INT32_MIN, -1 << 30, -kPixel, -1, 0, 1, 8191, kPixel, 1 << 30, INT32_MAX };
    for (const Bitmap* t : { &texture, &empty })
        for (int32_t big : extremes)
            for (int32_t z : { INT32_MIN, -kPixel, 0, 1, 100, 8191, INT32_MAX }) {
                frame.setTexture(t);
                // INT32_MIN has no positive counterpart and plain negation would overflow, which
                // is undefined; wrapSub gives INT32_MIN again. The differences below wrap for the
                // same reason.
                const int32_t minusBig = wrapSub(0, big);
                const ViewVertex a = screenVertex(big, minusBig, z, big, minusBig, big);
                const ViewVertex b = screenVertex(wrapSub(INT32_MAX, big), 10 * kPixel, z ^ 5, minusBig, big, minusBig);
                const ViewVertex c = screenVertex(minusBig, INT32_MAX, 8192, big, big, big);
                // The corners go in with changing order, so both windings occur and the same
                // values serve in turn as each corner of a sprite.
                frame.fillTrianglePerspective(a, b, c, 1);
                frame.fillTriangleKeyed(c, b, a, 2);
                frame.fillTriangleAffine(b, c, a, 3);
                frame.fillSprite(a, b, c, 4);
                frame.fillSpriteMirrored(c, a, b, 5);
                frame.fillSpriteShadow(b, c, a, 6);
                frame.fillSpriteShadowMirrored(a, c, b, 7);
            }
    // Only the rows below the view are checked; inside it such input may draw anything.
    for (uint32_t p = frame.viewHeight * frame.width(); p < frame.pixelCount; ++p) {
        ASSERT_EQ(frame.pixels[p], 77) << p;
        ASSERT_EQ(frame.depthBuffer[p], 0) << p;
        ASSERT_EQ(frame.idBuffer[p], 0) << p;
    }
    // A texture without pixels draws nothing.
    frame.clear(0);
    // These corners lie in the view in the clockwise order that would be drawn, so the count of 0
    // is due to the texture alone.
    frame.setTexture(&empty);
    frame.fillTrianglePerspective(screenVertex(0, 0, kPixel), screenVertex(40 * kPixel, 0, kPixel),
                                  screenVertex(0, 40 * kPixel, kPixel), 1);
    frame.fillSprite(screenVertex(0, 0, kPixel), screenVertex(40 * kPixel, 0, kPixel),
                     screenVertex(0, 40 * kPixel, kPixel), 1);
    EXPECT_EQ(drawnCount(), 0u);
}

} // namespace
} // namespace qm
