// The sword and the casting hands over the 3D view: which frame shows in
// each motion, where it is drawn at each render size, and when a casting
// effect ends.

#include "tests/render/world_drawing.h"
#include "tests/render/billboard_fixture.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

using test::decodeTag;
using test::fillTaggedSet;

constexpr int32_t kNone = -1;

class Overlays : public test::BillboardTest {
protected:
    // Sword frame k is 4 x 4 pixels of colour k + 1 at offset (100, 50).
    void giveSword(uint32_t frames)
    {
        AnimationSet& sword = world->art.weaponImages[kWeaponKinds - 1];
        sword.allocateFrames(frames);
        for (uint32_t k = 0; k < frames; ++k) {
            Bitmap& image = sword.frames[k];
            image.create(4, 4);
            for (uint32_t y = 0; y < 4; ++y)
                for (uint32_t x = 0; x < 4; ++x)
                    image.row(y)[x] = static_cast<uint8_t>(k + 1);
            image.fillEdges(true);
            image.offsetX = 100;
            image.offsetY = 50;
        }
        sword.width = 4;
        sword.height = 4;
    }

    // The sword frame shown, or kNone.
    int32_t drawSwordAt(uint32_t clock)
    {
        frame.clear(0);
        world->clock = clock;
        test::drawWeaponFrame(*world, frame, frame.scale());
        const uint8_t shown = pixel(static_cast<int32_t>(100 * frame.scale()), static_cast<int32_t>(50 * frame.scale()));
        EXPECT_EQ(test::pixelsNotEqual(frame, 0), shown == 0 ? 0u : 16u * frame.scale() * frame.scale());
        return shown == 0 ? kNone : shown - 1;
    }
};

TEST_F(Overlays, SheathingShowsThirtyTwoThirtyOneThirtyThenNothing)
{
    giveSword(33);
    world->hands.weaponState = WeaponState::Ready;
    world->clock = 1000;
    world->toggleWeapon();
    struct Step { uint32_t t; int32_t frame; };
    const Step steps[] = { { 0, 32 }, { 100, 32 }, { 200, 31 }, { 399, 31 }, { 400, 30 }, { 600, 30 },
                           { 700, kNone }, { 5000, kNone } };
    for (const Step& s : steps)
        EXPECT_EQ(drawSwordAt(1000 + s.t), s.frame) << s.t;
    EXPECT_EQ(world->hands.weaponState, WeaponState::Sheathed);
    EXPECT_EQ(world->hands.weaponMoving, 0);
}

TEST_F(Overlays, ReadyingShowsThirtyThirtyOneThirtyTwoAndStays)
{
    giveSword(33);
    world->clock = 2000;
    world->toggleWeapon();
    struct Step { uint32_t t; int32_t frame; };
    const Step steps[] = { { 0, 30 }, { 199, 30 }, { 200, 31 }, { 400, 32 }, { 600, 32 }, { 700, 32 }, { 9000, 32 } };
    for (const Step& s : steps)
        EXPECT_EQ(drawSwordAt(2000 + s.t), s.frame) << s.t;
    EXPECT_EQ(world->hands.weaponState, WeaponState::Ready);
    EXPECT_EQ(world->hands.weaponMoving, 0);
}

// Five frames of 200 ms from the swing's first frame; past 800 ms the
// lowered frame, and the sword is raised again.
TEST_F(Overlays, EverySwingRunsItsFiveFrames)
{
    giveSword(33);
    struct Case { WeaponState state; int32_t first; };
    const Case cases[] = { { WeaponState::SwingUp, 25 },        { WeaponState::SwingDown, 0 },
                           { WeaponState::SwingDownRight, 20 }, { WeaponState::SwingRight, 15 },
                           { WeaponState::SwingDownLeft, 5 },   { WeaponState::SwingLeft, 10 } };
    for (const Case& c : cases) {
        struct Step { uint32_t t; int32_t frame; };
        const Step steps[] = { { 0, c.first }, { 199, c.first }, { 200, c.first + 1 }, { 799, c.first + 3 },
                               { 800, c.first + 4 }, { 801, 30 }, { 1001, 31 }, { 1201, 32 }, { 1401, 32 } };
        world->hands.weaponState = c.state;
        world->hands.weaponMoving = 1;
        world->hands.weaponActionTime = 3000;
        for (const Step& s : steps)
            EXPECT_EQ(drawSwordAt(3000 + s.t), s.frame)  << "swing " << static_cast<int32_t>(c.state) << " at " << s.t;
    }
}

