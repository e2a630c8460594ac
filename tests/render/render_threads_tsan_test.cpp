// A short walk drawn on three threads, for ThreadSanitizer: backing down
// the hall from its north wall as a fireball flies to the wall and bursts
// there, then turning round to the decorations; every frame drawn on two
// and on three threads and compared with the frame drawn on one.
// Every frame hands the drawing to the frame buffer's threads and takes it
// back, the 3D view's rows of cells recorded by all of them at once while
// the window thread records its share, so a data race between the drawing
// threads and the window thread, between the threads recording the cells,
// or between bands, shows here.

#include "tests/render/thread_walk.h"

#include <gtest/gtest.h>

#include <string>

namespace qm {
namespace {

using test::ThreadWalk;
constexpr int32_t C = test::kOneCell;
constexpr uint32_t kFireball = 4; // row of the spell table

TEST(DrawThreadsRaces, BackingDownTheHallAsAFireballBursts)
{
    ThreadWalk walk(2, { 2, 3 });
    walk.standAt(25 * C, 7 * C + C * 6 / 10, 0); // near the hall's north wall, facing it
    walk.pointAt(150, 70);
    walk.w().castSpell(kFireball);
    bool burst = false;
    for (int frame = 0; frame < 36; ++frame) {
        if (frame == 28)
            walk.w().setHeading(16384); // south, down the hall
        walk.w().walk(ThreadWalk::kFrameMillis, frame >= 28);
        ASSERT_TRUE(walk.show("frame " + std::to_string(frame) + " of the walk down the hall"));
        burst = burst || walk.w().level.projectiles[0].state == ProjectileState::Exploding;
    }
    EXPECT_TRUE(burst);
    EXPECT_GT(walk.shownOf(PickedKind::Sprite), 10u);
}

} // namespace
} // namespace qm
