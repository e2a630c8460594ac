#include "numerics/fixed_math.h"
#include "numerics/random.h"
#include "render/frame_buffer.h"
#include "render/view_projection.h"
#include "tests/render/world_drawing.h"
#include "tests/render/draw_fixture.h"
#include "world/game_context.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace qm {
namespace {

using test::kPixel;

ViewVertex at(int32_t x, int32_t y, int32_t z) { return { x, y, z, 0, 0, 0 }; }

class ViewPipeline : public ::testing::Test {
protected:
    void SetUp() override
    {
        useSize(640, 400);
        world->player.x = 10 * kPixel + kPixel / 2;
        world->player.z = 10 * kPixel + kPixel / 2;
        world->player.eyeHeight = 46208;
        world->setHeading(0);
    }

    void useSize(uint32_t width, uint32_t height)
    {
        ASSERT_TRUE(frame.resize(width, height));
        frame.clear(0);
        frame.setLightTable(lights.data());
        frame.setTexture(nullptr);
    }

    uint32_t drawnCount() const { return test::drawnPixels(frame); }

    LightTable lights = test::identityLightTable();
    FrameBuffer frame;
    DataSet data; // none unless a test gives the world some
    std::unique_ptr<GameContext> world = std::make_unique<GameContext>(data);
};

TEST_F(ViewPipeline, HeadingSineAndCosineComeFromTheSinglePrecisionAngle)
{
    struct Case { int32_t heading, sine, cosine; };
    const Case cases[] = {
        { 0, 0, 32768 },
        { 8192, 32767, 0 },   // sin of the float nearest pi/2 * 0.99999.. is just below 1
        { 16384, 0, -32767 }, // 3.14159 is not quite pi
        { 4096, 23170, 23170 },
    };
    for (const Case& c : cases) {
        world->setHeading(c.heading);
        EXPECT_EQ(world->player.heading, c.heading);
        EXPECT_EQ(world->player.headingSin, c.sine) << c.heading;
        EXPECT_EQ(world->player.headingCos, c.cosine) << c.heading;
    }
    world->setHeading(100);
    world->turnBy(-300);
    EXPECT_EQ(world->player.heading, 32568); // wraps within the turn
}

TEST(ViewProjection, FollowsTheRenderHeightAlone)
{
    struct Case { uint32_t height; int32_t halfWidth, halfHeight; };
    const Case cases[] = {
        { 200, 160, 73 }, { 399, 160, 73 }, { 400, 320, 146 }, { 600, 480, 219 }, { 1600, 1280, 584 },
    };
    for (const Case& c : cases) {
        const ViewProjection projection = viewProjectionFor(c.height);
        EXPECT_EQ(projection.halfWidth, c.halfWidth) << c.height;
        EXPECT_EQ(projection.halfHeight, c.halfHeight) << c.height;
        EXPECT_EQ(projection.factorX, 32890) << c.height;
        EXPECT_EQ(projection.factorY, 72089);
    }
}

TEST_F(ViewPipeline, EyeSpaceLooksAlongTheHeading)
{
    // Heading 0 looks toward -z with +x to the right.
    ViewVertex eye = toEye(eyePoseOf(*test::describe(*world)), world->player.x + kPixel, 46208 + kPixel / 2, world->player.z - 2 * kPixel);
    EXPECT_EQ(eye.x, kPixel);
    EXPECT_EQ(eye.y, kPixel / 2);
    EXPECT_EQ(eye.z, 2 * kPixel);
    // Half a turn later +z is ahead and +x on the left.
    world->setHeading(16384);
    eye = toEye(eyePoseOf(*test::describe(*world)), world->player.x + kPixel, 46208, world->player.z + 2 * kPixel);
    EXPECT_EQ(eye.x, -32767);
    EXPECT_EQ(eye.z, 65534);
}

TEST_F(ViewPipeline, BrightnessFallsOffFromFullAtThreeQuartersToNothingAtTwoAndThreeQuarterCells)
{
    world->illuminate = 1;
    struct Case { int32_t distance; int32_t brightness; };
    const Case cases[] = {
        { 0, 32767 }, { 24576, 32767 }, // 0.75 cells: still full
        { 57344, 16383 },               // 1.75 cells: n = 16384
        { 90111, 15 }, { 90112, 0 },    // 2.75 cells: nothing (the root has 10 fraction bits)
    };
    for (const Case& c : cases)
        EXPECT_EQ(test::brightnessNow(*world, world->player.x + c.distance, world->player.z), c.brightness) << c.distance;

    // A flickering light adds its current strength, scaled the same way;
    // the sum saturates.
    world->illuminate = 0;
    world->level.lights[3] = { world->player.x, kPixel, world->player.z + 57344, 20000, 20000, 0, 0 };
    EXPECT_EQ(test::brightnessNow(*world, world->player.x, world->player.z), 9999); // 16383 * 20000 >> 15
    world->level.projectiles[15] = { world->player.x, kPixel, world->player.z, 0, 0, 30000, 0, 0, SoundId {}, 0, ProjectileState::Flying };
    EXPECT_EQ(test::brightnessNow(*world, world->player.x, world->player.z), 32767);
    world->level.projectiles[15].state = ProjectileState::Free; // a free slot gives no light
    EXPECT_EQ(test::brightnessNow(*world, world->player.x, world->player.z), 9999);
    world->level.lights[3].intensity = 0; // a light that is off is skipped
    EXPECT_EQ(test::brightnessNow(*world, world->player.x, world->player.z), 0);

    world->lightSpellActive = 1;
    EXPECT_EQ(test::brightnessNow(*world, world->player.x + 30 * kPixel, world->player.z), 32767);
}

TEST_F(ViewPipeline, ProjectionCentresTheViewAndRejectsWhatLiesBeyondOneEdge)
{
    ViewVertex ahead[1] = { at(0, 0, kPixel) };
    EXPECT_TRUE(projectVertices(viewProjectionFor(frame.height()), ahead, 1));
    EXPECT_EQ(ahead[0].x, 320 * kPixel);
    EXPECT_EQ(ahead[0].y, 146 * kPixel);
    EXPECT_EQ(ahead[0].z, kPixel);

    struct Case { ViewVertex a, b; bool visible; };
    const Case cases[] = {
        { at(-5 * kPixel, 0, kPixel), at(-3 * kPixel, kPixel, kPixel), false },   // both left
        { at(5 * kPixel, 0, kPixel), at(3 * kPixel, -kPixel, kPixel), false },    // both right
        { at(0, 5 * kPixel, kPixel), at(kPixel, 3 * kPixel, kPixel), false },     // both above
        { at(0, -5 * kPixel, kPixel), at(kPixel, -3 * kPixel, kPixel), false },   // both below
        { at(-5 * kPixel, 0, kPixel), at(5 * kPixel, 0, kPixel), true },          // left and right: may cross
        { at(-5 * kPixel, 5 * kPixel, kPixel), at(5 * kPixel, -5 * kPixel, kPixel), true },
    };
    for (const Case& c : cases) {
        ViewVertex pair[2] = { c.a, c.b };
        EXPECT_EQ(projectVertices(viewProjectionFor(frame.height()), pair, 2), c.visible) << c.a.x << "," << c.a.y;
    }
}

// A floor around the player reaching 6 cells or more in every direction:
// wherever it crosses the near plane the clipped triangles meet without a gap,
// so every pixel below the horizon is floor.
TEST_F(ViewPipeline, ClippedFloorLeavesNoGapBelowTheHorizon)
{
    const Bitmap floorTexture = test::numberedBitmap(8, 8);
    std::set<int> cornersBehindSeen;
    for (int32_t heading : { 0, 1500, 4096, 9000, 16384, 20000, 30000 })
        for (int32_t offset : { 0, kPixel * 2, -kPixel * 2 }) {
            frame.clear(0);
            frame.setTexture(&floorTexture);
            world->setHeading(heading);
            const int32_t left = world->player.x - 8 * kPixel + offset;
            const int32_t near = world->player.z - 8 * kPixel - offset / 3;
            const ViewVertex corners[4] = { at(left, kPixel, near), at(left + 16 * kPixel, kPixel, near),
                                            at(left + 16 * kPixel, kPixel, near + 16 * kPixel),
                                            at(left, kPixel, near + 16 * kPixel) };
            int behind = 0;
            for (const ViewVertex& corner : corners)
                behind += toEye(eyePoseOf(*test::describe(*world)), corner.x, corner.y, corner.z).z < 8192 ? 1 : 0;
            cornersBehindSeen.insert(behind);
            test::drawQuad(*world, frame, corners[0], corners[1], corners[2], corners[3], 0, false);
            for (uint32_t r = 200; r < frame.viewHeight; ++r)
                for (uint32_t k = 0; k < frame.width(); ++k)
                    ASSERT_NE(frame.depthAt(static_cast<int32_t>(k), static_cast<int32_t>(r)), 0)
                        << "gap at " << k << "," << r << ", heading " << heading << ", offset " << offset;
            EXPECT_EQ(frame.depthAt(320, 100), 0); // above the horizon: nothing
        }
    EXPECT_EQ(cornersBehindSeen, (std::set<int> { 1, 2, 3 }));
    frame.setTexture(nullptr);
}

TEST_F(ViewPipeline, QuadBehindTheEyeDrawsNothing)
{
    const int32_t z = world->player.z + kPixel; // behind at heading 0
    test::drawQuad(*world, frame, at(world->player.x - kPixel, 2 * kPixel, z), at(world->player.x + kPixel, 2 * kPixel, z),
                    at(world->player.x + kPixel, kPixel, z), at(world->player.x - kPixel, kPixel, z), 1, false);
    EXPECT_EQ(drawnCount(), 0u);
}

// Corners so far behind the eye that their distance to the near plane does
// not fit 32 bits: the crossing is formed wrapping, like the rest of the
// pipeline's arithmetic, and nothing reaches the status bar.
TEST_F(ViewPipeline, CornersFarBehindTheEyeClipWithoutOverflow)
{
    world->player.x = 0;
    world->player.z = 0; // at heading 0 the eye-space depth is minus the world z
    frame.clear(77);
    for (int32_t farZ : { INT32_MAX, INT32_MAX - 3 })
        test::drawQuad(*world, frame, at(-kPixel, 2 * kPixel, -2 * kPixel), at(kPixel, 2 * kPixel, -2 * kPixel),
                        at(kPixel, 0, farZ), at(-kPixel, 0, farZ), 1, false);
    for (uint32_t p = frame.viewHeight * frame.width(); p < frame.pixelCount; ++p) {
        ASSERT_EQ(frame.pixels[p], 77) << p;
        ASSERT_EQ(frame.depthBuffer[p], 0) << p;
    }
}

// Walls 20 cells to either side, from half a cell behind the eye to 30 cells
// ahead: after the near clip their nearest corners project 80 view widths
// off the centre, past 32-bit screen columns at the larger render sizes.
// Only their far ends show, on their own side, alike at every size.
TEST_F(ViewPipeline, WallsFarToTheSideCrossingTheNearPlaneShowOnlyTheirFarEnds)
{
    const int32_t nearZ = world->player.z + kPixel / 2, farZ = world->player.z - 30 * kPixel;
    const int32_t right = world->player.x + 20 * kPixel, left = world->player.x - 20 * kPixel;
    double firstCount = 0;
    for (uint32_t s = 1; s <= kMaxRenderScale; ++s) {
        useSize(320 * s, 200 * s);
        // Each seen from the eye's side, corners clockwise.
        test::drawQuad(*world, frame, at(right, 57344, farZ), at(right, 57344, nearZ), at(right, kPixel, nearZ),
                       at(right, kPixel, farZ), 0x10000001, false);
        test::drawQuad(*world, frame, at(left, 57344, nearZ), at(left, 57344, farZ), at(left, kPixel, farZ),
                       at(left, kPixel, nearZ), 0x10000002, false);
        const int32_t centre = frame.viewWidth / 2;
        uint32_t misplaced = 0, count = 0;
        for (uint32_t y = 0; y < frame.viewHeight; ++y)
            for (int32_t x = 0; x < frame.viewWidth; ++x) {
                const int32_t id = frame.idAt(x, static_cast<int32_t>(y));
                count += id != 0 ? 1 : 0;
                misplaced += (id == 0x10000001 && x < centre) || (id == 0x10000002 && x >= centre) ? 1 : 0;
            }
        EXPECT_EQ(misplaced, 0u) << "scale " << s;
        if (s == 1)
            firstCount = count;
        EXPECT_GT(count, 0u) << "scale " << s;
        EXPECT_NEAR(count / (firstCount * s * s), 1.0, 0.1) << "scale " << s;
    }
}

// A wall two cells ahead, seen head-on from its visible side.
void drawWall(GameContext& world, FrameBuffer& frame, int32_t id, bool seeThrough)
{
    const int32_t z = world.player.z - 2 * kPixel;
    test::drawQuad(world, frame, at(world.player.x - kPixel / 2, 57344, z), at(world.player.x + kPixel / 2, 57344, z),
                   at(world.player.x + kPixel / 2, kPixel, z), at(world.player.x - kPixel / 2, kPixel, z), id,
                   seeThrough);
}

TEST_F(ViewPipeline, QuadCoversTheSameFractionOfTheViewAtEveryRenderSize)
{
    drawWall(*world, frame, 0x10000001, false);
    const uint32_t small = drawnCount();
    EXPECT_EQ(frame.idAt(320, 146), 0x10000001);
    for (const auto& size : { std::array<uint32_t, 2> { 320, 200 }, std::array<uint32_t, 2> { 960, 600 } }) {
        useSize(size[0], size[1]);
        drawWall(*world, frame, 0x10000001, false);
        const double scale = size[1] / 400.0;
        const double ratio = drawnCount() / (small * scale * scale);
        EXPECT_NEAR(ratio, 1.0, 0.03) << size[0];
    }
    EXPECT_EQ(viewProjectionFor(frame.height()).factorX, 32890);
}

TEST_F(ViewPipeline, SeeThroughQuadsShowWhatIsBehindTexelZero)
{
    const Bitmap grille = test::bitmapFrom({ "1.", ".1" });
    frame.setTexture(&grille);
    drawWall(*world, frame, 0x10000002, true);
    const uint32_t drawn = drawnCount();
    EXPECT_GT(drawn, 1000u);
    frame.clear(0);
    frame.setLightTable(lights.data());
    drawWall(*world, frame, 0x10000002, false);
    EXPECT_NEAR(drawnCount(), 2.0 * drawn, drawn * 0.05); // half the texels are 0
    frame.setTexture(nullptr);
}

TEST_F(ViewPipeline, LightsFlickerWithTheWorldsRandomNumbersInOrder)
{
    world->random = Random {};
    world->level.lights[0] = { 0, 0, 0, 30000, 0, 0, 0 };
    world->level.lights[5] = { 0, 0, 0, 0, 0, 0, 0 }; // off: draws nothing
    world->clock = 1;
    world->flickerLights();
    // r1 = 41 sets the strength, the next value 18467 the period.
    EXPECT_EQ(world->level.lights[0].currentIntensity, fixedMul(30000, 41 / 6 + 27305));
    EXPECT_EQ(world->level.lights[0].flickerPeriod, 18467 % 40 + 40);
    EXPECT_EQ(world->level.lights[0].flickerTime, 1);
    EXPECT_EQ(world->level.lights[5].flickerPeriod, 0);
    world->clock = 1 + 67; // not more than the period yet
    world->flickerLights();
    EXPECT_EQ(world->level.lights[0].flickerTime, 1);
    world->clock = 1 + 68;
    world->flickerLights();
    EXPECT_EQ(world->level.lights[0].flickerTime, 69);
    EXPECT_EQ(world->level.lights[0].currentIntensity, fixedMul(30000, 6334 / 6 + 27305));
}

} // namespace
} // namespace qm
