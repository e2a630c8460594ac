/*
 * Drives a freshly built dungeon world by hand and checks its clock, ambient sound, spell list,
 * projectiles and doors. Time passes in two ways: through tick(), which moves the clock by the
 * given milliseconds while the game view is up, or by writing world->clock and calling the one
 * rule under test. Sounds pile up in the fixture's list until take() empties it, so what a test
 * leaves untaken turns up in its next comparison.
 */
#include "numerics/random.h"
#include "tests/world/world_fixture.h"
#include "world/content_tables.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

using test::kCell;
using test::kEast;
using test::kSouth;
using test::once;
using test::Sounds;

class WorldClock : public test::WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        // Drops whatever building the dungeon emitted, so a test's first take() holds just its own
        // sounds.
        sounds.take();
    }
};

TEST_F(WorldClock, StandsStillOffTheViewAndWhileAListIsOpen)
{
    struct Case { int32_t screen, listMode; uint32_t advance; };
    // Screen 3 with list mode 0 is the one pair here that lets time run; an open list (1 or 2) or
    // another screen gives an advance of 0.
    const Case cases[] = { { 3, 0, 40 }, { 3, 1, 0 }, { 3, 2, 0 }, { 0, 0, 0 }, { 1, 0, 0 }, { 6, 0, 0 } };
    for (const Case& c : cases) {
        world->screens.current = static_cast<Screen>(c.screen);
        world->screens.listMode = static_cast<ListMode>(c.listMode);
        const uint32_t before = world->clock;
        const uint32_t ambient = world->ambientTimer;
        world->tick(40);
        EXPECT_EQ(world->clock - before, c.advance) << c.screen << "," << c.listMode;
        EXPECT_EQ(world->frameDelta, c.advance);
        EXPECT_EQ(ambient - world->ambientTimer, c.advance);
    }
}

TEST_F(WorldClock, FirstAmbientSoundComesAtTenSeconds)
{
    world->random = Random {}; // the dungeon's growl times drew the first values
    // 9,999 single steps must stay silent and the 10,000th must sound, which pins the timer to the
    // exact millisecond.
    for (int32_t i = 0; i < 9999; ++i)
        world->tick(1);
    EXPECT_TRUE(sounds.take().empty());
    world->tick(1);
    // Three draws: the sample (41 % 5 = 1: "DRIP1"), the gain (18467 % 128 +
    // 64 = 99) and the next wait (6334 % 10 + 10 = 14 whole seconds).
    EXPECT_EQ(sounds.take(), Sounds { once(SoundId::Drip1, 99) });
    EXPECT_EQ(world->ambientTimer, 14000u);
    EXPECT_EQ(world->random.next(), 26500); // nothing else was drawn
}

TEST_F(WorldClock, SecondClickOnAListEntryCastsItOnTheNextTick)
{
    struct Case { uint32_t spell; int32_t castEffect; uint8_t light, fog; bool projectile; };
    // castEffect is not reset between rows, so the rows expecting 0 stand ahead of the two that
    // set it.
    const Case cases[] = {
        { 11, 0, 1, 0, false }, // "Light": no effect, no sound
        { 2, 0, 0, 0, false },  // "Darkness"
        { 5, 0, 0, 1, false },  // "Fog"
        { 8, 0, 0, 0, false },  // "Fresh Air"
        { 4, 2, 0, 0, true },   // "Fireball"
        { 14, 5, 0, 0, true },  // "Shockball"
    };
    world->clock = 777;
    for (const Case& c : cases) {
        // Darkness starts with the light on and Fresh Air with the fog on; otherwise their
        // expected 0 would hold even if the spell did nothing.
        world->lightSpellActive = c.spell == 2 ? 1 : 0;
        world->fogActive = c.spell == 8 ? 1 : 0;
        // Frees the slots so that a new projectile lands in slot 0, the one checked below.
        for (Projectile& projectile : world->level.projectiles)
            projectile.state = ProjectileState::Free;
        world->screens.listMode = static_cast<ListMode>(1);
        world->screens.listSelected = c.spell;
        world->screens.listActivate = 1;
        world->tick(16);
        EXPECT_EQ(static_cast<int32_t>(world->screens.listMode), 0);
        EXPECT_EQ(world->screens.listActivate, 0);
        EXPECT_EQ(world->hands.castEffect, c.castEffect) << c.spell;
        EXPECT_EQ(world->lightSpellActive, c.light) << c.spell;
        EXPECT_EQ(world->fogActive, c.fog) << c.spell;
        EXPECT_EQ(static_cast<int32_t>(world->level.projectiles[0].state), c.projectile ? 1 : 0) << c.spell;
        const Sounds expected = c.castEffect != 0 ? Sounds { once(SoundId::SlowBall, 256) } : Sounds {};
        EXPECT_EQ(sounds.take(), expected) << c.spell;
        if (c.castEffect != 0) {
            EXPECT_EQ(world->hands.castStartTime, 777u); // the list was open: the clock stood still
        }
    }
    // The item list just closes.
    world->screens.listMode = static_cast<ListMode>(2);
    // listSelected still holds 14 from the last row, so a cast by mistake would set castEffect to
    // 5.
    world->screens.listActivate = 1;
    world->hands.castEffect = 0;
    world->tick(16);
    EXPECT_EQ(static_cast<int32_t>(world->screens.listMode), 0);
    EXPECT_EQ(world->hands.castEffect, 0);
}

