#include "tests/render/world_drawing.h"
#include "tests/render/draw_fixture.h"
#include "tests/world/world_fixture.h"

#include <gtest/gtest.h>

#include <cstring>

namespace qm {
namespace {

using test::kCell;
using test::kEast;
using test::kNorth;

constexpr uint32_t kRenderSizes[3][2] = { { 320, 200 }, { 640, 400 }, { 960, 600 } };

class DungeonView : public test::WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        world->setIlluminate(1);
        world->mouseY = 399; // over the status bar: no arrow cursor needed
    }

    // Draws at a render size, with the mouse over the status bar.
    void drawAt(uint32_t width, uint32_t height)
    {
        ASSERT_TRUE(frame.resize(width, height));
        world->mouseY = static_cast<int32_t>(height) - 1;
        draw();
    }

    void draw()
    {
        frame.clear(0);
        frame.setLightTable(lights.data());
        test::drawViewFrame(*world, frame, frame.scale());
    }

    // Five water frames `width` pixels wide, each pixel, spare column and
    // row included, coloured by colourOf(frame, column).
    template <typename ColourOf>
    void makeWater(uint32_t width, ColourOf colourOf)
    {
        AnimationSet& water = world->art.waterAnimation;
        water.allocateFrames(5);
        water.width = 320;
        water.height = 100;
        for (uint32_t i = 0; i < 5; ++i) {
            water.frames[i].create(width, 100);
            for (uint32_t y = 0; y <= 100; ++y)
                for (uint32_t x = 0; x <= width; ++x)
                    water.frames[i].row(y)[x] = colourOf(i, x);
        }
    }

    LightTable lights = test::identityLightTable();
};

TEST_F(DungeonView, CompassStripScrollsWithTheHeading)
{
    Bitmap strip;
    strip.create(289, 7);
    for (uint32_t y = 0; y < 7; ++y)
        for (uint32_t x = 0; x < 289; ++x)
            strip.row(y)[x] = static_cast<uint8_t>(x == 0 ? 1 : x); // column numbers (0 would be unseen)
    world->art.bitmaps[21] = std::move(strip);
    struct Case { int32_t heading; uint32_t firstColumn; };
    for (const Case& c : { Case { 0, 240 }, Case { 16384, 112 }, Case { 128, 241 }, Case { 32767, 239 } }) {
        world->setHeading(c.heading);
        draw();
        for (uint32_t i = 0; i < 32; ++i)
            for (uint32_t y : { 14u, 27u }) // rows 7 .. 13 at scale 2
                ASSERT_EQ(frame.pixels[(149 * 2 + 2 * i) + y * 640], static_cast<uint8_t>(c.firstColumn + i))
                    << c.heading << " column " << i;
    }
}

TEST_F(DungeonView, MessageShowsForThreeSecondsOfWorldTime)
{
    std::snprintf(world->screens.message, sizeof world->screens.message, "You see a Goblin...");
    world->clock = 5000;
    world->screens.messageTime = 2000;
    draw();
    EXPECT_STREQ(world->screens.message, "You see a Goblin...");
    world->clock = 5001;
    draw();
    EXPECT_STREQ(world->screens.message, "");
}

TEST_F(DungeonView, SwingingDoorTurnsAboutItsHinge)
{
    // In the room's north-east corner, facing the door east of it. A door
    // texture without holes, so every pixel of the panel names the door.
    world->art.bitmaps[1] = test::bitmapFrom({ "55", "55" });
    standAt(16 * kCell + kCell / 2, 13 * kCell + kCell / 2, kEast);
    const int32_t doorId = 0x10000001;
    struct Case { int32_t state; uint32_t clock; int32_t centreId, rightId; };
    const Case cases[] = {
        { 0, 0, doorId, doorId },                   // closed: the door fills the doorway
        { Door::Opening, 700, doorId, 0 },          // half open: swung 45 degrees away, hinged on the left
        { Door::Open, 0, 0, 0 },                    // open: along the doorway's side
    };
    for (const Case& c : cases) {
        world->level.doors[1].state = Cell::SwingDoor | c.state;
        world->level.doors[1].startTime = 0;
        world->clock = c.clock;
        draw();
        EXPECT_EQ(frame.idAt(320, 146), c.centreId) << c.state;
        EXPECT_EQ(frame.idAt(600, 146), c.rightId) << c.state;
    }
}

