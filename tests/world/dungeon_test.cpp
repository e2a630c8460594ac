/*
 * Checks the level that the fixture's new world holds, from its doors and map cells through the
 * player's start to the decorations, lights and creatures. The tests read the world directly and
 * compare it with fixed numbers: map cells as map[row][column], positions in units of 32768 to a
 * cell. The parts depend on each other: door cells hold an index into the door list, lights take
 * their places from sprites, and the first growl times depend on the order of the random draws.
 * Only the last test changes the level, by adding doors until the list is full.
 */
#include "numerics/random.h"
#include "tests/world/world_fixture.h"
#include "world/content_tables.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

using test::kCell;

// A new world's random numbers start from 1, as at every start of the program.
using Dungeon = test::WorldTest;

TEST_F(Dungeon, HasItsTwoClosedDoorsAndThePool)
{
    ASSERT_EQ(world->level.doorCount, 2u);
    const Door& portcullis = world->level.doors[0];
    EXPECT_EQ(portcullis.state, Cell::Portcullis);
    EXPECT_EQ(portcullis.column, 18);
    EXPECT_EQ(portcullis.row, 11);
    const Door& door = world->level.doors[1];
    EXPECT_EQ(door.state, Cell::SwingDoor);
    EXPECT_EQ(door.column, 17);
    EXPECT_EQ(door.row, 13);
    // The flags are compared as a whole, so this also shows that a closed door's cell is not
    // marked solid.
    EXPECT_EQ(world->level.map[13][17].flags, Cell::Floor | Cell::Ceiling | Cell::SwingDoor);
    // The cell refers back to its entry in the door list, here doors[1].
    EXPECT_EQ(world->level.map[13][17].doorIndex, 1);
    EXPECT_EQ(world->level.map[13][17].wallTexture, 1);
    EXPECT_EQ(world->level.map[11][18].wallTexture, 12);

    EXPECT_EQ(world->level.map[16][17].flags, Cell::Ceiling); // an open pit
    EXPECT_EQ(world->level.map[15][17].flags, Cell::Solid | Cell::Ceiling); // solid, without a floor
    EXPECT_EQ(world->level.map[17][17].flags, Cell::Solid | Cell::Ceiling);
    EXPECT_EQ(world->level.map[10][18].flags, Cell::Floor | Cell::Ceiling); // the alcove
    EXPECT_EQ(world->level.map[7][20].flags, Cell::Floor | Cell::Ceiling);  // the hall's corners
    EXPECT_EQ(world->level.map[35][29].flags, Cell::Floor | Cell::Ceiling);
    EXPECT_EQ(world->level.map[36][29].flags, Cell::Solid | Cell::Floor | Cell::Ceiling);
    // The rows run from 16 down to 14, so the texture numbers rise as the row number falls.
    const int32_t murals[] = { world->level.map[16][14].wallTexture, world->level.map[15][14].wallTexture,
                               world->level.map[14][14].wallTexture };
    EXPECT_EQ(murals[0], 15);
    EXPECT_EQ(murals[1], 16);
    EXPECT_EQ(murals[2], 17);
}

TEST_F(Dungeon, PlayerStartsInTheRoomFacingItsSouthWall)
{
    // 0x7C000 is 15.5 cells and 0x84000 is 16.5, so the player stands in the middle of a cell.
    EXPECT_EQ(world->player.x, 0x7C000);
    EXPECT_EQ(world->player.z, 0x84000);
    EXPECT_EQ(world->player.eyeHeight, 46208);
    EXPECT_EQ(world->player.heading, 16384);
    // Sine 0 and cosine -32767, where 32767 stands for one, make heading 16384 a half turn.
    EXPECT_EQ(world->player.headingSin, 0);
    EXPECT_EQ(world->player.headingCos, -32767);
    EXPECT_EQ(world->mapColumnsDrawn, 30);
    EXPECT_EQ(world->mapRowsDrawn, 36);
}

