// A screen smaller than the window asked for: a person's window grows only
// as far as its frame and menu bar stay on the screen, and the frame is drawn
// at its render size all the same; a script's gets exactly the size asked.

#include "app/menu.h"
#include "render/frame_buffer.h"
#include "tests/app/window_fixture.h"

#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>

namespace qm {
namespace {

class SmallScreen : public test::ProgramWindow {
protected:
    void SetUp() override
    {
        test::offscreenApplication(800, 600); // first in this process: the screen is this small
        ProgramWindow::SetUp();
        program.shell.keepOnScreen = true; // a person's window
        start();
    }
    QRect available() const { return program.window.widget()->screen()->availableGeometry(); }
};

TEST_F(SmallScreen, AGrowingWindowKeepsItsFrameAndMenuOnTheScreen)
{
    ASSERT_EQ(available().size(), QSize(800, 600));
    for (int32_t command : { CommandRender960, CommandWindow960 }) {
        ASSERT_TRUE(program.window.injectMenuCommand(command));
        settle();
        const QMainWindow* window = program.window.widget();
        EXPECT_TRUE(available().contains(window->frameGeometry())) << command;
        const QRect menu(window->mapToGlobal(program.window.menuBar()->pos()), program.window.menuBar()->size());
        EXPECT_TRUE(available().contains(menu)) << command;
        EXPECT_LT(clientSize().width(), 960) << command;
        EXPECT_LT(clientSize().height(), 600) << command;
        // The frame keeps its size; the window shows it smaller.
        EXPECT_EQ(program.frameBuffer->width(), 960u) << command;
        EXPECT_EQ(program.shell.clientWidth, static_cast<uint32_t>(clientSize().width())) << command;
        EXPECT_EQ(program.shell.clientHeight, static_cast<uint32_t>(clientSize().height())) << command;
    }
    // A size that fits is given exactly.
    ASSERT_TRUE(program.window.injectMenuCommand(CommandWindow320));
    settle();
    EXPECT_EQ(clientSize(), QSize(320, 200));
}

TEST_F(SmallScreen, AScriptsWindowGetsExactlyTheSizeAsked)
{
    program.shell.keepOnScreen = false;
    for (int32_t command : { CommandRender1280, CommandWindow960 }) {
        ASSERT_TRUE(program.window.injectMenuCommand(command));
        settle();
        const QSize asked = command == CommandWindow960 ? QSize(960, 600) : QSize(1280, 800);
        EXPECT_EQ(clientSize(), asked) << command;
        EXPECT_EQ(program.shell.clientWidth, static_cast<uint32_t>(asked.width())) << command;
        EXPECT_EQ(program.shell.clientHeight, static_cast<uint32_t>(asked.height())) << command;
    }
}

} // namespace
} // namespace qm
