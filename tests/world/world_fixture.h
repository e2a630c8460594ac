#pragma once
// A world for the rule tests: built as the program builds it (without art
// unless a test loads some), a frame buffer to draw into, and the sounds the
// world started, read back from the mixer's voices.

#include "render/frame_buffer.h"
#include "world/game_context.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace qm::test {

struct PlayedSound {
    int32_t sample;
    uint32_t halfGain; // the mixer keeps half the gain given to play
    bool operator==(const PlayedSound&) const = default;
};

// The sounds started since the last call, in the order they took voices;
// frees the voices again (the mixer is never opened in tests).
inline std::vector<PlayedSound> takePlayedSounds(GameContext& world)
{
    std::vector<PlayedSound> played;
    for (Voice& voice : world.voices) {
        const int32_t sample = voice.sampleId.load();
        if (sample < 0)
            continue;
        played.push_back({ sample, voice.gain });
        voice.sampleId.store(-1);
    }
    return played;
}

inline std::ostream& operator<<(std::ostream& out, const PlayedSound& sound)
{
    return out << "{" << sound.sample << ", " << sound.halfGain << "}";
}

class WorldTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(frame.resize(640, 400));
        world->setFrameBuffer(&frame);
        world->setViewSize(640, 400);
        world->buildDungeon();
    }

    // The player at a cell position (17.15) facing `heading`.
    void standAt(int32_t x, int32_t z, int32_t heading)
    {
        world->playerX = x;
        world->playerZ = z;
        world->setHeading(heading);
    }

    FrameBuffer frame;
    std::unique_ptr<GameContext> world = std::make_unique<GameContext>();
};

inline constexpr int32_t kCell = 32768;
// Headings: 0 faces north (-z), 8192 east (+x), 16384 south, 24576 west.
inline constexpr int32_t kNorth = 0, kEast = 8192, kSouth = 16384, kWest = 24576;

} // namespace qm::test
