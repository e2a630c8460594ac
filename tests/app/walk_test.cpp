// Scripted walks through the real program on the demo data, checked by the
// screenshots they write: the swinging door opening when clicked and closing
// behind the player, the start room at each render size, and every screen.

#include "app/program.h"
#include "app/script.h"
#include "data/data_set.h"
#include "data/palette.h"
#include "render/frame_buffer.h"
#include "tests/app/offscreen_application.h"
#include "tests/writers/gif_read_back.h"
#include "tests/support/test_support.h"
#include "tests/support/demo_data.h"
#include "world/game_context.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

class Walk : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::offscreenApplication();
        ASSERT_TRUE(program.start(test::demoDataFolder(), true));
    }

    void run(const std::string& script)
    {
        std::vector<ScriptCommand> commands;
        ScriptError error;
        ASSERT_TRUE(parseScript(script, commands, error)) << error.line << ": " << error.reason;
        ASSERT_TRUE(runScript(program, commands, error)) << error.line << ": " << error.reason;
    }

    std::string shot(const std::string& name) const { return shots.file(name); }

    test::DecodedGif read(const std::string& name) const
    {
        test::DecodedGif gif = test::decodeWithGiflib(shot(name));
        EXPECT_TRUE(gif.ok) << name << ": " << gif.error;
        return gif;
    }

    GameContext& world() { return *program.world; }

    test::TempFolder shots;
    Program program;
};


// Pixels of a rectangle of a decoded screenshot, row by row.
std::vector<uint8_t> crop(const test::DecodedGif& gif, int x, int y, int width, int height)
{
    std::vector<uint8_t> pixels;
    for (int row = y; row < y + height; ++row)
        for (int column = x; column < x + width; ++column)
            pixels.push_back(gif.frames[0].pixels[column + row * gif.width]);
    return pixels;
}

// From the start (15.5, 16.5) facing south: east one cell, north three, then
// facing the door half a cell away.
constexpr const char* kToTheDoor = "key down left\nwait 819\nkey up left\n"
                                   "key down up\nwait 1024\nkey up up\n"
                                   "key down left\nwait 819\nkey up left\n"
                                   "key down up\nwait 3072\nkey up up\n"
                                   "key down right\nwait 819\nkey up right\n";

TEST_F(Walk, DoorOpensWhenClickedAndClosesBehindThePlayer)
{
    run(std::string(kToTheDoor) + "mouse move 320 146\nframe\nscreenshot " + shot("closed.gif") + "\n");
    EXPECT_EQ(world().player.x >> 15, 16);
    EXPECT_EQ(world().player.z >> 15, 13);
    const Door& door = world().level.doors[1];
    EXPECT_EQ(door.state, Cell::SwingDoor);
    EXPECT_EQ(program.frameBuffer->idAt(330, 156), 0x10000001); // the cursor's hot spot is on the door

    run("mouse down left\nmouse up left\nframe\n");
    EXPECT_EQ(door.state, Cell::SwingDoor | Door::Opening);
    run("wait 1500\nscreenshot " + shot("open.gif") + "\n");
    EXPECT_EQ(door.state, Cell::SwingDoor | Door::Open);

    // Through the doorway and down the corridor: four cells on, the door closes.
    run("key down up\nwait 4700\nkey up up\nwait 1500\n"
        "key down right\nwait 1638\nkey up right\nframe\nscreenshot " + shot("behind.gif") + "\n");
    EXPECT_GE(world().player.x >> 15, 21);
    EXPECT_EQ(door.state, Cell::SwingDoor);

    const test::DecodedGif closed = read("closed.gif");
    const test::DecodedGif open = read("open.gif");
    const test::DecodedGif behind = read("behind.gif");
    ASSERT_EQ(closed.width, 640);
    // The doorway: the panel while closed, the corridor beyond once open.
    EXPECT_NE(crop(closed, 300, 100, 40, 40), crop(open, 300, 100, 40, 40));
    // The status bar is the same in all three.
    EXPECT_EQ(crop(closed, 0, 300, 640, 100), crop(open, 0, 300, 640, 100));
    EXPECT_EQ(crop(closed, 0, 300, 640, 100), crop(behind, 0, 300, 640, 100));
    EXPECT_NE(crop(open, 300, 100, 40, 40), crop(behind, 300, 100, 40, 40));
}