TEST_F(WorldClock, ProjectilesLeaveAQuarterCellBehindTheEyeAtTwoCellsPerSecond)
{
    world->setHeading(kEast);
    world->castSpell(4); // "Fireball": flies as kind 81 (light 40 %), explodes as 79
    const Projectile& fireball = world->level.projectiles[0];
    EXPECT_EQ(static_cast<int32_t>(fireball.state), 1);
    EXPECT_EQ(fireball.kind, 81);
    EXPECT_EQ(fireball.explosionKind, 79);
    EXPECT_EQ(fireball.impactSound, SoundId::Explode);
    // Speed is in position units per second: two cells are 65,534, as a cell counts 32,767 here
    // and not kCell's 32,768.
    EXPECT_EQ(fireball.vx, 2 * 32767);
    EXPECT_EQ(fireball.vz, 0);
    EXPECT_EQ(fireball.light, 40 * 32767 / 100);
    EXPECT_EQ(fireball.x, world->player.x - 32767 / 4);
    EXPECT_EQ(fireball.y, world->player.eyeHeight - 1920);
    EXPECT_EQ(fireball.z, world->player.z);
    // With all 16 in flight the first is taken over wherever it is.
    for (int32_t i = 1; i < 16; ++i)
        world->castSpell(3);
    EXPECT_EQ(world->level.projectiles[15].kind, 82);
    world->setHeading(kSouth);
    // Slots 1 to 15 were filled by the loop above, so this seventeenth cast replaces the fireball
    // in slot 0.
    world->castSpell(9);
    EXPECT_EQ(world->level.projectiles[0].kind, 90);
    EXPECT_EQ(world->level.projectiles[0].vz, 2 * 32767);
    EXPECT_EQ(world->level.projectiles[1].kind, 82);
}

class Doors : public WorldClock {};

TEST_F(Doors, OpenOnRequestTakeTimeAndCloseBehindThePlayer)
{
    Door& door = world->level.doors[1]; // the swinging door at (17,13)
    world->clock = 1000;
    world->openDoor(1);
    EXPECT_EQ(door.state, Cell::SwingDoor | Door::Opening);
    EXPECT_EQ(door.startTime, 1000u);
    EXPECT_EQ(sounds.take(), Sounds { once(SoundId::OpenDoor, 256) });
    world->openDoor(1); // moving: ignored
    EXPECT_TRUE(sounds.take().empty());
    // At 1,400 ms after the start the door is still moving; it counts as open from 1,401 on.
    world->clock = 2400;
    world->updateDoors();
    EXPECT_EQ(door.state & Door::Open, 0);
    world->clock = 2401;
    world->updateDoors();
    EXPECT_EQ(door.state, Cell::SwingDoor | Door::Open);

    // Standing in the doorway keeps it open; four cells away it closes.
    world->player.x = 17 * kCell + kCell / 2;
    world->player.z = 13 * kCell + kCell / 2;
    world->clock = 60000;
    world->updateDoors();
    EXPECT_EQ(door.state, Cell::SwingDoor | Door::Open);
    world->player.x = 21 * kCell + kCell / 2;
    world->clock = 60010;
    world->updateDoors();
    EXPECT_EQ(door.state, Cell::SwingDoor | Door::Closing);
    EXPECT_EQ(sounds.take(), Sounds { once(SoundId::OpenDoor, 128) }); // quieter
    world->openDoor(1); // closing: ignored
    EXPECT_EQ(door.state, Cell::SwingDoor | Door::Closing);
    // Closing began at 60010, and 60010 + 1401 = 61411 is the first moment past its 1,400 ms.
    world->clock = 61411;
    world->updateDoors();
    EXPECT_EQ(door.state, Cell::SwingDoor);
    world->openDoor(1);
    EXPECT_EQ(door.state, Cell::SwingDoor | Door::Opening);

    world->openDoor(0); // the portcullis has its own sound
    // The first sound is from the swinging door reopened just above, whose sound was not yet
    // taken.
    EXPECT_EQ(sounds.take(), (Sounds { once(SoundId::OpenDoor, 256), once(SoundId::Portcullis, 256) }));
    world->openDoor(2); // no such door
    world->openDoor(-1);
    EXPECT_TRUE(sounds.take().empty());
}

TEST_F(Doors, OpenFractionFollowsTheMovement)
{
    Door door { Cell::SwingDoor | Door::Opening, 0, 0, 1000 };
    struct Case { int32_t state; uint32_t clock; int32_t fraction; };
    // Over 1,400 ms the fraction runs from 0 to 32768, or back when closing: 700 * 32768 / 1400 =
    // 16384. Later clocks stay at the end value. An open or closed door gives its end value even
    // at a clock that would put a moving one elsewhere.
    const Case cases[] = {
        { Door::Opening, 1000, 0 }, { Door::Opening, 1700, 16384 }, { Door::Opening, 2400, 32768 },
        { Door::Opening, 5000, 32768 },
        { Door::Closing, 1000, 32768 }, { Door::Closing, 1700, 16384 }, { Door::Closing, 2500, 0 },
        { Door::Open, 1000, 32768 }, { 0, 1700, 0 },
    };
    for (const Case& c : cases) {
        door.state = Cell::SwingDoor | c.state;
        world->clock = c.clock;
        EXPECT_EQ(world->doorOpenFraction(door), c.fraction) << c.state << " at " << c.clock;
    }
}

} // namespace
} // namespace qm
