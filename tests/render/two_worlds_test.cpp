// Two data sets and two worlds in one process: nothing of one reaches the
// other. Each world, stepped in turn with the other, gives the frames and
// sounds it gives when it runs alone. And a frame's description is a value
// of its own, whatever its world does next.

#include "data/data_set.h"
#include "render/frame_buffer.h"
#include "render/screens.h"
#include "tests/render/world_drawing.h"
#include "tests/support/demo_data.h"
#include "tests/support/test_support.h"
#include "tests/world/emitted_sounds.h"
#include "world/game_context.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <vector>

namespace qm {
namespace {

// The demo data with its archive's second half overwritten by noise and its
// main palette cut short: many entries then decode as damaged ones do.
void writeDamagedCopy(const test::TempFolder& folder)
{
    std::filesystem::copy(test::demoDataFolder(), folder.path(), std::filesystem::copy_options::recursive);
    std::vector<uint8_t> archive = test::readFile(folder.file("Global.BSA"));
    std::mt19937 noise(25);
    const size_t indexSize = 18u * (archive[0] | (archive[1] << 8));
    for (size_t i = archive.size() / 2; i + indexSize < archive.size(); ++i)
        archive[i] = static_cast<uint8_t>(noise());
    test::writeFile(folder.file("Global.BSA"), archive);
    const std::vector<uint8_t> palette = test::readFile(folder.file("Pal.col"));
    test::writeFile(folder.file("Pal.col"), std::vector<uint8_t>(palette.begin(), palette.begin() + 300));
}

// One world on its data, with its own frame and the sounds it emitted.
struct RunningWorld {
    explicit RunningWorld(const DataSet& data) : world(std::make_unique<GameContext>(data))
    {
        EXPECT_TRUE(frame.resize(640, 400));
        world->soundSink = &sounds;
        world->setIlluminate(1);
        EXPECT_TRUE(world->startUp());
        world->buildDungeon();
    }

    // Frame `n` of a fixed walk: ahead, a turn, a spell, a door, back; the
    // frame's digest.
    uint64_t step(uint32_t n)
    {
        constexpr uint32_t kMillis = 16;
        if (n < 60)
            world->walk(kMillis, true);
        else if (n < 90)
            world->turnBy(-150);
        else if (n == 90)
            world->castSpell(0);
        else if (n == 100)
            world->openDoor(1);
        else if (n >= 120)
            world->walk(kMillis, false);
        world->tick(kMillis);
        test::drawFrame(*world, frame, *scene, { .shown = true });
        return frameDigest(frame);
    }

    FrameBuffer frame;
    test::EmittedSounds sounds;
    std::unique_ptr<GameContext> world;
    std::unique_ptr<FrameDescription> scene = std::make_unique<FrameDescription>();
};

TEST(TwoWorlds, SteppedInTurnEachGivesTheFramesAndSoundsItGivesAlone)
{
    constexpr uint32_t kFrames = 160;
    test::TempFolder damagedFolder;
    writeDamagedCopy(damagedFolder);

    // Each alone, its data loaded and let go again before the other's.
    std::vector<uint64_t> aloneFrames[2];
    test::Sounds aloneSounds[2];
    for (int which = 0; which < 2; ++which) {
        const DataSet data = loadDataSet(which == 0 ? test::demoDataFolder() : damagedFolder.path());
        RunningWorld alone(data);
        for (uint32_t n = 0; n < kFrames; ++n)
            aloneFrames[which].push_back(alone.step(n));
        aloneSounds[which] = alone.sounds.take();
    }

    // Both at once, each frame of one followed by the same frame of the other.
    const DataSet demo = loadDataSet(test::demoDataFolder());
    const DataSet damaged = loadDataSet(damagedFolder.path());
    ASSERT_TRUE(demo.archiveRead);
    ASSERT_TRUE(damaged.archiveRead) << damaged.archiveRead.reason;
    RunningWorld first(demo);
    RunningWorld second(damaged);
    uint32_t differentFrames = 0;
    for (uint32_t n = 0; n < kFrames; ++n) {
        ASSERT_EQ(first.step(n), aloneFrames[0][n]) << "the demo data's world, frame " << n;
        ASSERT_EQ(second.step(n), aloneFrames[1][n]) << "the damaged copy's world, frame " << n;
        differentFrames += aloneFrames[0][n] != aloneFrames[1][n] ? 1 : 0;
    }
    EXPECT_EQ(first.sounds.take(), aloneSounds[0]);
    EXPECT_EQ(second.sounds.take(), aloneSounds[1]);
    EXPECT_FALSE(aloneSounds[0].empty());

    // The two data sets do differ where the frames show them.
    EXPECT_EQ(differentFrames, kFrames);
}

// Kept while the world walks on (turning, casting, opening a door), a
// frame's description still draws the frame it was made for: it holds what
// the frame shows, not a view into the world.
TEST(FrameDescription, DrawsItsOwnFrameAfterTheWorldHasMovedOn)
{
    const DataSet demo = loadDataSet(test::demoDataFolder());
    RunningWorld running(demo);
    struct Kept {
        uint32_t frame;
        uint64_t digest;
        std::unique_ptr<FrameDescription> scene;
    };
    std::vector<Kept> kept;
    for (uint32_t n = 0; n < 160; ++n) {
        const uint64_t digest = running.step(n);
        if (n % 20 == 15)
            kept.push_back({ n, digest, std::make_unique<FrameDescription>(*running.scene) });
    }
    running.world->hands.castEffect = 0;
    running.world->player.statistics[Level] = 99;
    std::snprintf(running.world->player.name, sizeof running.world->player.name, "Someone Else");
    running.world->screens.current = Screen::CharacterSheet;

    for (const Kept& k : kept) {
        drawScreen(*k.scene, running.frame);
        EXPECT_EQ(frameDigest(running.frame), k.digest) << "frame " << k.frame;
    }
}

} // namespace
} // namespace qm
