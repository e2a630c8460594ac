// Creatures growl when their time comes, quieter with distance and not at
// all beyond eight cells, and each growl time reached draws the next one.

#include "numerics/random.h"
#include "tests/world/emitted_sounds.h"
#include "world/content_tables.h"
#include "world/game_context.h"

#include <gtest/gtest.h>

#include <memory>

namespace qm {
namespace {

using test::once;
using test::Sounds;

constexpr int32_t kOne = 32768;
constexpr int32_t kRat = 14;

TEST(CreatureSound, GrowlsWhenDueQuieterWithDistanceAndReschedulesOnce)
{
    test::EmittedSounds sounds;
    const DataSet data; // none: growls need no art
    const auto world = std::make_unique<GameContext>(data);
    world->soundSink = &sounds;
    world->player.x = 20 * kOne;
    world->player.z = 20 * kOne;
    const uint32_t now = 50000;
    struct Case {
        int64_t dueIn;    // nextSoundTime - clock
        int32_t distance; // along z
        int32_t gain;     // 0: silent
        bool rescheduled;
    };
    const Case cases[] = {
        { 0, 2 * kOne, 192, true },           // 256 - (65536 >> 10)
        { -29999, 2 * kOne, 192, true },      // late, but not by 30 s
        { -30000, 2 * kOne, 0, false },       // that far back it is taken for a time to come
        { 1, 2 * kOne, 0, false },
        { 0, 0, 256, true },
        { 0, 0x40000 - 32, 1, true },         // just inside eight cells
        { 0, 0x40000, 0, true },              // eight cells: silent, but the next growl is drawn
        { 0, 20 * kOne, 0, true },
    };
    for (const Case& c : cases) {
        sounds.take();
        world->clock = now;
        Creature& creature = world->level.creatures[3];
        creature = { 20 * kOne, kOne, 20 * kOne - c.distance, kRat, 0, 2, static_cast<uint32_t>(now + c.dueIn), "" };
        Random expected { 77 };
        const int32_t first = expected.next();
        const int32_t second = expected.next();
        world->random = Random { 77 };
        world->updateCreatureSound(3);

        if (c.gain > 0)
            EXPECT_EQ(sounds.events, Sounds { once(creatureTable[kRat].growlSound, static_cast<uint32_t>(c.gain)) })
                << c.dueIn << " " << c.distance;
        else
            EXPECT_TRUE(sounds.events.empty()) << c.dueIn << " " << c.distance;
        if (c.rescheduled) {
            EXPECT_EQ(creature.nextSoundTime, now + static_cast<uint32_t>(first % 20000) + 10000);
            EXPECT_EQ(world->random.next(), second) << "one draw per growl time";
        } else {
            EXPECT_EQ(creature.nextSoundTime, static_cast<uint32_t>(now + c.dueIn));
            EXPECT_EQ(world->random.next(), first) << "no draw before the time";
        }
    }
}

TEST(CreatureSound, NextGrowlComesTenToThirtySecondsLater)
{
    const DataSet data;
    const auto world = std::make_unique<GameContext>(data);
    world->level.creatures[0] = { 0, kOne, 0, kRat, 0, 2, 0, "" };
    for (int i = 0; i < 200; ++i) {
        world->clock = world->level.creatures[0].nextSoundTime;
        world->updateCreatureSound(0);
        const uint32_t wait = world->level.creatures[0].nextSoundTime - world->clock;
        EXPECT_GE(wait, 10000u);
        EXPECT_LT(wait, 30000u);
    }
}

} // namespace
} // namespace qm