// A click reaches the world at the next pass, seen as the last frame drew
// it, with the cursor where the events before it put it: here moved onto the
// door in the same pass, and the frame made anew at another size before the
// world takes the click.
TEST_F(Walk, AClickSeesTheLastFrameDrawnUnderTheCursorTheEventsBeforeItMoved)
{
    run(std::string(kToTheDoor) + "mouse move 250 90\nframe\n");
    const Door& door = world().level.doors[1];
    ASSERT_EQ(door.state, Cell::SwingDoor);
    ASSERT_EQ(world().cursorNavigates, 0); // the middle of the view: a click there identifies
    ASSERT_NE(program.frameBuffer->idAt(260, 100), 0x10000001); // the hot spot sees through the door
    ASSERT_EQ(program.frameBuffer->idAt(330, 156), 0x10000001);

    run("mouse move 320 146\nmouse down left\nmouse up left\nmenu 32822\n");
    EXPECT_EQ(program.frameBuffer->width(), 960u);
    EXPECT_EQ(door.state, Cell::SwingDoor); // not before the pass
    run("frame\n");
    EXPECT_EQ(door.state, Cell::SwingDoor | Door::Opening);
}

TEST_F(Walk, TheSameScriptGivesTheSameScreenshotsEveryRun)
{
    const std::string script = std::string(kToTheDoor) + "mouse move 320 146\nmouse down left\nmouse up left\n"
                                                          "wait 700\nscreenshot " + shot("first.gif") + "\n";
    run(script);
    program.finish();
    program.window.destroy();
    Program again;
    ASSERT_TRUE(again.start(test::demoDataFolder(), true));
    std::vector<ScriptCommand> commands;
    ScriptError error;
    std::string second = script;
    second.replace(second.find("first.gif"), 9, "again.gif");
    ASSERT_TRUE(parseScript(second, commands, error));
    ASSERT_TRUE(runScript(again, commands, error)) << error.reason;
    EXPECT_EQ(test::readFile(shot("first.gif")), test::readFile(shot("again.gif")));
}

// Each pixel of the small frame as an s x s block.
std::vector<uint8_t> magnified(const std::vector<uint8_t>& pixels, int width, int s)
{
    std::vector<uint8_t> out;
    const int height = static_cast<int>(pixels.size()) / width;
    for (int y = 0; y < height * s; ++y)
        for (int x = 0; x < width * s; ++x)
            out.push_back(pixels[x / s + (y / s) * width]);
    return out;
}

TEST_F(Walk, StartRoomAtEveryRenderSizeWithTheSameStatusBarAndCompass)
{
    run("mouse move 40 30\nframe\nscreenshot " + shot("640.gif") + "\nmenu 32820\nframe\nscreenshot " + shot("320.gif") +
        "\nmenu 32822\nframe\nscreenshot " + shot("960.gif") + "\n");
    const test::DecodedGif small = read("320.gif");
    ASSERT_EQ(small.width, 320);
    for (const auto& [name, s] : { std::pair<const char*, int> { "640.gif", 2 }, { "960.gif", 3 } }) {
        const test::DecodedGif large = read(name);
        ASSERT_EQ(large.width, 320 * s);
        ASSERT_EQ(large.height, 200 * s);
        // 2D art is the small frame's pixels magnified, exactly.
        EXPECT_EQ(crop(large, 0, 147 * s, 320 * s, 53 * s), magnified(crop(small, 0, 147, 320, 53), 320, s)) << name;
        EXPECT_EQ(crop(large, 146 * s, 0, 36 * s, 15 * s), magnified(crop(small, 146, 0, 36, 15), 36, s)) << name;
        EXPECT_EQ(large.globalPalette, small.globalPalette);
    }
}

