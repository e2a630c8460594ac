// Clicks and Esc against a real frame buffer: every button of every screen at
// scales 1 and 3, the status bar's list, the right button, a pass's command
// of several events and held keys, and naming what lies under the cursor
// through id and depth buffers filled by hand.

#include "world/game_context.h"

#include "data/font.h"
#include "render/frame_buffer.h"
#include "tests/render/world_drawing.h"
#include "world/content_tables.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <memory>
#include <string>

namespace qm {
namespace {

enum class Effect { None, Quit, SpellList, ItemList };

struct Click {
    int32_t screen;
    uint32_t sx, sy; // screen units
    int32_t expectedScreen;
    Effect effect;
};

// Each area's opposite corners inside, and neighbours just outside.
constexpr Click kClicks[] = {
    { 0, 242, 164, 3, Effect::None }, { 0, 282, 180, 3, Effect::None },
    { 0, 241, 170, 0, Effect::None }, { 0, 283, 170, 0, Effect::None }, { 0, 260, 181, 0, Effect::None },
    // Character sheet: "Done", "Next Page".
    { 1, 17, 181, 3, Effect::None }, { 1, 33, 188, 3, Effect::None }, { 1, 16, 185, 1, Effect::None },
    { 1, 114, 181, 4, Effect::None }, { 1, 148, 188, 4, Effect::None }, { 1, 149, 185, 1, Effect::None },
    { 1, 120, 189, 1, Effect::None }, { 1, 120, 180, 1, Effect::None },
    // Options: a blank button, two load/save buttons, quit, back. The
    // second load/save button wins over quit where they overlap.
    { 2, 3, 120, 2, Effect::None }, { 2, 60, 144, 2, Effect::None },
    { 2, 68, 120, 6, Effect::None }, { 2, 124, 144, 6, Effect::None }, { 2, 125, 130, 2, Effect::None },
    { 2, 132, 120, 6, Effect::None }, { 2, 186, 130, 6, Effect::None }, { 2, 188, 144, 6, Effect::None },
    { 2, 189, 120, 2, Effect::Quit }, { 2, 252, 144, 2, Effect::Quit }, { 2, 253, 130, 2, Effect::None },
    { 2, 260, 120, 3, Effect::None }, { 2, 317, 144, 3, Effect::None }, { 2, 318, 130, 2, Effect::None },
    { 2, 200, 119, 2, Effect::None }, { 2, 200, 145, 2, Effect::None },
    // The 3D view's status bar.
    { 3, 14, 166, 1, Effect::None }, { 3, 53, 194, 1, Effect::None }, { 3, 13, 170, 3, Effect::None },
    { 3, 89, 151, 3, Effect::None }, { 3, 116, 171, 3, Effect::None }, // the weapon
    { 3, 119, 151, 0, Effect::None }, { 3, 145, 171, 0, Effect::None }, { 3, 118, 160, 3, Effect::None },
    { 3, 89, 175, 3, Effect::SpellList }, { 3, 116, 195, 3, Effect::SpellList }, { 3, 100, 173, 3, Effect::None },
    { 3, 119, 175, 5, Effect::None }, { 3, 145, 195, 5, Effect::None }, { 3, 130, 196, 3, Effect::None },
    { 3, 148, 175, 3, Effect::ItemList }, { 3, 175, 195, 3, Effect::ItemList }, { 3, 176, 185, 3, Effect::None },
    // Equipment: "Exit", "Spellbook".
    { 4, 0, 188, 1, Effect::None }, { 4, 46, 199, 1, Effect::None }, { 4, 47, 190, 4, Effect::None },
    { 4, 48, 188, 7, Effect::None }, { 4, 122, 199, 7, Effect::None }, { 4, 123, 190, 4, Effect::None },
    { 4, 20, 187, 4, Effect::None },
    { 5, 262, 178, 3, Effect::None }, { 5, 298, 194, 3, Effect::None }, { 5, 261, 180, 5, Effect::None },
    { 5, 299, 180, 5, Effect::None }, { 5, 280, 195, 5, Effect::None }, { 5, 280, 177, 5, Effect::None },
    // Load and save: no button at all.
    { 6, 100, 130, 6, Effect::None }, { 6, 200, 130, 6, Effect::None }, { 6, 20, 190, 6, Effect::None },
    // Spellbook: "Exit", "Equipment".
    { 7, 0, 188, 1, Effect::None }, { 7, 46, 199, 1, Effect::None }, { 7, 47, 190, 7, Effect::None },
    { 7, 48, 188, 4, Effect::None }, { 7, 122, 199, 4, Effect::None }, { 7, 123, 190, 7, Effect::None },
};

class Interaction : public testing::Test {
protected:
    void useSize(uint32_t width, uint32_t height)
    {
        ASSERT_TRUE(frame.resize(width, height));
        frame.clear(0);
    }

