// Decorations, creatures and projectiles in the 3D view: where their
// rectangles land (worked out by hand through the eye transform and the
// projection), which direction of a creature is shown, how ghosts darken,
// the near limit, the explosion's flash and what the id buffer tells.

#include "tests/render/world_drawing.h"
#include "numerics/random.h"
#include "tests/render/billboard_fixture.h"
#include "tests/world/emitted_sounds.h"
#include "world/content_tables.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qm {
namespace {

using test::decodeTag;
using test::Extent;
using test::fillTaggedSet;
using test::fillTwoToneSet;

constexpr int32_t kOne = 32768;
constexpr int32_t kGhoul = 2, kDaemon = 0, kGhost = 1, kHomonculous = 5, kWraith = 23;

class Billboards : public test::BillboardTest {
protected:
    // A creature straight ahead of the eye at `depth`, standing on the floor,
    // not about to growl.
    Creature& placeCreature(int32_t index, int32_t kind, int32_t depth, int32_t facing = 0)
    {
        Creature& creature = world->level.creatures[index];
        creature = {};
        creature.x = world->player.x;
        creature.y = kOne;
        creature.z = world->player.z - depth;
        creature.kind = kind;
        creature.facing = facing;
        creature.state = 2;
        creature.nextSoundTime = world->clock + 100000;
        return creature;
    }

    // Every direction of the kind: set s tagged s, `frames` frames each.
    void giveCreatureSets(int32_t kind, uint32_t width, uint32_t height, uint32_t frames = 1)
    {
        for (uint32_t s = 0; s < kCreatureAnimationFiles; ++s)
            fillTaggedSet(world->art.creatureAnimations[kind][s], s, frames, width, height);
    }

    // The eye `distance` from the creature at the bearing that shows octant
    // `octant` (facing 0), looking at it.
    void standAtOctant(const Creature& creature, int32_t octant, int32_t distance)
    {
        const double angle = (octant - 4) * std::atan(1.0); // a multiple of a quarter of pi
        world->player.x = creature.x - static_cast<int32_t>(std::lround(std::sin(angle) * distance));
        world->player.z = creature.z + static_cast<int32_t>(std::lround(std::cos(angle) * distance));
        world->setHeading(((octant - 4) * 4096) & 0x7FFF);
    }

