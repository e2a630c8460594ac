// The real window on the offscreen platform, driven by real Qt events.

#include "app/menu.h"
#include "app/program.h"
#include "app/script.h"
#include "data/data_set.h"
#include "data/palette.h"
#include "platform/event_loop.h"
#include "platform/message_box.h"
#include "render/frame_buffer.h"
#include "render/view_projection.h"
#include "tests/app/offscreen_application.h"
#include "tests/support/test_support.h"
#include "world/game_context.h"

#include <QAction>
#include <QImage>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include <gtest/gtest.h>

namespace qm {
namespace {

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::offscreenApplication();
        // An empty folder: start-up runs with empty art.
        ASSERT_TRUE(program.start(folder.path(), true));
    }

    void settle() { processPendingEvents(); }

    QSize clientSize() const { return program.window.clientArea()->size(); }

    MainLoop::Pass frame(uint32_t dt = 16)
    {
        program.loop.clock.virtualNow += dt;
        return program.loop.runPass(false);
    }

    test::TempFolder folder;
    Program program;
};

TEST_F(WindowTest, MenuHasItsTextsIdsSeparatorsShortcutsAndCheckMarks)
{
    // "-" is a separator; "*" marks an item checked at start; a shortcut
    // follows in brackets. Every menu and item has its Alt letter.
    const std::vector<std::pair<std::string, std::vector<std::string>>> expected = {
        { "&File", { "32772 &Open Data Folder\u2026 [Ctrl+O]", "32773 &Choose Output Folder\u2026", "-",
                     "32774 &Browse Archive\u2026 [Ctrl+B]", "-", "32775 Save &Game\u2026", "32776 &Load Game\u2026", "-",
                     "32771 Screen &Shot", "32780 &Record\u2026", "32781 S&top Recording", "-", "105 E&xit [Ctrl+Q]" } },
        { "&Quality",
          { "32800 Show &FPS*", "32801 &Illuminate Surroundings*", "-", "32810 Reset &Window to 320x200",
            "32811 Reset &Window to 640x400", "32812 Reset &Window to 960x600", "-", "32820 &Render at 320x200",
            "32821 &Render at 640x400*", "32822 &Render at 960x600", "32823 &Render at 1280x800",
            "32824 &Render at 1600x1000", "32825 &Render at 1920x1200", "32826 &Render at 2240x1400",
            "32827 &Render at 2560x1600", "-", "32830 Fast &Blit*", "32831 &Smooth Blit" } },
        { "&Dump",
          { "32900 &BSA Index", "32901 &Animations", "32902 &Creatures", "32903 &Images", "32904 In&fo",
            "32905 &Maps", "32907 &Sounds", "32908 &Textures", "-", "32909 A&ll" } },
        { "&View",
          { "32840 &Full Screen [F11]", "-", "32841 &Stretch to Window*", "32842 Keep &Aspect Ratio",
            "32843 &Integer Multiples" } },
        { "&Help", { "32850 &Controls", "32851 &About Quellmar" } },
    };
    std::map<const QAction*, int32_t> ids;
    for (const MenuEntry& entry : mainMenu())
        if (entry.kind == MenuEntry::Item)
            ids[program.window.menuAction(entry.id)] = entry.id;

    const QList<QAction*> popups = program.window.menuBar()->actions();
    ASSERT_EQ(popups.size(), static_cast<qsizetype>(expected.size()));
    for (size_t p = 0; p < expected.size(); ++p) {
        EXPECT_EQ(popups[p]->text().toStdString(), expected[p].first);
        ASSERT_NE(popups[p]->menu(), nullptr);
        std::vector<std::string> items;
        for (const QAction* action : popups[p]->menu()->actions()) {
            if (action->isSeparator()) {
                items.push_back("-");
                continue;
            }
            ASSERT_TRUE(ids.count(action)) << action->text().toStdString();
            const QString shortcut = action->shortcut().toString(QKeySequence::PortableText);
            items.push_back(std::to_string(ids[action]) + " " + action->text().toStdString()
                            + (shortcut.isEmpty() ? "" : " [" + shortcut.toStdString() + "]")
                            + (action->isChecked() ? "*" : ""));
        }
        EXPECT_EQ(items, expected[p].second);
    }
    EXPECT_FALSE(program.window.hasMenuItem(32906));
}