// The frame is chosen before the update: the frame that starts a swing
// still shows the ready sword.
TEST_F(Overlays, TheFrameThatStartsASwingStillShowsTheOldOne)
{
    giveSword(33);
    world->hands.weaponState = WeaponState::Ready;
    world->hands.weaponActionTime = 0;
    world->rightButtonHeld = 1;
    world->hands.swingStartX = 160;
    world->hands.swingStartY = 100;
    world->setMousePosition(160, 80);
    EXPECT_EQ(drawSwordAt(500), 32);
    EXPECT_EQ(world->hands.weaponState, WeaponState::SwingUp);
    EXPECT_EQ(drawSwordAt(500), 25);
}

TEST_F(Overlays, SwordSitsAtItsOffsetsTimesTheScale)
{
    giveSword(33);
    world->hands.weaponState = WeaponState::Ready;
    for (uint32_t height : { 200u, 400u, 600u }) {
        useSize(height * 8 / 5, height);
        EXPECT_EQ(drawSwordAt(100), 32) << height;
        const int32_t s = static_cast<int32_t>(frame.scale());
        EXPECT_EQ(pixel(100 * s - 1, 50 * s), 0) << height;
        EXPECT_EQ(pixel(100 * s + 4 * s - 1, 50 * s + 4 * s - 1), 33) << height;
        EXPECT_EQ(pixel(100 * s + 4 * s, 50 * s), 0) << height;
    }
}

// A sword image with fewer than 33 frames draws nothing for the frames it
// lacks, and an empty one nothing at all.
TEST_F(Overlays, ShortSwordImageDrawsOnlyTheFramesItHas)
{
    giveSword(31);
    world->clock = 0;
    world->toggleWeapon(); // readying: 30, 31, 32
    EXPECT_EQ(drawSwordAt(0), 30);
    EXPECT_EQ(drawSwordAt(200), kNone);
    EXPECT_EQ(drawSwordAt(400), kNone);
    EXPECT_EQ(drawSwordAt(600), kNone); // the raise ends: ready, frame 32
    EXPECT_EQ(drawSwordAt(5000), kNone);
    world->art.weaponImages[kWeaponKinds - 1].destroyFrames();
    world->clock = 6000;
    world->toggleWeapon();
    EXPECT_EQ(drawSwordAt(6000), kNone);
}

class CastEffects : public test::BillboardTest {
protected:
    // Effect n's frames tagged n, 20 x 30 pixels.
    void giveEffects(uint32_t frames)
    {
        for (uint32_t n = 0; n < kSpellEffects; ++n)
            fillTaggedSet(world->art.spellEffects[n], n, frames, 20, 30);
    }
};

TEST_F(CastEffects, EachEffectRunsAtItsRateAndEnds)
{
    giveEffects(16);
    struct Case { int32_t effect; uint32_t t; int32_t frame; };
    const Case cases[] = {
        { 1, 0, 0 },    { 1, 133, 0 },  { 1, 134, 1 },  { 1, 1199, 8 }, { 1, 1200, kNone },   // t * 9 / 1200
        { 2, 124, 0 },  { 2, 125, 1 },  { 2, 999, 7 },  { 2, 1000, kNone },                   // t * 8 / 1000
        { 3, 1199, 8 }, { 3, 1200, kNone },
        { 4, 53, 0 },   { 4, 54, 1 },   { 4, 749, 13 }, { 4, 750, kNone },                    // t * 14 / 750
        { 5, 150, 1 },  { 5, 749, 4 },  { 5, 750, kNone },                                    // t * 5 / 750
        { 6, 66, 0 },   { 6, 67, 1 },   { 6, 999, 14 }, { 6, 1000, kNone },                   // t * 15 / 1000
    };
    for (const Case& c : cases) {
        frame.clear(0);
        world->hands.castEffect = c.effect;
        world->hands.castStartTime = 40000;
        world->clock = 40000 + c.t;
        test::drawCastEffectFrame(*world, frame, 1);
        if (c.frame == kNone) {
            EXPECT_EQ(world->hands.castEffect, 0) << c.effect << " at " << c.t;
            EXPECT_EQ(test::pixelsNotEqual(frame, 0), 0u) << c.effect << " at " << c.t;
            continue;
        }
        EXPECT_EQ(world->hands.castEffect, c.effect);
        const int32_t x = c.effect == 2 ? 141 : 140; // (160 - 20, 147 - 30); the fire's one further in
        ASSERT_NE(pixel(x, 117), 0) << c.effect << " at " << c.t;
        EXPECT_EQ(decodeTag(pixel(x, 117)).tag, static_cast<uint32_t>(c.effect - 1));
        EXPECT_EQ(decodeTag(pixel(x, 117)).frame, static_cast<uint32_t>(c.frame)) << c.effect << " at " << c.t;
    }
}

