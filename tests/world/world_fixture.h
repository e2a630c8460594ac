#pragma once
// A world for the rule tests: built as the program builds it (without art
// unless a test loads some), with a frame buffer to draw into and a list of
// the sounds it emits.

#include "render/frame_buffer.h"
#include "tests/world/emitted_sounds.h"
#include "world/game_context.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace qm::test {

class WorldTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(frame.resize(640, 400));
        world->soundSink = &sounds;
        world->buildDungeon();
    }

    // The player at a cell position (17.15) facing `heading`.
    void standAt(int32_t x, int32_t z, int32_t heading)
    {
        world->player.x = x;
        world->player.z = z;
        world->setHeading(heading);
    }

    FrameBuffer frame;
    EmittedSounds sounds; // what the world emitted
    DataSet data; // none unless a test gives the world some
    std::unique_ptr<GameContext> world = std::make_unique<GameContext>(data);
};

inline constexpr int32_t kCell = 32768;
// Headings: 0 faces north (-z), 8192 east (+x), 16384 south, 24576 west.
inline constexpr int32_t kNorth = 0, kEast = 8192, kSouth = 16384, kWest = 24576;

} // namespace qm::test