TEST_F(WindowTest, ClientAreaStartsAt640x400)
{
    settle();
    EXPECT_EQ(clientSize(), QSize(640, 400));
    EXPECT_EQ(program.shell.clientWidth, 640u);
    EXPECT_EQ(program.frameBuffer->width(), 640u);
    EXPECT_EQ(program.shell.picture.stretch, StretchMode::Nearest); // until a blit command is chosen
}

TEST_F(WindowTest, RenderSizesResizeTheFrameAndItsViewAndOnlyEnlargeTheWindow)
{
    FrameBuffer& frameBuffer = *program.frameBuffer;
    auto checks = [&] {
        std::string marks;
        for (int32_t id : { CommandRender320, CommandRender640, CommandRender960 })
            marks += program.window.menuCheck(id) ? '1' : '0';
        return marks;
    };

    ASSERT_TRUE(program.window.injectMenuCommand(CommandRender960));
    settle();
    EXPECT_EQ(frameBuffer.width(), 960u);
    EXPECT_EQ(frameBuffer.height(), 600u);
    EXPECT_EQ(frameBuffer.viewHeight, 438u);
    EXPECT_EQ(viewProjectionFor(frameBuffer.height()).halfWidth, 480);
    EXPECT_EQ(clientSize(), QSize(960, 600)); // enlarged
    EXPECT_EQ(program.shell.clientWidth, 960u);
    EXPECT_EQ(checks(), "001");

    ASSERT_TRUE(program.window.injectMenuCommand(CommandRender320));
    settle();
    EXPECT_EQ(frameBuffer.width(), 320u);
    EXPECT_EQ(viewProjectionFor(frameBuffer.height()).halfWidth, 160);
    EXPECT_EQ(clientSize(), QSize(960, 600)); // never shrunk
    EXPECT_EQ(program.shell.clientWidth, 960u); // the remembered client size
    EXPECT_EQ(checks(), "100");

    ASSERT_TRUE(program.window.injectMenuCommand(CommandWindow320));
    settle();
    EXPECT_EQ(clientSize(), QSize(320, 200));
    EXPECT_EQ(program.shell.clientWidth, 320u);

    ASSERT_TRUE(program.window.injectMenuCommand(CommandRender640));
    settle();
    EXPECT_EQ(frameBuffer.width(), 640u);
    EXPECT_EQ(viewProjectionFor(frameBuffer.height()).halfWidth, 320);
    EXPECT_EQ(clientSize(), QSize(640, 400));
    EXPECT_EQ(checks(), "010");
    EXPECT_EQ(frame(), MainLoop::Pass::Frame); // the next frame draws at the new size
}

TEST_F(WindowTest, BlitAndToggleCommandsSetTheirStateAndMarks)
{
    ASSERT_TRUE(program.window.injectMenuCommand(CommandSmoothBlit));
    EXPECT_EQ(program.shell.picture.stretch, StretchMode::Smooth);
    EXPECT_TRUE(program.window.menuCheck(CommandSmoothBlit));
    EXPECT_FALSE(program.window.menuCheck(CommandFastBlit));
    ASSERT_TRUE(program.window.injectMenuCommand(CommandFastBlit));
    EXPECT_EQ(program.shell.picture.stretch, StretchMode::Nearest);
    EXPECT_TRUE(program.window.menuCheck(CommandFastBlit));
    EXPECT_FALSE(program.window.menuCheck(CommandSmoothBlit));

    // The next frame is described with the frame rate shown or not.
    ASSERT_TRUE(program.window.injectMenuCommand(CommandShowFps));
    frame(16);
    EXPECT_FALSE(program.loop.scene->showFps);
    EXPECT_FALSE(program.window.menuCheck(CommandShowFps));
    ASSERT_TRUE(program.window.injectMenuCommand(CommandShowFps));
    frame(16);
    EXPECT_TRUE(program.loop.scene->showFps);
    EXPECT_TRUE(program.window.menuCheck(CommandShowFps));
    ASSERT_TRUE(program.window.injectMenuCommand(CommandIlluminate));
    EXPECT_EQ(program.world->illuminate, 0);
    EXPECT_FALSE(program.window.menuCheck(CommandIlluminate));
}