    // A click at screen units (sx, sy): the mouse on the last render pixel
    // of that unit, so the division must truncate. The answer asks the
    // program to quit after a click on the quit button.
    WorldAnswer clickAt(uint32_t sx, uint32_t sy)
    {
        const int32_t s = static_cast<int32_t>(frame.scale());
        world->setMousePosition(static_cast<int32_t>(sx) * s + s - 1, static_cast<int32_t>(sy) * s + s - 1);
        return test::click(*world, &frame);
    }

    FrameBuffer frame;
    DataSet data; // none unless a test gives the world some
    std::unique_ptr<GameContext> world = std::make_unique<GameContext>(data);
};

TEST_F(Interaction, EveryAreaOfEveryScreenAtScalesOneAndThree)
{
    for (const uint32_t height : { 200u, 600u }) {
        useSize(height * 8 / 5, height);
        for (const Click& c : kClicks) {
            const std::string where = "screen " + std::to_string(c.screen) + " at " + std::to_string(c.sx) + ","
                + std::to_string(c.sy) + ", height " + std::to_string(height);
            world->screens.current = static_cast<Screen>(c.screen);
            world->screens.listMode = static_cast<ListMode>(0);
            world->screens.listCount = 0;
            const WorldAnswer answer = clickAt(c.sx, c.sy);
            EXPECT_EQ(static_cast<int32_t>(world->screens.current), c.expectedScreen) << where;
            EXPECT_EQ(answer.quit, c.effect == Effect::Quit) << where;
            const int32_t listMode = c.effect == Effect::SpellList ? 1 : c.effect == Effect::ItemList ? 2 : 0;
            EXPECT_EQ(static_cast<int32_t>(world->screens.listMode), listMode) << where;
        }
    }
}

TEST_F(Interaction, EscapeLeadsToTheViewOrTheOptions)
{
    const int32_t next[8] = { 3, 3, 3, 2, 2, 3, 2, 2 };
    for (int32_t screen = 0; screen < 8; ++screen) {
        world->screens.current = static_cast<Screen>(screen);
        world->escape();
        EXPECT_EQ(static_cast<int32_t>(world->screens.current), next[screen]) << screen;
    }
    world->screens.current = static_cast<Screen>(8);
    world->escape();
    EXPECT_EQ(static_cast<int32_t>(world->screens.current), 8);
}

TEST_F(Interaction, MousePositionsOutsideTheFrameMatchNothing)
{
    useSize(960, 600);
    const int32_t positions[][2] = { { -1, 560 }, { 100, -1 }, { INT32_MIN, INT32_MIN }, { INT32_MAX, INT32_MAX },
                                     { 100, INT32_MAX }, { INT32_MIN, 560 } };
    for (const auto& p : positions) {
        for (int32_t screen = 0; screen < 8; ++screen) {
            world->screens.current = static_cast<Screen>(screen);
            world->screens.listMode = static_cast<ListMode>(0);
            world->setMousePosition(p[0], p[1]);
            const WorldAnswer answer = test::click(*world, &frame);
            EXPECT_EQ(static_cast<int32_t>(world->screens.current), screen) << p[0] << "," << p[1];
            EXPECT_EQ(static_cast<int32_t>(world->screens.listMode), 0);
            EXPECT_FALSE(answer.quit);
        }
    }
}

TEST_F(Interaction, AFrameWithoutRowsHasNoButtons)
{
    world->screens.current = static_cast<Screen>(2);
    test::click(*world, nullptr); // no frame buffer
    world->setMousePosition(100, 130);
    test::click(*world, &frame); // a frame never sized: no scale to divide by
    EXPECT_EQ(static_cast<int32_t>(world->screens.current), 2);
}

TEST_F(Interaction, StatusBarListOpensScrollsSelectsAndActivates)
{
    useSize(640, 400);
    world->screens.current = static_cast<Screen>(3);
    clickAt(100, 180); // the spell button
    ASSERT_EQ(static_cast<int32_t>(world->screens.listMode), 1);
    EXPECT_EQ(world->screens.listCount, kSpellCount);
    EXPECT_EQ(world->screens.listSelected, 0u);
    EXPECT_EQ(world->screens.listScroll, 0u);
    EXPECT_EQ(world->screens.listActivate, 0);
    for (uint32_t i = 0; i < kSpellCount; ++i)
        EXPECT_STREQ(world->screens.listEntries[i], spellTable[i].name);

    // Down as far as it goes: five lines show, so eleven steps.
    for (int i = 0; i < 14; ++i)
        clickAt(212, 193);
    EXPECT_EQ(world->screens.listScroll, kSpellCount - 5);
    EXPECT_EQ(world->screens.listSelected, kSpellCount - 5); // dragged along with the top line

    // Up: the selection stays among the five shown lines.
    clickAt(212, 150);
    EXPECT_EQ(world->screens.listScroll, 10u);
    EXPECT_EQ(world->screens.listSelected, 11u);
    for (int i = 0; i < 12; ++i)
        clickAt(212, 158);
    EXPECT_EQ(world->screens.listScroll, 0u);
    EXPECT_EQ(world->screens.listSelected, 4u);

    // One click selects, a second on the same entry activates it.
    clickAt(260, 161); // line 1
    EXPECT_EQ(world->screens.listSelected, 1u);
    EXPECT_EQ(world->screens.listActivate, 0);
    clickAt(302, 168);
    EXPECT_EQ(world->screens.listActivate, 1);
    clickAt(222, 192); // line 4
    EXPECT_EQ(world->screens.listSelected, 4u);

    // The spell button again closes the list; the item button opens the
    // other list afresh.
    clickAt(100, 180);
    EXPECT_EQ(static_cast<int32_t>(world->screens.listMode), 0);
    clickAt(160, 180);
    EXPECT_EQ(static_cast<int32_t>(world->screens.listMode), 2);
    EXPECT_EQ(world->screens.listCount, kItemCount);
    EXPECT_EQ(world->screens.listSelected, 0u);
    EXPECT_EQ(world->screens.listActivate, 0);
    EXPECT_STREQ(world->screens.listEntries[1], itemTexts[1]);
    clickAt(260, 180); // line 3: beyond the two items
    EXPECT_EQ(world->screens.listSelected, 0u);
    clickAt(212, 193); // too short to scroll
    EXPECT_EQ(world->screens.listScroll, 0u);
    clickAt(100, 180); // the spell list replaces the item list
    EXPECT_EQ(static_cast<int32_t>(world->screens.listMode), 1);
}

TEST_F(Interaction, ListAreasStillReactAfterTheListIsClosed)
{
    useSize(320, 200);
    world->screens.current = static_cast<Screen>(3);
    clickAt(100, 180);
    clickAt(100, 180);
    ASSERT_EQ(static_cast<int32_t>(world->screens.listMode), 0);
    clickAt(212, 193);
    clickAt(250, 170); // line 2 of what is now shown from entry 1
    EXPECT_EQ(world->screens.listScroll, 1u);
    EXPECT_EQ(world->screens.listSelected, 3u);
    clickAt(250, 170);
    EXPECT_EQ(world->screens.listActivate, 1);
    EXPECT_EQ(static_cast<int32_t>(world->screens.listMode), 0);
}

// Pressing counts only in the view; letting go counts everywhere, or a button
// released on another screen would stay held when the view comes back.
TEST_F(Interaction, RightButtonPressesOnlyInTheViewAndReleasesEverywhere)
{
    struct Case {
        int32_t screen;
        bool pressed;
        uint8_t weaponMoving;
        uint8_t held;
        bool gestureStarts;
    };
    const Case cases[] = {
        { 3, true, 0, 1, true }, { 3, true, 1, 1, false }, { 3, false, 0, 0, false },
        { 2, true, 0, 7, false }, { 1, false, 0, 0, false }, { 6, false, 1, 0, false },
    };
    for (const Case& c : cases) {
        world->screens.current = static_cast<Screen>(c.screen);
        world->hands.weaponMoving = c.weaponMoving;
        world->rightButtonHeld = 7; // neither 0 nor 1: shows whether it was written
        world->hands.weaponActionTime = 1;
        world->hands.swingStartX = world->hands.swingStartY = -1;
        world->clock = 4321;
        world->setMousePosition(123, 45);
        world->setRightButton(c.pressed);
        EXPECT_EQ(world->rightButtonHeld, c.held) << c.screen << c.pressed;
        EXPECT_EQ(world->hands.weaponActionTime, c.gestureStarts ? 4321u : 1u);
        EXPECT_EQ(world->hands.swingStartX, c.gestureStarts ? 123 : -1);
        EXPECT_EQ(world->hands.swingStartY, c.gestureStarts ? 45 : -1);
    }
}

// A pass's command: its events go through the rules in the order they
// happened, each seeing what those before it did; its held keys move the
// player only in the world's step.
TEST_F(Interaction, ACommandsEventsActInOrderAndItsHeldKeysInTheNextStep)
{
    using Kind = PlayerEvent::Kind;
    useSize(640, 400);
    world->screens.current = Screen::DungeonView;
    // To the weapon button, a click there, then Esc: the sword comes out and
    // the options screen opens. Esc first would have left the click on the
    // options screen, where the weapon button is not.
    const PlayerEvent drawAndLeave[] = {
        PlayerEvent::cursorMoved(201, 321), PlayerEvent::click(2, {}), PlayerEvent::of(Kind::LeftButtonUp),
        PlayerEvent::of(Kind::Escape),
    };
    EXPECT_FALSE(takeCommand(*world, { drawAndLeave, {} }).quit);
    EXPECT_EQ(world->hands.weaponState, WeaponState::Ready);
    EXPECT_EQ(world->screens.current, Screen::Options);
    EXPECT_EQ(world->mouseX, 201);
    EXPECT_EQ(world->mouseY, 321);

    // On the quit button the answer asks the program to quit; the world
    // itself goes on.
    const PlayerEvent quit[] = { PlayerEvent::cursorMoved(401, 261), PlayerEvent::click(2, {}) };
    EXPECT_TRUE(takeCommand(*world, { quit, {} }).quit);
    EXPECT_EQ(world->screens.current, Screen::Options);

    // Either button going up ends the right button's gesture.
    world->screens.current = Screen::DungeonView;
    for (const Kind up : { Kind::LeftButtonUp, Kind::RightButtonUp }) {
        const PlayerEvent down[] = { PlayerEvent::of(Kind::RightButtonDown) };
        EXPECT_FALSE(takeCommand(*world, { down, {} }).quit);
        EXPECT_EQ(world->rightButtonHeld, 1);
        const PlayerEvent release[] = { PlayerEvent::of(up) };
        EXPECT_FALSE(takeCommand(*world, { release, {} }).quit);
        EXPECT_EQ(world->rightButtonHeld, 0);
    }

    // A held key waits for the step, which turns by its time.
    world->setHeading(0);
    HeldInput left;
    left.turn = HeldInput::TurnLeft;
    EXPECT_FALSE(takeCommand(*world, { {}, left }).quit);
    EXPECT_EQ(world->player.heading, 0);
    world->tick(100);
    EXPECT_EQ(world->player.heading, 0x8000 - 1000);
    EXPECT_FALSE(takeCommand(*world, { {}, {} }).quit); // let go
    world->tick(100);
    EXPECT_EQ(world->player.heading, 0x8000 - 1000);
}

// Identification reads the buffers at the cursor's hot spot.
class Identification : public Interaction {
protected:
    void SetUp() override
    {
        Interaction::SetUp();
        // The world's data set is empty: only its message font gets widths.
        for (int i = 0; i < 96; ++i) // a width for each character, so the message width means something
            data.fonts.font[FontMirok].glyphs[i].width = 2 + i % 5;
        std::strcpy(world->level.sprites[7].name, "BARTEND.DFA");
        std::strcpy(world->level.creatures[3].name, "Goblin");
        world->clock = 98765;
        world->screens.current = static_cast<Screen>(3);
    }

