// Drawing a frame allocates nothing: every operator new in this program is
// counted, and whole frames of the busiest screens must not add to the count.

#include "data/data_set.h"
#include "render/frame_buffer.h"
#include "sound/sound_clock.h"
#include "sound/sound_mixer.h"
#include "sound/wav_recorder.h"
#include "tests/support/demo_data.h"
#include "tests/render/world_drawing.h"
#include "tests/support/test_support.h"
#include "world/game_context.h"

#include "tests/support/allocation_count.h"

#include <gtest/gtest.h>



namespace qm {
namespace {

// On several threads too, once the lists every thread records its share of
// the 3D view's cells into have grown to the frames' size on a first round
// of the screens: they keep their room.
TEST(FrameAllocation, FramesOfEveryScreenAllocateNothing)
{
    if (!QM_COUNT_ALLOCATIONS)
        GTEST_SKIP() << "allocations are not counted under the sanitizers";
    const DataSet data = loadDataSet(test::demoDataFolder());
    ASSERT_TRUE(data.archiveRead);
    for (const uint32_t threads : { 1u, 3u }) {
        FrameBuffer frame;
        ASSERT_TRUE(frame.resize(960, 600));
        frame.setDrawThreads(threads);
        auto world = std::make_unique<GameContext>(data);
        world->setIlluminate(1);
        ASSERT_TRUE(world->startUp());
        world->buildDungeon();
        // The hall's north end, looking along it with the sword ready and a
        // spell in the air.
        world->player.x = 25 * 32768;
        world->player.z = 7 * 32768 + 16384;
        world->setHeading(16384);
        world->hands.weaponState = WeaponState::Ready;
        world->castSpell(4);
        world->tick(16);

        // Kept by the program from frame to frame.
        auto scene = std::make_unique<FrameDescription>();
        uint64_t before = test::allocations.load();
        for (int32_t round = threads == 1 ? 1 : 0; round < 2; ++round) {
            if (round == 1)
                before = test::allocations.load();
            for (int32_t screen = 0; screen < 8; ++screen) {
                world->screens.current = static_cast<Screen>(screen);
                world->screens.listMode = static_cast<ListMode>(screen == 3 ? 1 : 0);
                world->screens.listCount = 16;
                world->screens.listEntries[0] = "Blind";
                for (int i = 0; i < 3; ++i) {
                    world->tick(40);
                    test::drawFrame(*world, frame, *scene, { .shown = true });
                }
            }
        }
        EXPECT_EQ(test::allocations.load() - before, 0u) << threads << " threads";
    }
}

// Nor does recording the sound: blocks mixed on a script's clock and
// appended to the WAV file.
TEST(FrameAllocation, RecordedBlocksAllocateNothing)
{
    if (!QM_COUNT_ALLOCATIONS)
        GTEST_SKIP() << "allocations are not counted under the sanitizers";
    test::TempFolder folder;
    WavRecorder recorder;
    Outcome created = recorder.create(folder.file("out.wav"), kMixerRate);
    ASSERT_TRUE(created.ok) << created.reason;
    std::vector<int16_t> sample(5000, 1234);
    auto mixer = std::make_unique<SoundMixer>();
    mixer->simulatedDevice = true;
    mixer->recorder = &recorder;
    mixer->registerSample(sample.data(), static_cast<uint32_t>(sample.size()));
    ASSERT_TRUE(mixer->open());
    SoundClock clock;
    clock.start(mixer.get());

    // Kept by the program from frame to frame.
    auto scene = std::make_unique<FrameDescription>();
    const uint64_t before = test::allocations.load();
    for (int i = 0; i < 20; ++i) {
        mixer->play(0, 2, 256);
        clock.advance(37);
    }
    EXPECT_EQ(test::allocations.load() - before, 0u);
    EXPECT_EQ(recorder.samplesWritten(), (2 + clock.refills) * kBlockSamples);
    EXPECT_TRUE(recorder.complete());
}

} // namespace
} // namespace qm