TEST_F(WindowTest, MousePositionsScaleAndClampToTheRenderFrame)
{
    ASSERT_TRUE(program.window.injectMenuCommand(CommandRender320));
    settle();
    struct Case { int32_t x, y, renderX, renderY; };
    const Case cases[] = {
        { 0, 0, 0, 0 },
        { 2, 2, 1, 1 },
        { 639, 399, 319, 199 }, // last pixel: last render pixel
        { 640, 400, 319, 199 }, // one past the edge (captured): clamped
        { 5000, 9000, 319, 199 },
        { -7, -1, 0, 0 },       // left of or above the window while captured
    };
    program.window.injectMouseMove(10, 10);
    program.window.injectMouseButton(true, true); // captured: moves outside still arrive
    for (const Case& c : cases) {
        program.window.injectMouseMove(c.x, c.y);
        ASSERT_EQ(frame(), MainLoop::Pass::Frame); // the world takes the move
        EXPECT_EQ(program.world->mouseX, c.renderX) << c.x;
        EXPECT_EQ(program.world->mouseY, c.renderY) << c.y;
    }
    program.window.injectMouseButton(true, false);

    // A client area without width or height leaves the position alone.
    program.world->setMousePosition(12, 34);
    WindowMessage size;
    size.kind = MessageKind::Size;
    size.width = 0;
    size.height = 400;
    handleWindowMessage(&program.shell, size);
    WindowMessage move;
    move.kind = MessageKind::MouseMove;
    move.x = 100;
    move.y = 100;
    EXPECT_EQ(handleWindowMessage(&program.shell, move), 0);
    ASSERT_EQ(frame(), MainLoop::Pass::Frame);
    EXPECT_EQ(program.world->mouseX, 12);
    EXPECT_EQ(program.world->mouseY, 34);
}

TEST_F(WindowTest, CursorHidesOverTheClientAreaAndShowsOnLeave)
{
    program.window.injectMouseMove(10, 10);
    EXPECT_TRUE(program.shell.cursorHidden);
    EXPECT_EQ(program.window.clientArea()->cursor().shape(), Qt::BlankCursor);
    program.window.injectMouseMove(10, -5); // over the menu bar
    EXPECT_FALSE(program.shell.cursorHidden);
    EXPECT_NE(program.window.clientArea()->cursor().shape(), Qt::BlankCursor);
}

TEST_F(WindowTest, CaptureHoldsWhileEitherButtonIsDown)
{
    program.window.injectMouseMove(100, 100);
    program.window.injectMouseButton(true, true);
    program.window.injectMouseButton(false, true);
    program.window.injectMouseButton(true, false);
    EXPECT_TRUE(program.window.captured());
    EXPECT_FALSE(program.shell.input.leftButtonDown);
    EXPECT_TRUE(program.shell.input.rightButtonDown);
    ASSERT_EQ(frame(), MainLoop::Pass::Frame);
    EXPECT_EQ(program.world->rightButtonHeld, 0); // either button going up ends the gesture

    // Still captured: a move far outside reaches the client area, clamped.
    program.window.injectMouseMove(2000, -300);
    ASSERT_EQ(frame(), MainLoop::Pass::Frame);
    EXPECT_EQ(program.world->mouseX, 639);
    EXPECT_EQ(program.world->mouseY, 0);
    EXPECT_TRUE(program.shell.cursorHidden);

    program.window.injectMouseButton(false, false);
    EXPECT_FALSE(program.window.captured());
    EXPECT_FALSE(program.shell.input.rightButtonDown);
}