    void put(int32_t x, int32_t y, int32_t id, int32_t depth)
    {
        const size_t at = static_cast<size_t>(x) + static_cast<size_t>(y) * frame.width();
        frame.idBuffer[at] = id;
        frame.depthBuffer[at] = depth;
    }

    static uint32_t expectedWidth(const std::string& text)
    {
        uint32_t width = 0;
        for (const char c : text)
            width += static_cast<uint32_t>(2 + (c - 32) % 5);
        return width;
    }

};

TEST_F(Identification, NamesWhatIsNearAtTheHotSpot)
{
    struct Case {
        uint32_t height;
        int32_t mouseX, mouseY;
        int32_t spotX, spotY; // where the id lies
        int32_t id, depth;
        uint8_t navigates;
        const char* message; // empty: nothing said
    };
    const Case cases[] = {
        // Five units right of and below the corner.
        { 200, 100, 50, 105, 55, 0x30000007, 0x80001, 0, "You see BARTEND.DFA..." },
        { 600, 300, 150, 315, 165, 0x20000003, 0x7FFFFFFF, 0, "You see a Goblin..." },
        { 400, 200, 100, 210, 110, 0x20000003, 0x80000, 0, "" },       // exactly one cell away: far
        { 400, 200, 100, 210, 110, 0, 0x100000, 0, "" },               // near, but nothing there
        { 400, 200, 100, 210, 110, 0x30000007, 0x100000, 1, "" },      // the cursor steers
        { 200, 100, 147, 105, 152, 0x30000007, 0x100000, 0, "" },      // on the status bar
        // Clamped to the view's last column and row.
        { 200, 318, 140, 319, 145, 0x20000003, 0x100000, 0, "You see a Goblin..." },
        { 600, 958, 436, 959, 437, 0x30000007, 0x100000, 0, "You see BARTEND.DFA..." },
        { 200, INT32_MAX, 10, 319, 15, 0x30000007, 0x100000, 0, "You see BARTEND.DFA..." },
        // Ids that name nothing.
        { 200, 100, 50, 105, 55, 0x20000000 + 128, 0x100000, 0, "" },
        { 200, 100, 50, 105, 55, 0x30000FFF, 0x100000, 0, "" },
        { 200, 100, 50, 105, 55, 0x40000001, 0x100000, 0, "" },
        { 200, 100, 50, 105, 55, static_cast<int32_t>(0xB0000007u), 0x100000, 0, "" },
        { 200, 100, 50, 105, 55, 0x10000005, 0x100000, 0, "" },        // a door says nothing
    };
    for (const Case& c : cases) {
        useSize(c.height * 8 / 5, c.height);
        put(c.spotX, c.spotY, c.id, c.depth);
        world->screens.message[0] = '\0';
        world->screens.messageTime = 1;
        world->screens.messageWidth = 0;
        world->cursorNavigates = c.navigates;
        world->setMousePosition(c.mouseX, c.mouseY);
        test::click(*world, &frame);
        const std::string where = std::to_string(c.mouseX) + "," + std::to_string(c.mouseY) + " id "
            + std::to_string(c.id);
        EXPECT_STREQ(world->screens.message, c.message) << where;
        const bool said = c.message[0] != '\0';
        EXPECT_EQ(world->screens.messageTime, said ? 98765u : 1u) << where;
        EXPECT_EQ(world->screens.messageWidth, said ? expectedWidth(c.message) : 0u) << where;
    }
}

TEST_F(Identification, ANameWithoutItsEndIsReadNoFurtherThanItsField)
{
    std::memset(world->level.sprites[5].name, 'A', sizeof world->level.sprites[5].name);
    world->level.sprites[6].x = 0x42424242; // what follows in memory
    world->identify(0x30000005);
    EXPECT_EQ(std::string(world->screens.message), "You see " + std::string(32, 'A') + "...");
    std::memset(world->level.creatures[9].name, 'B', sizeof world->level.creatures[9].name);
    world->identify(0x20000009);
    EXPECT_EQ(std::string(world->screens.message), "You see a " + std::string(32, 'B') + "...");
}

TEST_F(Identification, DoorsBeyondTheOnesInUseAreLeftAlone)
{
    world->level.doorCount = 2;
    for (Door& door : world->level.doors)
        door.state = Cell::SwingDoor;
    for (const int32_t id : { 0x10000002, 0x100000FF, 0x10000040 })
        world->identify(id);
    for (const Door& door : world->level.doors)
        EXPECT_EQ(door.state, Cell::SwingDoor);
}

TEST_F(Identification, ShowMessageStampsTheClockAndMeasuresTheText)
{
    std::strcpy(world->screens.message, "Hi \x80!");
    world->showMessage();
    EXPECT_EQ(world->screens.messageTime, 98765u);
    EXPECT_EQ(world->screens.messageWidth, FrameBuffer::textWidth(data.fonts.font[FontMirok], world->screens.message));
    EXPECT_EQ(world->screens.messageWidth, expectedWidth("Hi  !")); // the byte above 127 is a space
}

} // namespace
} // namespace qm
