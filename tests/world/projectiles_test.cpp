// Spell projectiles: the signed step of their flight, the explosion short of
// a wall or a creature with its impact sound, the map's edge, and all
// sixteen slots in the air at once.

#include "tests/render/world_drawing.h"
#include "tests/world/emitted_sounds.h"
#include "world/game_context.h"

#include <gtest/gtest.h>

#include <memory>

namespace qm {
namespace {

using test::once;
using test::Sounds;

constexpr int32_t kOne = 32768;

class Projectiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        world->soundSink = &sounds;
        // An open floor everywhere, a wall along column 12.
        for (auto& row : world->level.map)
            for (Cell& cell : row)
                cell = { Cell::Floor | Cell::Ceiling, 11, 13, 5, 0 };
        for (auto& row : world->level.map)
            row[12].flags |= Cell::Solid;
        world->player.x = 9 * kOne;
        world->player.z = 20 * kOne;
        world->clock = 7000;
    }

    Projectile& launch(int32_t index, int32_t x, int32_t z, int32_t vx, int32_t vz)
    {
        Projectile& projectile = world->level.projectiles[index];
        projectile = { x, 40000, z, vx, vz, 13106, 81, 79, SoundId::Explode, 0, ProjectileState::Flying };
        return projectile;
    }

    test::EmittedSounds sounds;
    DataSet data; // none unless a test gives the world some
    std::unique_ptr<GameContext> world = std::make_unique<GameContext>(data);
};

// vx * frameDelta / 1000, signed, truncating toward zero.
TEST_F(Projectiles, FlightStepsBySpeedTimesTheFrameTime)
{
    struct Case { int32_t vx, vz; uint32_t dt; int32_t dx, dz; };
    const Case cases[] = {
        { 65536, 0, 16, 1048, 0 },     // 1048.576
        { -65536, 0, 16, -1048, 0 },   // not -1049
        { 0, -65535, 16, 0, -1048 },
        { 46341, 46341, 250, 11585, 11585 },
        { -46341, 46341, 250, -11585, 11585 },
        { 65536, 65536, 0, 0, 0 },     // a paused world: hanging in the air
    };
    for (const Case& c : cases) {
        Projectile& projectile = launch(0, 5 * kOne, 20 * kOne, c.vx, c.vz);
        world->frameDelta = c.dt;
        world->updateProjectile(0);
        EXPECT_EQ(projectile.x - 5 * kOne, c.dx) << c.vx << " " << c.dt;
        EXPECT_EQ(projectile.z - 20 * kOne, c.dz) << c.vz << " " << c.dt;
        EXPECT_EQ(static_cast<int32_t>(projectile.state), 1);
        EXPECT_EQ(projectile.y, 40000);
    }
    EXPECT_TRUE(sounds.events.empty());
}

// A step ending in the wall: the projectile explodes a sixteenth of a second
// of flight short of where it was (vx >> 4 = 4096, an eighth of a cell),
// with its impact sound at 256 - (distance >> 11).
TEST_F(Projectiles, MeetingAWallExplodesShortOfItWithASoundByDistance)
{
    struct Case { int32_t playerX; uint32_t gain; }; // 0: too far to hear
    const Case cases[] = {
        { 9 * kOne, 209 },            // 97304 away, 97280 as the root gives it: 256 - 47
        { 12 * kOne - 1000, 256 },
        { 12 * kOne - 1000 - 16 * kOne, 0 },
    };
    for (const Case& c : cases) {
        sounds.take();
        world->player.x = c.playerX;
        const int32_t x = 12 * kOne - 1000;
        Projectile& projectile = launch(4, x, 20 * kOne, 65536, 0);
        world->frameDelta = 16;
        world->updateProjectile(4);
        EXPECT_EQ(static_cast<int32_t>(projectile.state), 2);
        EXPECT_EQ(projectile.startTime, 7000u);
        EXPECT_EQ(projectile.x, x - 4096);
        EXPECT_EQ(projectile.z, 20 * kOne);
        if (c.gain > 0)
            EXPECT_EQ(sounds.events, Sounds { once(SoundId::Explode, c.gain) }) << c.playerX;
        else
            EXPECT_TRUE(sounds.events.empty()) << c.playerX;
        // An exploding projectile is the view's to end: no further flight.
        world->updateProjectile(4);
        EXPECT_EQ(projectile.x, x - 4096);
    }
}