TEST_F(Walk, EveryScreenThroughItsButtons)
{
    // Screen-unit positions at 640 x 400 are doubled.
    struct Step { const char* commands; int32_t screen; const char* file; };
    const Step steps[] = {
        { "frame", 3, "view.gif" },
        { "mouse move 60 360\nmouse down left\nmouse up left\nframe", 1, "sheet.gif" },
        { "mouse move 260 370\nmouse down left\nmouse up left\nframe", 4, "equipment.gif" },
        { "mouse move 150 390\nmouse down left\nmouse up left\nframe", 7, "spellbook.gif" },
        { "key down escape\nkey up escape\nframe", 2, "options.gif" },
        { "mouse move 180 260\nmouse down left\nmouse up left\nframe", 6, "loadsave.gif" },
        { "key down escape\nkey up escape\nkey down escape\nkey up escape\n"
          "mouse move 260 320\nmouse down left\nmouse up left\nframe", 0, "map.gif" },
        { "mouse move 520 340\nmouse down left\nmouse up left\n"
          "mouse move 260 370\nmouse down left\nmouse up left\nframe", 5, "logbook.gif" },
        { "key down escape\nkey up escape\nframe", 3, "back.gif" },
    };
    std::vector<std::string> files;
    for (const Step& step : steps) {
        run(std::string(step.commands) + "\nscreenshot " + shot(step.file) + "\n");
        EXPECT_EQ(static_cast<int32_t>(world().screens.current), step.screen) << step.file;
        files.push_back(step.file);
    }
    auto rgb = [](const Palette& palette) {
        std::vector<uint8_t> bytes;
        for (uint32_t colour : palette)
            for (int shift : { 16, 8, 0 })
                bytes.push_back(static_cast<uint8_t>(colour >> shift));
        return bytes;
    };
    // The text pages show through the sheet palette, the character sheet
    // through the main one.
    const Palettes& palettes = program.data->palettes;
    EXPECT_EQ(read("equipment.gif").globalPalette, rgb(palettes.sheet));
    EXPECT_EQ(read("spellbook.gif").globalPalette, rgb(palettes.sheet));
    EXPECT_EQ(read("sheet.gif").globalPalette, rgb(palettes.main));
    // Every screen looks different from every other.
    for (size_t i = 0; i + 1 < files.size(); ++i)
        for (size_t j = i + 1; j + 1 < files.size(); ++j)
            EXPECT_NE(read(files[i]).frames[0].pixels, read(files[j]).frames[0].pixels) << files[i] << " " << files[j];
}

// Clicks at a screen-unit position of the 640 x 400 frame.
std::string clickAt(int x, int y)
{
    return "mouse move " + std::to_string(2 * x) + " " + std::to_string(2 * y) + "\nframe\nmouse down left\nmouse up left\n";
}

TEST_F(Walk, FireballAtAWallSwordSwingsAndThingsNamed)
{
    // The start room's south wall is half a cell ahead. Open the spell list,
    // pick "Fireball" (its fifth line) and click it again to cast.
    run("mouse move 320 146\nframe\nscreenshot " + shot("before.gif") + "\n" + clickAt(100, 185) + clickAt(260, 188) +
        clickAt(260, 188) + "frame\n");
    EXPECT_EQ(world().hands.castEffect, 2); // the fire hands
    EXPECT_EQ(static_cast<int32_t>(world().level.projectiles[0].state), 1);
    run("mouse move 320 146\nwait 450\nscreenshot " + shot("explosion.gif") + "\n");
    EXPECT_EQ(static_cast<int32_t>(world().level.projectiles[0].state), 2); // it met the wall
    EXPECT_LT(world().level.projectiles[0].z, 17 * 32768);
    run("wait 1500\n");
    EXPECT_EQ(static_cast<int32_t>(world().level.projectiles[0].state), 0); // the explosion is over
    EXPECT_EQ(world().hands.castEffect, 0);

    // The sword: drawn with its button, then a drag of 20 pixels up swings it.
    run(clickAt(100, 160) + "wait 700\nmouse move 320 200\nframe\nscreenshot " + shot("ready.gif") + "\n");
    EXPECT_EQ(world().hands.weaponState, WeaponState::Ready);
    EXPECT_EQ(world().hands.weaponMoving, 0);
    run("mouse down right\nwait 100\nmouse move 320 180\nframe\nwait 300\nscreenshot " + shot("swing.gif") + "\n");
    EXPECT_EQ(world().hands.weaponState, WeaponState::SwingUp);
    run("mouse up right\nwait 1000\n");
    EXPECT_EQ(world().hands.weaponState, WeaponState::Ready);

    // Through the door to the hall, down its first column to a statue and a
    // daemon: each named when clicked from less than a cell away.
    run(std::string(kToTheDoor) + clickAt(160, 73) + "wait 1500\n"
        "key down up\nwait 4608\nkey up up\nkey down right\nwait 819\nkey up right\n"
        "key down up\nwait 13107\nkey up up\n" + clickAt(160, 60) + "frame\nscreenshot " + shot("statue.gif") + "\n");
    EXPECT_STREQ(world().screens.message, "You see WSTATUE1.DFA...");
    run("key down up\nwait 2000\nkey up up\n" + clickAt(160, 60) + "frame\nscreenshot " + shot("daemon.gif") + "\n");
    EXPECT_STREQ(world().screens.message, "You see a Daemon...");

    const test::DecodedGif before = read("before.gif");
    // The explosion and the casting hands in the view.
    EXPECT_NE(crop(before, 0, 0, 640, 292), crop(read("explosion.gif"), 0, 0, 640, 292));
    // The sword in its swing is not the sword at rest.
    EXPECT_NE(crop(read("ready.gif"), 0, 0, 640, 292), crop(read("swing.gif"), 0, 0, 640, 292));
    // The message line names each in turn.
    EXPECT_NE(crop(read("statue.gif"), 0, 40, 640, 20), crop(read("daemon.gif"), 0, 40, 640, 20));
}