TEST_F(WindowTest, LeftBeatsRightUpBeatsDownAndArrowsBeatTheMouse)
{
    program.window.injectKey(KeyCode::Left, true);
    program.window.injectKey(KeyCode::Right, true);
    program.window.injectKey(KeyCode::Up, true);
    program.window.injectKey(KeyCode::Down, true);
    program.window.injectMouseMove(50, 50);
    program.window.injectMouseButton(true, true);
    ASSERT_EQ(frame(), MainLoop::Pass::Frame);
    EXPECT_EQ(program.loop.lastInput.turn, HeldInput::TurnLeft);
    EXPECT_EQ(program.loop.lastInput.walk, HeldInput::WalkForward);
    EXPECT_FALSE(program.loop.lastInput.steerWithMouse);

    program.window.injectKey(KeyCode::Left, false);
    program.window.injectKey(KeyCode::Up, false);
    ASSERT_EQ(frame(), MainLoop::Pass::Frame);
    EXPECT_EQ(program.loop.lastInput.turn, HeldInput::TurnRight);
    EXPECT_EQ(program.loop.lastInput.walk, HeldInput::WalkBackward);
    EXPECT_FALSE(program.loop.lastInput.steerWithMouse);

    program.window.injectKey(KeyCode::Right, false);
    program.window.injectKey(KeyCode::Down, false);
    ASSERT_EQ(frame(), MainLoop::Pass::Frame);
    EXPECT_EQ(program.loop.lastInput.turn, HeldInput::NoTurn);
    EXPECT_EQ(program.loop.lastInput.walk, HeldInput::NoWalk);
    EXPECT_TRUE(program.loop.lastInput.steerWithMouse); // only now the mouse steers
}

// The window's events wait for the pass, which hands them to the world in
// the order they arrived, before the held keys move the player.
TEST_F(WindowTest, APassHandsTheWorldItsEventsInTheOrderTheyArrived)
{
    ASSERT_EQ(frame(), MainLoop::Pass::Frame);
    GameContext& world = *program.world;
    ASSERT_EQ(world.screens.current, Screen::DungeonView);
    ASSERT_EQ(world.hands.weaponState, WeaponState::Sheathed);

    // To the weapon button, a click there, then Esc: the sword comes out and
    // the options screen opens. Esc first would have left the click on the
    // options screen, and a click before the move would have missed.
    program.window.injectMouseMove(201, 321);
    program.window.injectMouseButton(true, true);
    program.window.injectMouseButton(true, false);
    program.window.injectKey(KeyCode::Escape, true);
    program.window.injectKey(KeyCode::Escape, false);
    settle();
    EXPECT_EQ(world.screens.current, Screen::DungeonView); // nothing before the pass
    EXPECT_EQ(world.mouseX, 160);
    ASSERT_EQ(frame(), MainLoop::Pass::Frame);
    EXPECT_EQ(world.hands.weaponState, WeaponState::Ready);
    EXPECT_EQ(world.screens.current, Screen::Options);
    EXPECT_EQ(world.mouseX, 201);
    EXPECT_EQ(world.mouseY, 321);

    // Back in the view, a held key and a click on the map button in one
    // pass: the click comes first, and on the map the player stands still.
    program.window.injectKey(KeyCode::Escape, true);
    program.window.injectKey(KeyCode::Escape, false);
    ASSERT_EQ(frame(), MainLoop::Pass::Frame);
    ASSERT_EQ(world.screens.current, Screen::DungeonView);
    const int32_t x = world.player.x;
    const int32_t z = world.player.z;
    program.window.injectKey(KeyCode::Up, true);
    program.window.injectMouseMove(260, 320);
    program.window.injectMouseButton(true, true);
    program.window.injectMouseButton(true, false);
    ASSERT_EQ(frame(), MainLoop::Pass::Frame);
    EXPECT_EQ(program.loop.lastInput.walk, HeldInput::WalkForward);
    EXPECT_EQ(world.screens.current, Screen::Map);
    EXPECT_EQ(world.player.x, x);
    EXPECT_EQ(world.player.z, z);
    program.window.injectKey(KeyCode::Up, false);
}