TEST_F(DungeonView, PortcullisRisesIntoTheCeiling)
{
    // Before the alcove, facing the portcullis half a cell away.
    standAt(18 * kCell + kCell / 2, 12 * kCell + kCell / 2, kNorth);
    const int32_t doorId = 0x10000000;
    world->clock = 0;
    draw();
    EXPECT_EQ(frame.idAt(320, 150), doorId);
    EXPECT_EQ(frame.idAt(320, 200), doorId);
    // Half open: its bottom edge at 1.375, just below the eye (1.41).
    world->level.doors[0].state = Cell::Portcullis | Door::Opening;
    world->level.doors[0].startTime = 0;
    world->clock = 700;
    draw();
    EXPECT_EQ(frame.idAt(320, 150), doorId);
    EXPECT_EQ(frame.idAt(320, 200), 0);
    // Under it, the ceiling of its cell is the panel's underside at 1.375.
    standAt(18 * kCell + kCell / 2, 11 * kCell + kCell / 2, kNorth);
    draw();
    EXPECT_GT(frame.depthAt(320, 20), 0);
}

TEST_F(DungeonView, WaterBackdropStartsHigherWhenTheEyeIsInAPit)
{
    makeWater(320, [](uint32_t frame, uint32_t) { return static_cast<uint8_t>(200 + frame); });
    // Beyond the drawn part of the map, looking away from it: nothing but water.
    standAt(35 * kCell, 38 * kCell, kEast);
    struct Case { int32_t eyeHeight; uint32_t clock; int32_t top; uint8_t colour; };
    const Case cases[] = { { 26215, 170, 46, 201 }, { 46208, 799, 100, 204 }, { 32768, 800, 100, 200 } };
    for (const Case& c : cases) {
        world->player.eyeHeight = c.eyeHeight;
        world->clock = c.clock;
        draw();
        EXPECT_EQ(frame.pixels[320 + (2 * c.top - 1) * 640], 0) << c.eyeHeight;
        EXPECT_EQ(frame.pixels[320 + 2 * c.top * 640], c.colour) << c.eyeHeight;
        EXPECT_EQ(frame.pixels[639 + 291 * 640], c.colour) << c.eyeHeight;
        EXPECT_EQ(frame.pixels[639 + 292 * 640], 0) << c.eyeHeight; // the status bar's rows
        EXPECT_EQ(frame.depthAt(320, 2 * c.top), 0); // the backdrop writes no depth
    }
}

TEST_F(DungeonView, WaterBackdropKeepsItsFramesLastColumnAtEveryRenderSize)
{
    // Water frames are 319 pixels wide; their 320th column lives in the
    // bitmap's spare column and must reach the view's right edge.
    makeWater(319, [](uint32_t, uint32_t column) { return static_cast<uint8_t>(column == 319 ? 77 : 200); });
    standAt(35 * kCell, 38 * kCell, kEast); // nothing but water in view
    world->player.eyeHeight = 32768;
    world->clock = 0;
    for (const auto& size : kRenderSizes) {
        drawAt(size[0], size[1]);
        const uint32_t s = size[1] / 200;
        const uint32_t width = size[0];
        for (uint32_t y : { 100 * s, 145 * s }) {
            for (uint32_t c = 0; c < s; ++c)
                EXPECT_EQ(frame.pixels[width - 1 - c + y * width], 77) << width << " row " << y;
            EXPECT_EQ(frame.pixels[width - 1 - s + y * width], 200) << width << " row " << y;
        }
    }
}

TEST_F(DungeonView, TheStartRoomFillsTheViewAtEveryRenderSize)
{
    for (const auto& size : kRenderSizes) {
        drawAt(size[0], size[1]);
        EXPECT_EQ(test::drawnPixels(frame), frame.viewHeight * frame.width()) << size[0]; // the room fills the view
    }
}

} // namespace
} // namespace qm