// A creature within 0.36 of the step's end stops the projectile the same
// way; one that is not present (state 1) does not.
TEST_F(Projectiles, MeetingACreatureExplodesShortOfIt)
{
    struct Case { int32_t state; int32_t offset; bool hit; };
    const Case cases[] = {
        { 2, 11795, true },   // the step ends 11795 from it (11776 as the root gives it)
        { 2, 11796, false },  // just outside
        { 1, 0, false },
        { 0, 0, false },
    };
    for (const Case& c : cases) {
        world->level.creatures[8] = { 5 * kOne + c.offset, kOne, 20 * kOne, 3, 0, c.state, 100000, "" };
        Projectile& projectile = launch(2, 5 * kOne - 1048, 20 * kOne, 65536, 0);
        world->frameDelta = 16;
        world->updateProjectile(2);
        EXPECT_EQ(static_cast<int32_t>(projectile.state), c.hit ? 2 : 1) << c.state << " " << c.offset;
        EXPECT_EQ(projectile.x, c.hit ? 5 * kOne - 1048 - 4096 : 5 * kOne) << c.state << " " << c.offset;
    }
}

// Beyond the map is solid: a projectile never leaves it, at any edge.
TEST_F(Projectiles, TheMapsEdgeStopsAProjectile)
{
    for (auto& row : world->level.map)
        row[12].flags &= ~Cell::Solid;
    struct Case { int32_t x, z, vx, vz; };
    const Case cases[] = {
        { 300, 20 * kOne, -65536, 0 },
        { 40 * kOne - 300, 20 * kOne, 65536, 0 },
        { 20 * kOne, 300, 0, -65536 },
        { 20 * kOne, 40 * kOne - 300, 0, 65536 },
        { 300, 300, -46341, -46341 },
    };
    for (const Case& c : cases) {
        Projectile& projectile = launch(9, c.x, c.z, c.vx, c.vz);
        world->frameDelta = 16;
        world->updateProjectile(9);
        EXPECT_EQ(static_cast<int32_t>(projectile.state), 2) << c.x << "," << c.z;
        EXPECT_EQ(projectile.x, c.x - (c.vx >> 4));
        EXPECT_EQ(projectile.z, c.z - (c.vz >> 4));
        EXPECT_GE(projectile.x >> 15, 0);
        EXPECT_LT(projectile.x >> 15, kMapSize);
        EXPECT_GE(projectile.z >> 15, 0);
        EXPECT_LT(projectile.z >> 15, kMapSize);
    }
}

// With all sixteen slots flying, a new cast takes slot 0 wherever it was
// (done here as a cast does it); every slot keeps flying on its own.
TEST_F(Projectiles, SixteenInFlightAndACastReusesTheFirst)
{
    for (int32_t i = 0; i < kMaxProjectiles; ++i)
        launch(i, 14 * kOne + i * 1000, (4 + 2 * i) * kOne, 0, -65536);
    world->frameDelta = 100;
    world->clock = 7100;
    for (int32_t i = 0; i < kMaxProjectiles; ++i)
        test::drawProjectileFrame(*world, nullptr, i); // no frame buffer: the world moves all the same
    for (int32_t i = 0; i < kMaxProjectiles; ++i) {
        EXPECT_EQ(static_cast<int32_t>(world->level.projectiles[i].state), 1) << i;
        EXPECT_EQ(world->level.projectiles[i].z, (4 + 2 * i) * kOne - 6553) << i;
    }

    // The cast: straight ahead from a quarter cell behind the eye, at 2
    // cells per second, its clock starting at 0.
    world->player.x = 16 * kOne;
    world->player.z = 30 * kOne;
    world->setHeading(8192); // facing +x
    Projectile& cast = world->level.projectiles[0];
    cast = { world->player.x - world->player.headingSin / 4, 46208 - 1920, world->player.z + world->player.headingCos / 4,
             2 * world->player.headingSin, -2 * world->player.headingCos, 40 * 32767 / 100, 82, 80, SoundId::Burst5, 0, ProjectileState::Flying };
    const int32_t startX = cast.x;
    world->clock = 7200;
    for (int32_t i = 0; i < kMaxProjectiles; ++i)
        test::drawProjectileFrame(*world, nullptr, i);
    EXPECT_EQ(cast.x, startX + 2 * world->player.headingSin * 100 / 1000);
    EXPECT_EQ(static_cast<int32_t>(cast.state), 1);
    for (int32_t i = 1; i < kMaxProjectiles; ++i)
        EXPECT_EQ(world->level.projectiles[i].z, (4 + 2 * i) * kOne - 2 * 6553) << i;
}

} // namespace
} // namespace qm