TEST_F(WindowTest, ElapsedTimeIsCappedAndSurvivesTheClockWrap)
{
    EXPECT_EQ(frame(40), MainLoop::Pass::Frame);
    EXPECT_EQ(program.loop.lastDt, 40u);
    EXPECT_EQ(frame(251), MainLoop::Pass::Frame);
    EXPECT_EQ(program.loop.lastDt, 250u);
    EXPECT_EQ(frame(100000), MainLoop::Pass::Frame);
    EXPECT_EQ(program.loop.lastDt, 250u);

    program.loop.clock.virtualNow = 0xFFFFFFF0u;
    program.loop.last = 0xFFFFFFF0u;
    EXPECT_EQ(frame(0x20), MainLoop::Pass::Frame); // the counter wraps to 0x10
    EXPECT_EQ(program.loop.lastDt, 0x20u);
}

TEST_F(WindowTest, FramesAreCountedOverJustMoreThanASecond)
{
    for (int i = 0; i < 10; ++i)
        frame(100); // at 1000 ms: not yet more than a second
    EXPECT_EQ(program.shell.framesPerSecond, 0u);
    frame(100);
    EXPECT_EQ(program.shell.framesPerSecond, 11u);
}

TEST_F(WindowTest, NoFrameWhileMinimised)
{
    ASSERT_EQ(frame(), MainLoop::Pass::Frame);
    const uint64_t framesBefore = program.loop.framesRun;
    program.window.injectMinimize();
    EXPECT_EQ(frame(), MainLoop::Pass::Paused);
    EXPECT_TRUE(program.shell.paused);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(frame(1000), MainLoop::Pass::Paused);
    EXPECT_EQ(program.loop.framesRun, framesBefore);

    program.window.injectRestore();
    EXPECT_EQ(frame(), MainLoop::Pass::Frame);
    EXPECT_FALSE(program.shell.paused);
    EXPECT_EQ(program.loop.lastDt, 250u); // the pause counts as one long stall
    EXPECT_EQ(program.shell.clientWidth, 640u);
}

TEST_F(WindowTest, PaintPresentsTheFrameThroughItsPalette)
{
    program.data->palettes.main[0] = 0x00123456; // the top byte is no alpha: shown opaque
    ASSERT_EQ(frame(), MainLoop::Pass::Frame);
    const QImage shown = program.window.clientArea()->grab().toImage();
    ASSERT_EQ(shown.size(), QSize(640, 400));
    // Without art the status bar's rows stay colour 0 (the view above shows
    // the checkerboard of the missing textures).
    EXPECT_EQ(shown.pixel(0, 399), 0xFF123456u);
    EXPECT_EQ(shown.pixel(639, 399), 0xFF123456u);
}

TEST_F(WindowTest, ExitTheCloseBoxAndTheQuitButtonEndTheLoop)
{
    ASSERT_EQ(frame(), MainLoop::Pass::Frame);
    ASSERT_TRUE(program.window.injectMenuCommand(CommandExit));
    EXPECT_EQ(frame(), MainLoop::Pass::Quit);
    EXPECT_EQ(program.finish(), 0);

    Program second;
    ASSERT_TRUE(second.start(folder.path(), true));
    EXPECT_EQ(second.loop.runPass(false), MainLoop::Pass::Frame);
    second.window.widget()->close(); // the close box
    EXPECT_EQ(second.loop.runPass(false), MainLoop::Pass::Quit);
    EXPECT_EQ(second.finish(), 0);

    // The options screen's quit button: the world's answer to the pass that
    // hands it the click.
    Program third;
    ASSERT_TRUE(third.start(folder.path(), true));
    third.window.injectKey(KeyCode::Escape, true);
    third.window.injectKey(KeyCode::Escape, false);
    ASSERT_EQ(third.loop.runPass(false), MainLoop::Pass::Frame);
    ASSERT_EQ(third.world->screens.current, Screen::Options);
    third.window.injectMouseMove(401, 261);
    third.window.injectMouseButton(true, true);
    third.window.injectMouseButton(true, false);
    settle();
    EXPECT_FALSE(third.shell.quit.posted); // not before the pass
    EXPECT_EQ(third.loop.runPass(false), MainLoop::Pass::Quit);
}