    // The tag of the leftmost drawn pixel of `id`, on the middle row.
    test::Tag leftmostTag(int32_t id) const
    {
        const Extent e = extentOf(id);
        return decodeTag(pixel(e.left, (e.top + e.bottom) / 2));
    }
};

// The rectangle's corners by hand, eye at 1.41, the creature's feet at 1.0
// two cells ahead: e.g. the ghoul's set 4 (anchor 28, scale 140, 60 x 100
// source pixels) spans 14043 x 23405 with the anchor 6553 left of centre,
// which the projection puts on columns 144 .. 178 and rows 49 .. 105.
TEST_F(Billboards, CreatureRectangleHangsOnItsAnchorLiftedByItsOffset)
{
    struct Case {
        int32_t kind, facing;
        uint32_t width, height;
        uint32_t set;
        bool mirrored;
        Extent extent;
    };
    const Case cases[] = {
        { kGhoul, 0, 60, 100, 4, false, { 144, 179, 49, 106 } },
        { kGhoul, -4096, 60, 100, 3, false, { 140, 175, 49, 106 } },
        { kGhoul, 4096, 60, 100, 3, true, { 146, 181, 49, 106 } }, // anchor counted from the right: 60 - 35
        { kDaemon, 0, 60, 100, 4, false, { 144, 173, 72, 119 } },  // lifted by -27 at scale 170
        { kHomonculous, 4096, 100, 100, 3, true, { 140, 191, 42, 92 } },
    };
    for (const Case& c : cases) {
        frame.clear(0);
        giveCreatureSets(c.kind, c.width, c.height);
        placeCreature(7, c.kind, 2 * kOne, c.facing);
        test::drawCreatureFrame(*world, frame, 7);
        const Extent e = extentOf(0x20000000 + 7);
        EXPECT_EQ(e.left, c.extent.left) << c.kind << " facing " << c.facing;
        EXPECT_EQ(e.right, c.extent.right) << c.kind << " facing " << c.facing;
        EXPECT_EQ(e.top, c.extent.top) << c.kind << " facing " << c.facing;
        EXPECT_EQ(e.bottom, c.extent.bottom) << c.kind << " facing " << c.facing;
        EXPECT_EQ(e.pixels, static_cast<uint32_t>((e.right - e.left) * (e.bottom - e.top)));
        const test::Tag tag = leftmostTag(0x20000000 + 7);
        EXPECT_EQ(tag.tag, c.set) << c.kind << " facing " << c.facing;
        EXPECT_EQ(tag.rightHalf, c.mirrored) << c.kind << " facing " << c.facing; // a mirrored frame starts with its right half
    }
}

TEST_F(Billboards, CreatureDueNorthShowsSetFourFacingAwayAndSetZeroFacingTheEye)
{
    giveCreatureSets(kGhoul, 60, 100);
    struct Case { int32_t facing; uint32_t set; };
    for (const Case c : { Case { 0, 4 }, Case { 16384, 0 } }) {
        frame.clear(0);
        placeCreature(3, kGhoul, 3 * kOne, c.facing); // same x, smaller z
        test::drawCreatureFrame(*world, frame, 3);
        const test::Tag tag = leftmostTag(0x20000000 + 3);
        EXPECT_EQ(tag.tag, c.set) << c.facing;
        EXPECT_FALSE(tag.rightHalf) << c.facing;
    }
}

TEST_F(Billboards, WalkingAroundACreatureStepsThroughItsEightOctants)
{
    giveCreatureSets(kGhoul, 60, 100);
    const Creature creature = placeCreature(9, kGhoul, 0);
    struct Case { int32_t octant; uint32_t set; bool mirrored; };
    const Case cases[] = {
        { 0, 0, false }, { 1, 1, false }, { 2, 2, false }, { 3, 3, false },
        { 4, 4, false }, { 5, 3, true },  { 6, 2, true },  { 7, 1, true },
    };
    for (const Case& c : cases) {
        frame.clear(0);
        standAtOctant(creature, c.octant, 2 * kOne);
        test::drawCreatureFrame(*world, frame, 9);
        ASSERT_GT(extentOf(0x20000000 + 9).pixels, 0u) << c.octant;
        const test::Tag tag = leftmostTag(0x20000000 + 9);
        EXPECT_EQ(tag.tag, c.set) << c.octant;
        EXPECT_EQ(tag.rightHalf, c.mirrored) << c.octant;
    }
}

// Texel 3 of a ghost maps what is behind through light row 13 - 3; texel
// 20 shows as itself. A ghoul is lit like any sprite (rows 13..15 at full
// light).
TEST_F(Billboards, GhostAndWraithDarkenWhatIsBehindThem)
{
    useRowLights();
    struct Case { int32_t kind, facing; uint8_t leftMin, leftMax, rightMin, rightMax; };
    const Case cases[] = {
        { kGhost, 0, 110, 110, 20, 20 },
        { kGhost, 4096, 20, 20, 110, 110 }, // mirrored
        { kWraith, 0, 110, 110, 20, 20 },
        { kWraith, 4096, 20, 20, 110, 110 },
        { kGhoul, 0, 113, 115, 113, 115 },
        { kGhoul, 4096, 113, 115, 113, 115 },
    };
    for (const Case& c : cases) {
        frame.clear(7);
        for (uint32_t s = 0; s < kCreatureAnimationFiles; ++s)
            fillTwoToneSet(world->art.creatureAnimations[c.kind][s], 1, 60, 100, 3, 20);
        placeCreature(4, c.kind, 2 * kOne, c.facing);
        test::drawCreatureFrame(*world, frame, 4);
        const Extent e = extentOf(0x20000000 + 4);
        ASSERT_GT(e.pixels, 0u) << c.kind;
        const int32_t row = (e.top + e.bottom) / 2;
        for (int32_t x = e.left; x < e.left + 5; ++x) {
            EXPECT_GE(pixel(x, row), c.leftMin) << c.kind << " facing " << c.facing;
            EXPECT_LE(pixel(x, row), c.leftMax) << c.kind << " facing " << c.facing;
        }
        for (int32_t x = e.right - 5; x < e.right; ++x) {
            EXPECT_GE(pixel(x, row), c.rightMin) << c.kind << " facing " << c.facing;
            EXPECT_LE(pixel(x, row), c.rightMax) << c.kind << " facing " << c.facing;
        }
    }
}

TEST_F(Billboards, CreatureFramesRunOverOneAndAHalfSecondsCountedByTheSecondFile)
{
    giveCreatureSets(kGhoul, 60, 100, 4);
    fillTaggedSet(world->art.creatureAnimations[kGhoul][4], 4, 2, 60, 100); // the view from behind has only two
    placeCreature(1, kGhoul, 2 * kOne);
    struct Case { uint32_t clock; int32_t frame; }; // -1: not drawn
    const Case cases[] = { { 0, 0 }, { 449, 0 }, { 450, 1 }, { 899, 1 }, { 900, -1 }, { 1799, -1 }, { 1800, 0 }, { 2250, 1 } };
    for (const Case& c : cases) {
        frame.clear(0);
        world->clock = c.clock;
        world->level.creatures[1].nextSoundTime = c.clock + 100000;
        test::drawCreatureFrame(*world, frame, 1);
        const Extent e = extentOf(0x20000000 + 1);
        if (c.frame < 0) {
            EXPECT_EQ(drawnCount(), 0u) << c.clock;
            continue;
        }
        ASSERT_GT(e.pixels, 0u) << c.clock;
        EXPECT_EQ(decodeTag(pixel(e.left, e.top)).frame, static_cast<uint32_t>(c.frame)) << c.clock;
    }
}

TEST_F(Billboards, CreatureGrowlsBeforeItIsDrawn)
{
    test::EmittedSounds sounds;
    world->soundSink = &sounds;
    giveCreatureSets(kGhoul, 60, 100);
    Creature& creature = placeCreature(2, kGhoul, 2 * kOne);
    world->clock = 7000;
    creature.nextSoundTime = 7000;
    Random expected { 5 };
    const uint32_t wait = static_cast<uint32_t>(expected.next() % 20000) + 10000;
    world->random = Random { 5 };
    test::drawCreatureFrame(*world, frame, 2);
    EXPECT_EQ(creature.nextSoundTime, 7000 + wait);
    ASSERT_EQ(sounds.events.size(), 1u);
    EXPECT_EQ(sounds.events[0].sound, creatureTable[kGhoul].growlSound);
}

// The decoration's frame is ((clock mod period) * frames) / period with the
// period of the row whose id is the sprite's kind: id 46 is row 49
// ("NLAMP1.DFA", 500 ms), id 48 is row 46 ("NFOUNT1D.DFA", 600 ms).
TEST_F(Billboards, DecorationFrameFollowsTheClockOverItsKindsPeriod)
{
    struct Case { int32_t kind; uint32_t frames, clock, frame; };
    const Case cases[] = {
        { 3, 4, 0, 0 },     { 3, 4, 1500, 3 },  { 3, 4, 2100, 0 }, // "CANDLE.DFA", 2000 ms
        { 46, 10, 480, 9 }, { 48, 10, 480, 8 }, { 49, 10, 480, 8 },
    };
    for (const Case& c : cases) {
        frame.clear(0);
        fillTaggedSet(world->art.spriteAnimations[c.kind], 0, c.frames, 16, 16);
        Sprite& sprite = world->level.sprites[5];
        sprite = { world->player.x, kOne, world->player.z - 2 * kOne, c.kind, 1, kOne / 2, kOne * 3 / 4, "" };
        world->clock = c.clock;
        test::drawSprite(*world, frame, 5);
        const Extent e = extentOf(0x30000000 + 5);
        ASSERT_GT(e.pixels, 0u) << c.kind;
        EXPECT_EQ(decodeTag(pixel(e.left, e.top)).frame, c.frame) << c.kind << " at " << c.clock;
    }
}

// Half a cell wide and three quarters high, two cells ahead: centred on the
// view's middle column, standing on the floor at 1.0.
TEST_F(Billboards, DecorationStandsOnItsFootCentredAndLitThere)
{
    fillTaggedSet(world->art.spriteAnimations[3], 0, 1, 16, 16);
    world->level.sprites[0] = { world->player.x, kOne, world->player.z - 2 * kOne, 3, 1, kOne / 2, kOne * 3 / 4, "" };
    test::drawSprite(*world, frame, 0);
    const Extent e = extentOf(0x30000000);
    EXPECT_EQ(e, (Extent { 140, 181, 46, 106, 41 * 60 }));

    // The carried light two cells away: 32767 - (65536 - 24576) / 2 = 12287,
    // light rows 5 and 6 with the dither.
    useRowLights();
    frame.clear(0);
    world->lightSpellActive = 0;
    world->illuminate = 1;
    ASSERT_EQ(test::brightnessNow(*world, world->level.sprites[0].x, world->level.sprites[0].z), 12287);
    test::drawSprite(*world, frame, 0);
    for (int32_t y = e.top; y < e.bottom; ++y)
        for (int32_t x = e.left; x < e.right; ++x) {
            const uint32_t level = ((12287 * 14) >> 7) + ((static_cast<uint32_t>(x ^ y) & 3) << 7);
            ASSERT_EQ(pixel(x, y), 100 + level / 256) << x << "," << y;
        }
}

TEST_F(Billboards, NothingNearerThanAQuarterCellOrBehindTheEyeIsDrawn)
{
    giveCreatureSets(kGhoul, 60, 100);
    fillTaggedSet(world->art.spriteAnimations[3], 0, 1, 16, 16);
    fillTaggedSet(world->art.spriteAnimations[81], 0, 1, 16, 16);
    struct Case { int32_t depth; bool drawn; };
    const Case cases[] = { { 8192, true }, { 8191, false }, { 0, false }, { -kOne, false }, { -8192, false } };
    enum { Decoration, Creature, Projectile };
    for (int what : { Decoration, Creature, Projectile })
        for (const Case& c : cases) {
            frame.clear(0);
            const int32_t z = world->player.z - c.depth;
            if (what == Decoration) {
                world->level.sprites[0] = { world->player.x, kOne, z, 3, 1, kOne / 2, kOne * 3 / 4, "" };
                test::drawSprite(*world, frame, 0);
            } else if (what == Creature) {
                placeCreature(0, kGhoul, c.depth);
                test::drawCreatureFrame(*world, frame, 0);
            } else {
                world->level.creatures[0].state = 0; // nothing for the projectile to hit
                world->level.projectiles[0] = { world->player.x, world->player.eyeHeight, z, 0, 0, 0, 81, 79, SoundId::Burst5, 0, ProjectileState::Flying };
                test::drawProjectileFrame(*world, &frame, 0);
            }
            EXPECT_EQ(drawnCount() != 0, c.drawn) << what << " at depth " << c.depth;
        }
}

// A fireball (flight kind 81, 40 %) exploding as kind 79 (1200 ms, 80 %):
// the light rises over 300 ms from 40 % to 80 %, holds, and fades over the
// last 300 ms; at 1200 ms the slot is free.
TEST_F(Billboards, ExplosionLightRisesHoldsFadesAndFreesTheSlot)
{
    Projectile& projectile = world->level.projectiles[6];
    struct Case { uint32_t t; int32_t light; int32_t state; };
    const Case cases[] = {
        { 0, 13106, 2 },    // 40 * 32767 / 100
        { 150, 19660, 2 },  // (40 + 40 * 150 / 300) * 32767 / 100
        { 299, 25885, 2 },  // (40 + 39) * 32767 / 100
        { 300, 26213, 2 },  { 900, 26213, 2 },
        { 901, 26125, 2 },  // 26213 * 299 / 300
        { 1050, 13106, 2 }, { 1199, 87, 2 },
        { 1200, -1, 0 },    // over: the slot is free, its light no longer counted
    };
    for (const Case& c : cases) {
        projectile = { 5 * kOne, kOne, 5 * kOne, 0, 0, 1234, 81, 79, SoundId::Explode, 10000, ProjectileState::Exploding };
        world->clock = 10000 + c.t;
        test::drawProjectileFrame(*world, &frame, 6);
        EXPECT_EQ(static_cast<int32_t>(projectile.state), c.state) << c.t;
        if (c.light >= 0) {
            EXPECT_EQ(projectile.light, c.light) << c.t;
        }
    }
    world->lightSpellActive = 0;
    EXPECT_EQ(test::brightnessNow(*world, 5 * kOne, 5 * kOne), 0);
}

// The creature two cells ahead, a projectile one cell ahead in front of it
// whose left half is transparent: only the creature can be clicked.
TEST_F(Billboards, ClickingFindsTheCreatureButNeverAProjectile)
{
    giveCreatureSets(kGhoul, 60, 100);
    placeCreature(11, kGhoul, 2 * kOne);
    fillTwoToneSet(world->art.spriteAnimations[81], 1, 64, 64, 0, 9);
    world->level.projectiles[2] = { world->player.x, 43000, world->player.z - kOne, 0, 0, 0, 81, 79, SoundId::Burst5, 0, ProjectileState::Flying };
    test::drawCreatureFrame(*world, frame, 11);
    test::drawProjectileFrame(*world, &frame, 2);

    const Extent creature = extentOf(0x20000000 + 11);
    ASSERT_GT(creature.pixels, 0u);
    uint32_t behindTransparent = 0, underOpaque = 0;
    for (int32_t y = creature.top; y < creature.bottom; ++y)
        for (int32_t x = creature.left; x < creature.right; ++x) {
            if (pixel(x, y) == 9) {
                EXPECT_EQ(frame.idAt(x, y), 0); // the projectile's own pixels name nothing
                ++underOpaque;
            } else {
                EXPECT_EQ(frame.idAt(x, y), 0x20000000 + 11);
                ++behindTransparent;
            }
        }
    EXPECT_GT(underOpaque, 0u);
    EXPECT_GT(behindTransparent, 0u);
}

// Missing and short animations draw nothing: no frame index leaves its set
// and an empty frame is not shown as the checkerboard.
TEST_F(Billboards, MissingOrEmptyArtDrawsNothing)
{
    // A decoration whose animation has frames without pixels.
    world->art.spriteAnimations[3].allocateFrames(2);
    world->level.sprites[0] = { world->player.x, kOne, world->player.z - 2 * kOne, 3, 1, kOne / 2, kOne * 3 / 4, "" };
    test::drawSprite(*world, frame, 0);
    // A decoration of a kind with no animation at all, and one of no kind.
    world->level.sprites[1] = { world->player.x, kOne, world->player.z - 2 * kOne, 10, 1, kOne / 2, kOne * 3 / 4, "" };
    test::drawSprite(*world, frame, 1);
    world->level.sprites[2] = { world->player.x, kOne, world->player.z - 2 * kOne, 500, 1, kOne / 2, kOne * 3 / 4, "" };
    test::drawSprite(*world, frame, 2);
    // A creature without animations, and one of a kind beyond the table.
    placeCreature(0, kGhoul, 2 * kOne);
    test::drawCreatureFrame(*world, frame, 0);
    placeCreature(1, 100, 2 * kOne);
    test::drawCreatureFrame(*world, frame, 1);
    // A projectile without art, and one whose kinds have no row: the
    // explosion of an unknown kind ends at once.
    world->level.projectiles[0] = { world->player.x, world->player.eyeHeight, world->player.z - kOne, 0, 0, 0, 81, 79, SoundId::Burst5, 0, ProjectileState::Flying };
    test::drawProjectileFrame(*world, &frame, 0);
    world->level.projectiles[1] = { world->player.x, world->player.eyeHeight, world->player.z - kOne, 0, 0, 0, -3, 400, SoundId::Burst5, 0, ProjectileState::Exploding };
    test::drawProjectileFrame(*world, &frame, 1);
    EXPECT_EQ(static_cast<int32_t>(world->level.projectiles[1].state), 0);
    EXPECT_EQ(drawnCount(), 0u);
    EXPECT_EQ(test::pixelsNotEqual(frame, 0), 0u);
}

} // namespace
} // namespace qm
