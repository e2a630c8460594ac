// Scripted walks through the real program on the demo data, checked by the
// screenshots they write: the swinging door opening when clicked and closing
// behind the player, the start room at each render size, and every screen.

#include "app/program.h"
#include "app/script.h"
#include "data/archive.h"
#include "data/palette.h"
#include "render/frame_buffer.h"
#include "tests/app/offscreen_application.h"
#include "tests/export/gif_read_back.h"
#include "tests/support/test_support.h"
#include "tools/demodata/generator.h"
#include "world/game_context.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

class Walk : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        data = new test::TempFolder();
        demo::generateDemoData(data->path());
    }
    static void TearDownTestSuite()
    {
        delete data;
        data = nullptr;
    }

    void SetUp() override
    {
        test::offscreenApplication();
        test::useDataFolder(data->path());
        ASSERT_TRUE(program.start(true));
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

    static test::TempFolder* data;
    test::TempFolder shots;
    Program program;
};

test::TempFolder* Walk::data = nullptr;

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
    EXPECT_EQ(world().playerX >> 15, 16);
    EXPECT_EQ(world().playerZ >> 15, 13);
    const Door& door = world().doors[1];
    EXPECT_EQ(door.state, Cell::SwingDoor);
    EXPECT_EQ(program.frameBuffer->idAt(330, 156), 0x10000001); // the cursor's hot spot is on the door

    run("mouse down left\nmouse up left\nframe\n");
    EXPECT_EQ(door.state, Cell::SwingDoor | Door::Opening);
    run("wait 1500\nscreenshot " + shot("open.gif") + "\n");
    EXPECT_EQ(door.state, Cell::SwingDoor | Door::Open);

    // Through the doorway and down the corridor: four cells on, the door closes.
    run("key down up\nwait 4700\nkey up up\nwait 1500\n"
        "key down right\nwait 1638\nkey up right\nframe\nscreenshot " + shot("behind.gif") + "\n");
    EXPECT_GE(world().playerX >> 15, 21);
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

TEST_F(Walk, TheSameScriptGivesTheSameScreenshotsEveryRun)
{
    const std::string script = std::string(kToTheDoor) + "mouse move 320 146\nmouse down left\nmouse up left\n"
                                                          "wait 700\nscreenshot " + shot("first.gif") + "\n";
    run(script);
    program.finish();
    program.window.destroy();
    Program again;
    ASSERT_TRUE(again.start(true));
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
        EXPECT_EQ(world().screen, step.screen) << step.file;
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
    EXPECT_EQ(read("equipment.gif").globalPalette, rgb(sheetPalette));
    EXPECT_EQ(read("spellbook.gif").globalPalette, rgb(sheetPalette));
    EXPECT_EQ(read("sheet.gif").globalPalette, rgb(mainPalette));
    // Every screen looks different from every other.
    for (size_t i = 0; i + 1 < files.size(); ++i)
        for (size_t j = i + 1; j + 1 < files.size(); ++j)
            EXPECT_NE(read(files[i]).frames[0].pixels, read(files[j]).frames[0].pixels) << files[i] << " " << files[j];
}

} // namespace
} // namespace qm
