/*
 * Checks a GameContext on its own: the values it starts with, what drawing a frame leaves in the
 * frame buffer, and start-up from an empty folder. Each test creates its DataSet before the world,
 * because the world keeps a pointer to it and not a copy.
 */
#include "tests/render/world_drawing.h"
#include "world/game_context.h"

#include "data/data_set.h"
#include "data/palette.h"
#include "render/frame_buffer.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace qm {
namespace {

TEST(GameContext, StartsWithItsInitialValues)
{
    const DataSet data;
    const auto world = std::make_unique<GameContext>(data);
    EXPECT_EQ(static_cast<int32_t>(world->screens.current), 3);
    EXPECT_EQ(world->clock, 0u);
    EXPECT_EQ(world->mouseX, 160);
    EXPECT_EQ(world->mouseY, 100);
    EXPECT_EQ(static_cast<int32_t>(world->screens.listMode), 0);
    EXPECT_EQ(world->screens.listCount, 0u);
    EXPECT_EQ(world->ambientTimer, 10000u);
    EXPECT_EQ(world->player.headingCos, 32768);
    EXPECT_STREQ(world->player.name, "Brek the Uber");
    EXPECT_STREQ(world->player.race, "Nord");
    EXPECT_STREQ(world->player.characterClass, "Battlemage");
    const int32_t statistics[kStatisticCount] = { 69, 42, 53, 40, 53, 56, 53, 51, 37, 37, 125, 125, 111,
                                                 700, 1, 4, 73, 73, 0, 2, 1, 0, 138, -2, 1 };
    for (int i = 0; i < kStatisticCount; ++i)
        EXPECT_EQ(world->player.statistics[i], statistics[i]) << i;
    // The list above holds -2 only at index 23, so this also pins ToDefendBonus to that position.
    EXPECT_EQ(world->player.statistics[ToDefendBonus], -2);
    EXPECT_TRUE(world->art.bitmaps[27].empty());
    EXPECT_TRUE(world->art.creatureAnimations[127][5].empty());
    EXPECT_EQ(world->screens.message[0], '\0');
}

TEST(GameContext, DrawScreenClearsTheFrameAndPicksTheLightTable)
{
    FrameBuffer frameBuffer;
    ASSERT_TRUE(frameBuffer.resize(320, 200));
    // A non-zero fill, so zeros at both ends of the buffer must come from the drawing.
    std::memset(frameBuffer.pixels.get(), 9, frameBuffer.pixelCount);
    const DataSet data;
    GameContext world(data);
    test::drawFrame(world, frameBuffer);
    EXPECT_EQ(frameBuffer.pixels[0], 0);
    EXPECT_EQ(frameBuffer.pixels[frameBuffer.pixelCount - 1], 0);
    // Addresses are compared, not contents: the frame buffer borrows the data set's tables.
    EXPECT_EQ(frameBuffer.palette, world.data->palettes.main.data());
    EXPECT_EQ(frameBuffer.lightTable, world.data->lightNormal.data());
    // The same frame buffer is drawn again, showing that the light table is picked anew for each
    // frame.
    world.fogActive = 1;
    test::drawFrame(world, frameBuffer);
    EXPECT_EQ(frameBuffer.lightTable, world.data->lightFog.data());
}

TEST(GameContext, StartUpWithoutData)
{
    test::TempFolder folder;
    const DataSet data = loadDataSet(folder.path());
    GameContext world(data);
    EXPECT_TRUE(world.startUp()); // nothing there: start-up still succeeds
    EXPECT_EQ(world.data, &data);
    // Slot 1 gets a texture when the data is present, so here it must stay empty.
    EXPECT_TRUE(world.art.bitmaps[1].empty());
}

} // namespace
} // namespace qm