// Casts spell `row` of the list: open it, scroll it down so the row is on
// its last line when needed, pick the row and click it again.
std::string castFromList(int row)
{
    std::string script = clickAt(100, 185);
    const int scroll = row > 4 ? row - 4 : 0;
    for (int i = 0; i < scroll; ++i)
        script += clickAt(212, 193);
    const int line = row - scroll;
    script += clickAt(260, 157 + 8 * line) + clickAt(260, 157 + 8 * line);
    return script + "wait 400 50\n";
}

// A right-button drag from the view's middle by (dx, dy) screen pixels, up
// to the frame that starts the swing.
std::string startSwing(int dx, int dy)
{
    return "mouse move 320 200\nframe\nmouse down right\nwait 100\nmouse move " + std::to_string(320 + dx) + " " +
           std::to_string(200 + dy) + "\nframe\n";
}

// The swing runs its 800 ms, the button goes up and the sword is raised again.
constexpr const char* kFinishSwing = "wait 900 50\nmouse up right\nwait 700 50\n";

// Every screen, every spell, every swing and both doors, from the start room
// to the hall's far end; the sanitizer build runs it too.
TEST_F(Walk, LongTourOfTheWholeDungeon)
{
    // Every screen and back.
    run(clickAt(30, 180) + clickAt(130, 185) + clickAt(75, 195) + clickAt(75, 195) +
        "key down escape\nkey up escape\n" + clickAt(90, 130) + "key down escape\nkey up escape\nframe\n"
        "key down escape\nkey up escape\n" + clickAt(130, 160) + clickAt(260, 170) + clickAt(130, 185) +
        "key down escape\nkey up escape\n" + clickAt(100, 190) + clickAt(100, 190) + "frame\n");
    EXPECT_EQ(static_cast<int32_t>(world().screens.current), 3);

    // Every spell, cast at the south wall.
    for (int row = 0; row < 16; ++row) {
        run(castFromList(row));
        EXPECT_EQ(static_cast<int32_t>(world().screens.listMode), 0) << row;
    }
    EXPECT_EQ(world().lightSpellActive, 1); // "Light" came after "Darkness"
    EXPECT_EQ(world().fogActive, 0);        // "Fresh Air" came after "Fog"
    run("wait 2000 50\n");

    // Every swing: up, down, right and down, right, left and down, left.
    run(clickAt(100, 160) + "wait 700\n");
    const int drags[6][2] = { { 0, -20 }, { 0, 20 }, { 40, 20 }, { 40, 0 }, { -40, 20 }, { -40, 0 } };
    std::vector<WeaponState> swings;
    for (const auto& drag : drags) {
        run(startSwing(drag[0], drag[1]));
        swings.push_back(world().hands.weaponState);
        run(kFinishSwing);
    }
    EXPECT_EQ(swings, (std::vector<WeaponState> { WeaponState::SwingUp, WeaponState::SwingDown, WeaponState::SwingDownRight,
                                                  WeaponState::SwingRight, WeaponState::SwingDownLeft, WeaponState::SwingLeft }));
    run(clickAt(100, 160) + "wait 700\n"); // sheathed

    // The swinging door, the corridor, the portcullis and its alcove.
    run(std::string(kToTheDoor) + clickAt(160, 73) + "wait 1500 50\nkey down up\nwait 2048 50\nkey up up\n"
        "key down left\nwait 819\nkey up left\nkey down up\nwait 1024 50\nkey up up\n" + clickAt(160, 73) + "frame\n");
    EXPECT_EQ(world().level.doors[0].state, Cell::Portcullis | Door::Opening);
    run("wait 1500 50\nkey down up\nwait 2048 50\nkey up up\n");
    EXPECT_EQ(world().player.z >> 15, 10); // in the alcove
    // Back out, east into the hall and down its length past every creature.
    run("key down down\nwait 3072 50\nkey up down\nkey down right\nwait 819\nkey up right\n"
        "key down up\nwait 6000 50\nkey up up\nkey down right\nwait 819\nkey up right\n"
        "key down up\nwait 24000 50\nkey up up\nwait 2000 50\n");
    EXPECT_EQ(world().level.doors[0].state, Cell::Portcullis); // closed behind the player
    EXPECT_EQ(world().level.doors[1].state, Cell::SwingDoor);
    EXPECT_GE(world().player.z >> 15, 28);
}

} // namespace
} // namespace qm
