// Full screen in the real window: by option and by key, the menu bar kept at
// the top, and the window back at its place and size afterwards.

#include "app/menu.h"
#include "render/frame_buffer.h"
#include "tests/app/window_fixture.h"

#include <QKeyEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QWindow>

namespace qm {
namespace {

class FullScreen : public test::ProgramWindow {
protected:
    QRect screen() const { return program.window.widget()->screen()->geometry(); }
    QRect placed() const { return program.window.widget()->geometry(); }

    void expectFullScreen()
    {
        settle();
        ASSERT_TRUE(program.window.fullScreen());
        EXPECT_EQ(placed(), screen());
        // The menu bar stays reachable, at the top; the frame fills the rest.
        const QMenuBar* menu = program.window.widget()->menuBar();
        EXPECT_TRUE(menu->isVisible());
        EXPECT_EQ(menu->geometry().top(), 0);
        EXPECT_EQ(clientSize(), QSize(screen().width(), screen().height() - menu->height()));
        EXPECT_EQ(program.shell.clientWidth, static_cast<uint32_t>(clientSize().width()));
        EXPECT_EQ(program.shell.clientHeight, static_cast<uint32_t>(clientSize().height()));
        EXPECT_EQ(program.frameBuffer->windowHeight, program.shell.clientHeight);
    }

    // A key press with the auto-repeat mark, as a held key sends them.
    void repeatedPress(int key)
    {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, QString(), true);
        QCoreApplication::sendEvent(program.window.widget()->windowHandle(), &event);
    }
};

TEST_F(FullScreen, F11AndAltEnterSwitchItOnAndOffAndTheWindowComesBack)
{
    start();
    settle();
    const QRect before = placed();
    ASSERT_EQ(clientSize(), QSize(640, 400));

    struct Toggle {
        const char* name;
        KeyCode key;
        bool alt;
    };
    for (const Toggle& toggle : { Toggle { "F11", KeyCode::F11, false }, Toggle { "Alt+Enter", KeyCode::Enter, true } }) {
        SCOPED_TRACE(toggle.name);
        program.window.injectKey(toggle.key, true, toggle.alt);
        program.window.injectKey(toggle.key, false, toggle.alt);
        expectFullScreen();
        EXPECT_EQ(frame(), MainLoop::Pass::Frame);

        program.window.injectKey(toggle.key, true, toggle.alt);
        program.window.injectKey(toggle.key, false, toggle.alt);
        settle();
        EXPECT_FALSE(program.window.fullScreen());
        EXPECT_EQ(placed(), before);
        EXPECT_EQ(clientSize(), QSize(640, 400));
        EXPECT_EQ(program.frameBuffer->windowWidth, 640u);
    }
}

TEST_F(FullScreen, OtherKeysLeaveItAlone)
{
    start();
    program.window.injectKey(KeyCode::Enter, true); // Enter without Alt
    program.window.injectKey(KeyCode::Enter, false);
    settle();
    EXPECT_FALSE(program.window.fullScreen());

    program.window.injectKey(KeyCode::F11, true);
    settle();
    ASSERT_TRUE(program.window.fullScreen());
    repeatedPress(Qt::Key_F11); // held down: switches once, not on every repeat
    repeatedPress(Qt::Key_F11);
    program.window.injectKey(KeyCode::F11, false);
    settle();
    EXPECT_TRUE(program.window.fullScreen());
    // Esc keeps its meaning for the screens and does not leave full screen.
    program.window.injectKey(KeyCode::Escape, true);
    program.window.injectKey(KeyCode::Escape, false);
    settle();
    EXPECT_TRUE(program.window.fullScreen());
}

TEST_F(FullScreen, TheOptionStartsFullScreenAndLeavingGivesTheWindowOfAPlainStart)
{
    QRect plain;
    {
        Program windowed;
        ASSERT_TRUE(windowed.start(true));
        settle();
        plain = windowed.window.widget()->geometry();
        windowed.finish();
        windowed.window.destroy();
    }

    ViewOptions view;
    view.fullScreen = true;
    start(view);
    expectFullScreen();
    EXPECT_EQ(program.frameBuffer->windowWidth, static_cast<uint32_t>(screen().width()));
    EXPECT_EQ(frame(), MainLoop::Pass::Frame);

    program.window.injectKey(KeyCode::F11, true);
    settle();
    EXPECT_FALSE(program.window.fullScreen());
    EXPECT_EQ(placed(), plain);
    EXPECT_EQ(clientSize(), QSize(640, 400));
    EXPECT_EQ(program.shell.clientWidth, 640u);
}

TEST_F(FullScreen, RenderSizesKeepItAndWindowSizesEndIt)
{
    ViewOptions view;
    view.fullScreen = true;
    start(view);
    settle();
    ASSERT_TRUE(program.window.injectMenuCommand(CommandRender960));
    settle();
    EXPECT_TRUE(program.window.fullScreen()); // the screen is all there is to enlarge to
    EXPECT_EQ(program.frameBuffer->width(), 960u);

    ASSERT_TRUE(program.window.injectMenuCommand(CommandWindow320));
    settle();
    EXPECT_FALSE(program.window.fullScreen());
    EXPECT_EQ(clientSize(), QSize(320, 200));
}

} // namespace
} // namespace qm
