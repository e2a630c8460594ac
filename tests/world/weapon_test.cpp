// The sword's motions: drawing and sheathing, the swing a right-button drag
// starts in each direction, the wait before the next one, the grunt, and the
// raise after a swing unless the button is still held.

#include "tests/world/emitted_sounds.h"
#include "world/game_context.h"

#include <gtest/gtest.h>

#include <memory>

namespace qm {
namespace {

using test::once;
using test::Sounds;

class Weapon : public ::testing::Test {
protected:
    void SetUp() override
    {
        world->soundSink = &sounds;
        world->hands.weaponState = WeaponState::Ready;
        world->hands.weaponMoving = 0;
        world->hands.weaponActionTime = 0;
        world->rightButtonHeld = 1;
        world->hands.swingStartX = 300;
        world->hands.swingStartY = 200;
        world->setMousePosition(300, 200);
        world->clock = 1000;
    }

    test::EmittedSounds sounds;
    DataSet data; // none unless a test gives the world some
    std::unique_ptr<GameContext> world = std::make_unique<GameContext>(data);
};

// Mouse travel in render pixels, right and down positive; the swing is
// chosen from dx = start - mouse and dy likewise (dx / 4 truncating).
TEST_F(Weapon, EveryDragDirectionStartsItsSwing)
{
    struct Case { int32_t right, down, swing; }; // 0: none, else the WeaponState's value
    const Case cases[] = {
        { 0, -11, 2 },  { 0, -10, 0 },  { 10, -11, 2 }, { -10, -40, 2 }, // up
        { 0, 11, 3 },   { 0, 10, 0 },   { -10, 11, 3 },                  // down
        { 20, 10, 4 },  { 20, 6, 4 },   { 20, 5, 5 },   { 20, 0, 5 },    // right: 4 when dy < dx / 4
        { 11, 0, 5 },   { 11, 3, 4 },   { 40, -30, 5 },
        { -20, 6, 6 },  { -20, 5, 7 },  { -20, 0, 7 },                   // left: 6 when dy < -(dx / 4)
        { -11, 3, 6 },  { -11, 2, 7 },  { -40, -30, 7 },
        { 10, 10, 0 },  { -10, -10, 0 }, { 0, 0, 0 },
    };
    for (const Case& c : cases) {
        SetUp();
        sounds.take();
        world->setMousePosition(300 + c.right, 200 + c.down);
        world->updateWeapon();
        if (c.swing == 0) {
            EXPECT_EQ(world->hands.weaponState, WeaponState::Ready) << c.right << "," << c.down;
            EXPECT_EQ(world->hands.weaponMoving, 0) << c.right << "," << c.down;
            EXPECT_EQ(world->hands.weaponActionTime, 0u);
            EXPECT_TRUE(sounds.events.empty());
            continue;
        }
        EXPECT_EQ(world->hands.weaponState, static_cast<WeaponState>(c.swing)) << c.right << "," << c.down;
        EXPECT_EQ(world->hands.weaponMoving, 1);
        EXPECT_EQ(world->hands.weaponActionTime, 1000u);
        EXPECT_EQ(sounds.events, Sounds { once(SoundId::Umph, 256) });
    }
}

TEST_F(Weapon, ASwingNeedsTheButtonADrawnSwordAndMoreThan75Ms)
{
    struct Case { uint8_t held; WeaponState state; uint8_t moving; uint32_t sinceLast; bool starts; };
    const Case cases[] = {
        { 1, WeaponState::Ready, 0, 76, true },
        { 1, WeaponState::Ready, 0, 75, false },
        { 0, WeaponState::Ready, 0, 500, false },
        { 1, WeaponState::Sheathed, 0, 500, false },
        { 1, WeaponState::Ready, 1, 300, false },          // still being raised
        { 1, WeaponState::SwingDownRight, 1, 300, false }, // in a swing
    };
    for (const Case& c : cases) {
        SetUp();
        world->rightButtonHeld = c.held;
        world->hands.weaponState = c.state;
        world->hands.weaponMoving = c.moving;
        world->hands.weaponActionTime = world->clock - c.sinceLast;
        world->setMousePosition(300, 180);
        world->updateWeapon();
        EXPECT_EQ(world->hands.weaponState == WeaponState::SwingUp, c.starts)
            << c.sinceLast << " " << static_cast<int32_t>(c.state);
    }
}

// 800 ms after a swing began the sword is ready again: raised from frame
// 30 when the button is up; with the button held the next drag is measured
// from where the mouse is now and may start a swing 76 ms later.
TEST_F(Weapon, AfterASwingTheSwordIsRaisedUnlessTheButtonIsHeld)
{
    for (uint8_t held : { 0, 1 }) {
        SetUp();
        world->hands.weaponState = WeaponState::SwingDownRight;
        world->hands.weaponMoving = 1;
        world->hands.weaponActionTime = 1000;
        world->rightButtonHeld = held;
        world->setMousePosition(250, 120);
        world->clock = 1800;
        world->updateWeapon();
        EXPECT_EQ(world->hands.weaponState, WeaponState::SwingDownRight) << "800 ms is still the swing";
        world->clock = 1801;
        world->updateWeapon();
        EXPECT_EQ(world->hands.weaponState, WeaponState::Ready);
        EXPECT_EQ(world->hands.weaponMoving, held ? 0 : 1);
        EXPECT_EQ(world->hands.weaponActionTime, 1801u);
        EXPECT_EQ(world->hands.swingStartX, 250);
        EXPECT_EQ(world->hands.swingStartY, 120);
        if (!held)
            continue;
        sounds.take();
        world->setMousePosition(250, 109);
        world->clock = 1876;
        world->updateWeapon();
        EXPECT_EQ(world->hands.weaponState, WeaponState::Ready);
        world->clock = 1877;
        world->updateWeapon();
        EXPECT_EQ(world->hands.weaponState, WeaponState::SwingUp);
        EXPECT_EQ(sounds.events, Sounds { once(SoundId::Umph, 256) });
    }
}

TEST_F(Weapon, ToggleDrawsOrSheathesAndCutsASwingShort)
{
    struct Case { WeaponState before, after; };
    for (const Case c : { Case { WeaponState::Sheathed, WeaponState::Ready }, Case { WeaponState::Ready, WeaponState::Sheathed },
                          Case { WeaponState::SwingRight, WeaponState::Sheathed } }) {
        world->hands.weaponState = c.before;
        world->hands.weaponMoving = c.before == WeaponState::SwingRight ? 1 : 0;
        world->clock = 4321;
        world->toggleWeapon();
        EXPECT_EQ(world->hands.weaponState, c.after);
        EXPECT_EQ(world->hands.weaponMoving, 1);
        EXPECT_EQ(world->hands.weaponActionTime, 4321u);
    }
}

// Raising and lowering end after three frames of 200 ms; a sheathed sword
// stays put.
TEST_F(Weapon, RaisingAndLoweringEndAfter600Ms)
{
    for (WeaponState state : { WeaponState::Sheathed, WeaponState::Ready }) {
        world->hands.weaponState = state;
        world->hands.weaponMoving = 1;
        world->hands.weaponActionTime = 1000;
        world->rightButtonHeld = 0;
        world->clock = 1599;
        world->updateWeapon();
        EXPECT_EQ(world->hands.weaponMoving, 1) << static_cast<int32_t>(state);
        world->clock = 1600;
        world->updateWeapon();
        EXPECT_EQ(world->hands.weaponMoving, 0) << static_cast<int32_t>(state);
        EXPECT_EQ(world->hands.weaponState, state);
    }
    world->hands.weaponState = WeaponState::Sheathed;
    world->rightButtonHeld = 1;
    world->setMousePosition(300, 100);
    world->clock = 90000;
    world->updateWeapon();
    EXPECT_EQ(world->hands.weaponState, WeaponState::Sheathed);
    EXPECT_EQ(world->hands.weaponMoving, 0);
}

} // namespace
} // namespace qm
