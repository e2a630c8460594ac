#include "tests/world/world_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace qm {
namespace {

using test::kCell;
using test::kEast;
using test::kNorth;
using test::kSouth;
using test::kWest;
using test::once;
using test::Sounds;

class Movement : public test::WorldTest {
protected:
    // Walks for `ms` milliseconds in steps of 16 ms, as the main loop does.
    void walkFor(uint32_t ms, bool forward = true)
    {
        for (uint32_t done = 0; done < ms; done += 16)
            world->walk(std::min(16u, ms - done), forward);
    }
};

TEST_F(Movement, WalkingIntoAWallStopsAtThirtySixHundredthsAndDiagonallySlides)
{
    // From the start, south into the room's south wall (row 17).
    walkFor(2000);
    EXPECT_EQ(world->player.z, 16 * kCell + 20972);
    EXPECT_EQ(world->player.x, 0x7C000);
    // South-east along the same wall: z held, x goes on.
    const int32_t z = world->player.z;
    world->setHeading(kSouth - 4096);
    walkFor(500);
    EXPECT_EQ(world->player.z, z);
    EXPECT_GT(world->player.x, 0x7C000 + kCell / 4);
    // North into the room's north wall (row 12) from (15.5, 13.5).
    standAt(15 * kCell + kCell / 2, 13 * kCell + kCell / 2, kNorth);
    walkFor(2000);
    EXPECT_EQ(world->player.z, 13 * kCell + 11796);
    // West into the murals.
    standAt(15 * kCell + kCell / 2, 14 * kCell + kCell / 2, kWest);
    walkFor(2000);
    EXPECT_EQ(world->player.x, 15 * kCell + 11796);
}

TEST_F(Movement, OuterCornersKeepTheirDistance)
{
    // A lone block in open ground: both side neighbours of its corner are open.
    for (auto& row : world->level.map)
        for (Cell& cell : row)
            cell.flags &= ~Cell::Solid;
    world->level.map[10][10].flags |= Cell::Solid;
    // From (11.5, 11.5) walk north-west straight at the block's corner (11, 11).
    standAt(11 * kCell + kCell / 2, 11 * kCell + kCell / 2, kNorth + 32768 - 4096);
    walkFor(1500);
    const double dx = (world->player.x - 11 * kCell) / 32768.0;
    const double dz = (world->player.z - 11 * kCell) / 32768.0;
    EXPECT_NEAR(std::sqrt(dx * dx + dz * dz), 0.36, 0.002);
    EXPECT_GT(world->player.x, 11 * kCell);
    EXPECT_GT(world->player.z, 11 * kCell);
}

TEST_F(Movement, ThePoolLowersTheEyeAndSplashes)
{
    standAt(16 * kCell + kCell / 2, 16 * kCell + kCell / 2, kEast);
    sounds.take();
    walkFor(900); // 0.88 cells: into the pit (17,16), beyond 0.36 from its west edge
    EXPECT_EQ(world->player.x >> 15, 17);
    EXPECT_EQ(world->player.eyeHeight, 26215);
    // The first step came while still within reach of the floor to the west.
    EXPECT_EQ(sounds.take(), Sounds { once(SoundId::DirtLeft, 256) });
    walkFor(400); // against the pit's east wall; the next step splashes
    EXPECT_EQ(world->player.x, 17 * kCell + 20972);
    EXPECT_EQ(world->player.eyeHeight, 26215);
    EXPECT_EQ(sounds.take(), Sounds { once(SoundId::Swimming, 256) });
    // Back within 0.36 of the floored cell to the west: the eye rises.
    standAt(17 * kCell + 11000, 16 * kCell + kCell / 2, kWest);
    world->move(0);
    EXPECT_EQ(world->player.eyeHeight, 46208);
    standAt(17 * kCell + 12000, 16 * kCell + kCell / 2, kWest);
    world->move(0);
    EXPECT_EQ(world->player.eyeHeight, 26215);
}

TEST_F(Movement, AClosedDoorIsAWallAndAnOpenOneIsNot)
{
    standAt(16 * kCell + kCell / 2, 13 * kCell + kCell / 2, kEast);
    walkFor(1500);
    EXPECT_EQ(world->player.x, 16 * kCell + 20972);
    world->level.doors[1].state |= Door::Open;
    walkFor(1500);
    EXPECT_GE(world->player.x >> 15, 17);
    EXPECT_TRUE(world->isSolid(18, 11)); // the portcullis, closed
    world->level.doors[0].state = Cell::Portcullis | Door::Opening;
    EXPECT_TRUE(world->isSolid(18, 11));
    world->level.doors[0].state = Cell::Portcullis | Door::Open;
    EXPECT_FALSE(world->isSolid(18, 11));
    // A door cell naming a door that does not exist stays a wall.
    world->level.map[20][25].flags |= Cell::SwingDoor;
    world->level.map[20][25].doorIndex = 9;
    EXPECT_TRUE(world->isSolid(25, 20));
    EXPECT_TRUE(world->isSolid(-1, 3)); // beyond the map
    EXPECT_TRUE(world->hasFloor(40, 3));
}

TEST_F(Movement, KeysAndMouseMoveOnlyInTheViewWithNoListOpen)
{
    struct Case { int32_t screen, listMode; bool moves; };
    const Case cases[] = { { 3, 0, true }, { 3, 1, false }, { 3, 2, false }, { 0, 0, false }, { 2, 0, false }, { 7, 0, false } };
    for (const Case& c : cases) {
        standAt(15 * kCell + kCell / 2, 14 * kCell + kCell / 2, kSouth);
        world->screens.current = static_cast<Screen>(c.screen);
        world->screens.listMode = static_cast<ListMode>(c.listMode);
        world->mouseTurnRate = 5;
        world->mouseMoveRate = 10;
        world->turn(100, true);
        world->walk(100, true);
        world->steerWithMouse(100);
        const bool moved = world->player.heading != kSouth || world->player.z != 14 * kCell + kCell / 2;
        EXPECT_EQ(moved, c.moves) << c.screen << "," << c.listMode;
    }
    world->screens.current = static_cast<Screen>(3);
    world->screens.listMode = static_cast<ListMode>(0);
    world->mouseMoveRate = 0;
    standAt(15 * kCell + kCell / 2, 14 * kCell + kCell / 2, 100);
    world->turn(50, true); // 10 units per ms, through zero
    EXPECT_EQ(world->player.heading, 32768 + 100 - 500);
    world->turn(50, false);
    EXPECT_EQ(world->player.heading, 100);
}

TEST_F(Movement, FootstepsAlternateEveryFiveEighthsOfACellStartingLeft)
{
    standAt(20 * kCell + kCell / 2, 8 * kCell, kSouth); // the hall: room to walk
    sounds.take();
    std::vector<SoundId> steps;
    for (int32_t i = 0; i < 160; ++i) { // 32 units per ms: 640 per step of 20 ms
        world->walk(20, i < 100);
        for (const SoundEvent& sound : sounds.take()) {
            steps.push_back(sound.sound);
            EXPECT_EQ(sound, once(sound.sound, 256));
        }
    }
    // 160 * 640 = 102400 units walked, forward and back: five steps of 20480.
    EXPECT_EQ(steps, (std::vector<SoundId> { SoundId::DirtLeft, SoundId::DirtRight, SoundId::DirtLeft,
                                             SoundId::DirtRight, SoundId::DirtLeft }));
}

TEST_F(Movement, MouseZonesSetTheCursorAndTheSteeringRates)
{
    world->art.arrowCursors.allocateFrames(9);
    for (uint32_t i = 0; i < 9; ++i)
        world->art.arrowCursors.frames[i].create(4, 4);
    struct Case { int32_t x, y; int32_t frame; int32_t turnRate, moveRate; uint8_t navigates; };
    const Case cases[] = {
        { 0, 0, 0, -10, 32, 1 },    // the very top-left: as fast as the keys
        { 135, 40, 0, 0, 1, 1 },
        { 160, 20, 1, 0, 16, 1 },
        { 319, 0, 2, 9, 32, 1 },
        { 185, 10, 2, 0, 24, 1 },
        { 0, 41, 3, -10, 0, 1 },
        { 42, 115, 3, -5, 0, 1 },
        { 160, 80, 4, 0, 0, 0 },    // the centre identifies instead
        { 319, 100, 5, 9, 0, 1 },
        { 0, 146, 6, 0, 0, 1 },     // the back corners show arrows but do not move
        { 160, 116, 7, 0, -1, 1 },
        { 136, 146, 7, 0, -31, 1 },
        { 319, 130, 8, 0, 0, 1 },
        { 160, 147, -1, 0, 0, 0 },  // the status bar: the default pointer stays
    };
    for (uint32_t scale : { 1u, 3u })
        for (const Case& c : cases) {
            const Bitmap* before = &world->art.bitmaps[19];
            world->cursorImage = before;
            world->setMousePosition(c.x * static_cast<int32_t>(scale) + static_cast<int32_t>(scale) - 1,
                                    c.y * static_cast<int32_t>(scale));
            world->updateCursorZone(scale);
            EXPECT_EQ(world->cursorImage, c.frame < 0 ? before : &world->art.arrowCursors.frames[c.frame])
                << c.x << "," << c.y << " at " << scale;
            EXPECT_EQ(world->mouseTurnRate, c.turnRate) << c.x << "," << c.y;
            EXPECT_EQ(world->mouseMoveRate, c.moveRate) << c.x << "," << c.y;
            EXPECT_EQ(world->cursorNavigates, c.navigates) << c.x << "," << c.y;
        }
}

TEST_F(Movement, CreaturesBlockThePlayerAndFindTheNearestWithinReach)
{
    // The first creature stands at (21.0, 29.0); walk at it from the north.
    standAt(21 * kCell, 28 * kCell, kSouth);
    for (int32_t i = 0; i < 100; ++i)
        world->walk(16, true);
    EXPECT_EQ(world->player.x, 21 * kCell);
    EXPECT_NEAR(world->player.z, 29 * kCell - 11796, 40);

    int32_t index = -1;
    EXPECT_TRUE(world->findCreatureNear(21 * kCell + 5000, 29 * kCell, index));
    EXPECT_EQ(index, 0);
    EXPECT_FALSE(world->findCreatureNear(21 * kCell + 11796, 29 * kCell, index));
    world->level.creatures[30] = world->level.creatures[0]; // the same place: the lower index wins
    EXPECT_TRUE(world->findCreatureNear(21 * kCell, 29 * kCell + 100, index));
    EXPECT_EQ(index, 0);
    world->level.creatures[30].x += 4000;
    EXPECT_TRUE(world->findCreatureNear(21 * kCell + 3000, 29 * kCell, index));
    EXPECT_EQ(index, 30);
}

} // namespace
} // namespace qm