// Two hands meeting in the middle: the left one as drawn, the right one
// mirrored; the fire's hands overlap by two pixels.
TEST_F(CastEffects, TwoHandsMeetInTheMiddleOfTheView)
{
    giveEffects(16);
    struct Case { int32_t effect; uint32_t height; int32_t leftX, rightX; };
    const Case cases[] = {
        { 4, 200, 140, 160 }, { 4, 400, 280, 320 }, { 4, 600, 420, 480 },
        { 2, 200, 141, 159 }, { 2, 600, 423, 477 },
    };
    for (const Case& c : cases) {
        useSize(c.height * 8 / 5, c.height);
        world->hands.castEffect = c.effect;
        world->hands.castStartTime = 0;
        world->clock = 0;
        test::drawCastEffectFrame(*world, frame, frame.scale());
        const int32_t s = static_cast<int32_t>(frame.scale());
        const int32_t top = (147 - 30) * s;
        EXPECT_EQ(pixel(c.leftX - 1, top), 0) << c.effect << " " << c.height;
        EXPECT_FALSE(decodeTag(pixel(c.leftX, top)).rightHalf) << c.effect << " " << c.height;
        EXPECT_TRUE(decodeTag(pixel(c.leftX + 20 * s - 1, top)).rightHalf) << c.effect << " " << c.height;
        EXPECT_EQ(pixel(c.leftX, top - 1), 0);
        // The mirrored hand starts with the frame's right half.
        EXPECT_TRUE(decodeTag(pixel(c.rightX, top)).rightHalf) << c.effect << " " << c.height;
        EXPECT_FALSE(decodeTag(pixel(c.rightX + 20 * s - 1, top)).rightHalf) << c.effect << " " << c.height;
        EXPECT_EQ(pixel(c.rightX + 20 * s, top), 0) << c.effect << " " << c.height;
        EXPECT_EQ(pixel(c.rightX, (147 - 30) * s + 30 * s - 1) != 0, true);
    }
}

// An effect with fewer frames than its timing runs through draws nothing
// for the frames it lacks, and an empty one nothing at all; either still
// ends on time.
TEST_F(CastEffects, ShortOrEmptyEffectsDrawOnlyWhatTheyHave)
{
    fillTaggedSet(world->art.spellEffects[5], 5, 3, 20, 30); // SMOKE with 3 of 15 frames
    world->hands.castEffect = 6;
    world->hands.castStartTime = 0;
    for (uint32_t t : { 0u, 199u, 200u, 999u }) {
        frame.clear(0);
        world->clock = t;
        test::drawCastEffectFrame(*world, frame, 1);
        EXPECT_EQ(test::pixelsNotEqual(frame, 0) != 0, t < 200) << t;
    }
    world->clock = 1000;
    test::drawCastEffectFrame(*world, frame, 1);
    EXPECT_EQ(world->hands.castEffect, 0);

    world->hands.castEffect = 3; // ICE, not loaded
    world->hands.castStartTime = 0;
    world->clock = 0;
    test::drawCastEffectFrame(*world, frame, 1);
    EXPECT_EQ(test::pixelsNotEqual(frame, 0), 0u);
    world->clock = 1200;
    test::drawCastEffectFrame(*world, frame, 1);
    EXPECT_EQ(world->hands.castEffect, 0);
}

} // namespace
} // namespace qm
