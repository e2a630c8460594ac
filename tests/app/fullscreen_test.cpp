// Full screen in the real window: by option and by key, the picture on the
// whole screen with the menu bar shown over it on demand, and the window back
// at its place and size afterwards.

#include "app/menu.h"
#include "platform/picture_fit.h"
#include "render/frame_buffer.h"
#include "tests/app/window_fixture.h"
#include "world/game_context.h"

#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QScreen>
#include <QWindow>

namespace qm {
namespace {

class FullScreen : public test::ProgramWindow {
protected:
    QRect screen() const { return program.window.widget()->screen()->geometry(); }
    QRect placed() const { return program.window.widget()->geometry(); }

    const QMenuBar* menu() const { return program.window.menuBar(); }

    // The picture has the whole screen, the menu bar waits out of sight.
    void expectFullScreen()
    {
        settle();
        ASSERT_TRUE(program.window.fullScreen());
        EXPECT_EQ(placed(), screen());
        EXPECT_FALSE(menu()->isVisible());
        expectWholeScreenForThePicture();
    }

    void expectWholeScreenForThePicture()
    {
        EXPECT_EQ(clientSize(), screen().size());
        EXPECT_EQ(program.window.clientArea()->pos(), QPoint(0, 0));
        EXPECT_EQ(program.shell.clientWidth, static_cast<uint32_t>(screen().width()));
        EXPECT_EQ(program.shell.clientHeight, static_cast<uint32_t>(screen().height()));
    }

    // The bar over the top of the picture, as wide as the screen.
    void expectBarShown(const char* why)
    {
        settle();
        EXPECT_TRUE(menu()->isVisible()) << why;
        EXPECT_EQ(menu()->geometry(), QRect(0, 0, screen().width(), menu()->height())) << why;
        expectWholeScreenForThePicture();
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
        EXPECT_EQ(program.shell.clientWidth, 640u);
    }
}

TEST_F(FullScreen, TheMenuBarShowsOverThePictureWhileAltIsHeldOrThePointerIsAtTheTop)
{
    ViewOptions view;
    view.fullScreen = true;
    view.scale = ScaleMode::Integer;
    start(view);
    expectFullScreen();
    // The whole screen's height for a whole multiple of the frame: 4 x 640x400.
    const PictureRect picture = fitPicture(ScaleMode::Integer, 640, 400, program.shell.clientWidth,
                                           program.shell.clientHeight);
    EXPECT_EQ(picture.width, 2560);
    EXPECT_EQ(picture.height, 1600);

    QMainWindow* window = program.window.widget();
    QTest::keyPress(window, Qt::Key_Alt, Qt::AltModifier);
    expectBarShown("Alt held");
    QTest::keyRelease(window, Qt::Key_Alt, Qt::NoModifier);
    settle();
    EXPECT_FALSE(menu()->isVisible());

    program.window.injectMouseMove(700, 0);
    expectBarShown("the pointer at the top edge");
    program.window.injectMouseMove(700, 10); // still over the bar's rows
    expectBarShown("the pointer over the bar");
    program.window.injectMouseMove(700, 300);
    settle();
    EXPECT_FALSE(menu()->isVisible());

    // Alt+F opens the File menu; the bar stays while it is open.
    window->activateWindow();
    QTest::keyPress(window, Qt::Key_Alt, Qt::AltModifier);
    QTest::keyClick(window, Qt::Key_F, Qt::AltModifier);
    settle();
    QMenu* file = menu()->actions().at(0)->menu();
    EXPECT_TRUE(file->isVisible());
    QTest::keyRelease(file, Qt::Key_Alt, Qt::NoModifier);
    expectBarShown("a menu open");
    file->close();
    settle();
    settle();
    EXPECT_FALSE(menu()->isVisible());
    // Esc closes a menu into the bar's keyboard navigation, which keeps the
    // bar; a second Esc ends it, and the bar goes.
    QTest::keyClick(window, Qt::Key_F, Qt::AltModifier);
    settle();
    ASSERT_TRUE(file->isVisible());
    QTest::keyClick(file, Qt::Key_Escape);
    settle();
    EXPECT_FALSE(file->isVisible());
    expectBarShown("the bar has the keyboard");
    QTest::keyClick(program.window.menuBar(), Qt::Key_Escape);
    settle();
    settle();
    EXPECT_FALSE(menu()->isVisible());

    // The pointer maps through the whole screen to the frame.
    program.window.injectMouseMove(screen().width() - 1, screen().height() - 1);
    ASSERT_EQ(frame(), MainLoop::Pass::Frame); // the world takes the move
    EXPECT_EQ(program.world->mouseX, 639);
    EXPECT_EQ(program.world->mouseY, 399);
    program.window.injectMouseMove(screen().width() / 2, screen().height() / 2);
    ASSERT_EQ(frame(), MainLoop::Pass::Frame);
    EXPECT_EQ(program.world->mouseX, 320);
    EXPECT_EQ(program.world->mouseY, 200);

    // Back in a window the bar is above the client area again.
    program.window.setFullScreen(false);
    settle();
    EXPECT_TRUE(menu()->isVisible());
    EXPECT_EQ(program.window.clientArea()->pos(), QPoint(0, menu()->height()));
    EXPECT_EQ(clientSize(), QSize(640, 400));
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
        ASSERT_TRUE(windowed.start("", true));
        settle();
        plain = windowed.window.widget()->geometry();
        windowed.finish();
        windowed.window.destroy();
    }

    ViewOptions view;
    view.fullScreen = true;
    start(view);
    expectFullScreen();
    EXPECT_EQ(program.shell.clientWidth, static_cast<uint32_t>(screen().width()));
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