TEST_F(Dungeon, DecorationsStandInRowsOfSixWithTheirKinds)
{
    EXPECT_EQ(world->level.sprites[0].x, 0xA8000);
    EXPECT_EQ(world->level.sprites[0].z, 0x48000);
    // Sprite 7 is in the second place of the second row (7 % 6 = 1, 7 / 6 = 1). The step of 0xC000
    // is one and a half cells.
    EXPECT_EQ(world->level.sprites[7].x, 0xA8000 + 0xC000);
    EXPECT_EQ(world->level.sprites[7].z, 0x48000 + 0xC000);
    EXPECT_EQ(world->level.sprites[98].z, 0x48000 + 16 * 0xC000);
    // A sprite's kind is not its place in the list: place 46 holds kind 48 and place 49 holds kind
    // 46.
    EXPECT_EQ(world->level.sprites[46].kind, 48);
    EXPECT_EQ(world->level.sprites[49].kind, 46); // "NLAMP1.DFA" is stored under id 46
    EXPECT_STREQ(world->level.sprites[49].name, "NLAMP1.DFA");
    EXPECT_EQ(world->level.sprites[0].y, kCell);
    EXPECT_EQ(world->level.sprites[0].animated, 1);
    EXPECT_EQ(world->level.sprites[0].width, 0); // no art loaded: an empty billboard
    EXPECT_EQ(world->level.sprites[99].kind, 0);
}

TEST_F(Dungeon, TwelveGlowingDecorationsLightTheHall)
{
    // These numbers index both the level's sprites and spriteKindTable, and the lights come in the
    // same rising order.
    const int32_t rows[] = { 2, 3, 9, 11, 14, 15, 45, 49, 50, 56, 57, 59 };
    for (int32_t i = 0; i < 12; ++i) {
        const Light& light = world->level.lights[i];
        const Sprite& sprite = world->level.sprites[rows[i]];
        EXPECT_EQ(light.x, sprite.x) << i;
        EXPECT_EQ(light.y, kCell) << i;
        EXPECT_EQ(light.z, sprite.z) << i;
        // The multiplication must come first, since an integer percentage below 100 divided by 100
        // is 0. For 75 it gives 2457525 / 100 = 24575, rounded down.
        EXPECT_EQ(light.intensity, spriteKindTable[rows[i]].light * 32767 / 100) << i;
    }
    EXPECT_EQ(world->level.lights[0].intensity, 24575); // the brazier's 75 %
    for (int32_t i = 12; i < kMaxLights; ++i)
        EXPECT_EQ(world->level.lights[i].intensity, 0) << i; // the effect rows give none
}

TEST_F(Dungeon, OneCreatureOfEachKindFirstGrowlsAfterFiveToTenSeconds)
{
    for (int32_t j = 0; j < 25; ++j) {
        const Creature& creature = world->level.creatures[j];
        EXPECT_EQ(creature.kind, j);
        EXPECT_EQ(creature.state, 2);
        // Creatures stand six to a row like the decorations: number 7 is one step along in both x
        // and z.
        EXPECT_EQ(creature.x, 0xA8000 + (j % 6) * 0xC000);
        EXPECT_EQ(creature.z, 0xE8000 + (j / 6) * 0xC000);
        EXPECT_STREQ(creature.name, creatureTable[j].displayName);
        EXPECT_GE(creature.nextSoundTime, 5000u);
        EXPECT_LE(creature.nextSoundTime, 9999u);
    }
    // The first of them from the program's generator: 41 % 5000 + 5000.
    EXPECT_EQ(world->level.creatures[0].nextSoundTime, 5041u);
    // 18467 is the generator's second number, giving 3467 + 5000 = 8467. Another draw before or
    // between the creatures' would shift these times.
    EXPECT_EQ(world->level.creatures[1].nextSoundTime, 18467u % 5000 + 5000);
    EXPECT_EQ(world->level.creatures[25].state, 0);
}

TEST_F(Dungeon, DoorsBeyondSixtyFourAndCellsBeyondTheMapAreIgnored)
{
    // Two doors exist already, so the calls for i = 0 to 61 fill places 2 to 63 and the last eight
    // are ignored.
    for (int32_t i = 0; i < 70; ++i)
        world->addDoor(i % 40, 1, Cell::SwingDoor);
    EXPECT_EQ(world->level.doorCount, 64u);
    EXPECT_EQ(world->level.map[1][23].doorIndex, 25); // its second call came after the 64th door
    world->addDoor(40, 5, Cell::SwingDoor);
    EXPECT_EQ(world->level.doorCount, 64u);

    // Places outside the 40 by 40 map share one solid cell, as the address comparisons below show,
    // so a caller gets a wall there instead of reading past the array.
    const Cell& outside = world->cellAt(-1, 5);
    EXPECT_EQ(outside.flags & (Cell::Solid | Cell::Floor), Cell::Solid | Cell::Floor);
    EXPECT_EQ(&world->cellAt(40, 0), &outside);
    EXPECT_EQ(&world->cellAt(0, 40), &outside);
    EXPECT_EQ(&world->cellAt(39, 39), &world->level.map[39][39]);
}

} // namespace
} // namespace qm