// Each window session owns its quit message and its boxes' policy: ending
// one leaves the other running, and one that lets its boxes wait offscreen
// leaves the other's printing.
TEST_F(WindowTest, TwoSessionsEachKeepTheirOwnQuitAndBoxes)
{
    Program other;
    ASSERT_TRUE(other.start(folder.path(), true));
    ASSERT_TRUE(program.window.injectMenuCommand(CommandExit));
    EXPECT_EQ(frame(), MainLoop::Pass::Quit);
    EXPECT_FALSE(other.shell.quit.posted);
    EXPECT_EQ(other.loop.runPass(false), MainLoop::Pass::Frame);
    EXPECT_TRUE(unattended(other.shell.boxes)); // the offscreen platform: nobody to answer

    other.shell.boxes.waitOffscreen = true;
    program.shell.boxes.waitOffscreen = true;
    EXPECT_FALSE(unattended(other.shell.boxes));
    EXPECT_TRUE(unattended(program.shell.boxes)); // its quit is posted
    Program third;
    EXPECT_TRUE(unattended(third.shell.boxes));
}

TEST_F(WindowTest, ScriptedRunsGiveTheSameFramesTwice)
{
    const char* script = "frame\n"
                         "menu 32822   # render at 960x600\n"
                         "wait 100 30\n"
                         "key down left\n"
                         "mouse move 300 200\n"
                         "mouse down left\n"
                         "frame 7\n"
                         "resize 500 300\n"
                         "menu 32831\n"
                         "minimize\n"
                         "frame\n"
                         "restore\n"
                         "menu 32820\n"
                         "frame 400\n";
    std::vector<ScriptCommand> commands;
    ScriptError error;
    ASSERT_TRUE(parseScript(script, commands, error)) << error.line << ": " << error.reason;

    std::vector<uint64_t> first;
    ASSERT_TRUE(runScript(program, commands, error, &first)) << error.reason;
    EXPECT_EQ(program.shell.clientWidth, 500u);
    EXPECT_EQ(program.shell.clientWidth, 500u);
    EXPECT_EQ(program.frameBuffer->width(), 320u);
    EXPECT_EQ(program.loop.lastDt, 250u);
    EXPECT_EQ(program.loop.clock.virtualNow, 16u + 100u + 7u + 16u + 400u);
    program.finish();
    program.window.destroy();

    Program again;
    ASSERT_TRUE(again.start(folder.path(), true));
    std::vector<uint64_t> second;
    ASSERT_TRUE(runScript(again, commands, error, &second)) << error.reason;
    // frame, four waits (30 30 30 10), frame 7, restore's frame 400 (not the minimised one)
    EXPECT_EQ(first.size(), 7u);
    EXPECT_EQ(first, second);
}

TEST_F(WindowTest, ScriptStopsWhenTheWindowCloses)
{
    std::vector<ScriptCommand> commands;
    ScriptError error;
    ASSERT_TRUE(parseScript("frame\nmenu 105\nframe\nframe\n", commands, error));
    std::vector<uint64_t> digests;
    EXPECT_TRUE(runScript(program, commands, error, &digests));
    EXPECT_EQ(digests.size(), 1u);
    EXPECT_TRUE(program.shell.quit.posted);
}

TEST_F(WindowTest, FailedScreenshotIsAScriptError)
{
    std::vector<ScriptCommand> commands;
    ScriptError error;
    ASSERT_TRUE(parseScript("frame\n\nscreenshot " + folder.file("missing/shot.gif") + "\n", commands, error));
    EXPECT_FALSE(runScript(program, commands, error));
    EXPECT_EQ(error.line, 3);
}

TEST(MessageBox, PrintsInsteadOfWaitingWhenNobodyCanAnswer)
{
    test::offscreenApplication();
    for (bool unattended : { true, false }) { // unattended, or merely on the offscreen platform
        ::testing::internal::CaptureStderr();
        showWarningBox({ .unattended = unattended }, "Warning", "No data cache detected.");
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Warning: No data cache detected.\n");
    }
}

} // namespace
} // namespace qm
