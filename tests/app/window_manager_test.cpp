// A person's window under a real window manager, which frames it with a
// title bar only after the window is shown: openbox on an Xvfb screen of
// 1280 x 800 of the test's own. A large render size at start fits the whole
// window, frame included, on the screen, as Render at in the menu does.

#include "app/menu.h"
#include "app/program.h"
#include "platform/event_loop.h"
#include "platform/message_box.h"
#include "tests/support/test_support.h"
#include "tests/support/x_server.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <string>

namespace qm {
namespace {

constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 800;

bool installed(const char* program) { return ::access(program, X_OK) == 0; }

// Handles events until `done` holds, for at most `seconds`.
bool waitFor(const std::function<bool()>& done, int seconds = 20)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > seconds * 1000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        ::usleep(2000);
    }
    return true;
}

// The X server, its window manager and the QApplication on them, made once
// for the process and ended with it. `problem` says why there is none.
struct Desktop {
    test::XServer server { kScreenWidth, kScreenHeight };
    pid_t windowManager = -1;
    QApplication* application = nullptr;
    std::string problem;

    Desktop()
    {
        if (!server.problem.empty() || !installed("/usr/bin/openbox")) {
            problem = !server.problem.empty() ? server.problem : "needs openbox (Debian package openbox)";
            return;
        }
        ::setenv("DISPLAY", server.display.c_str(), 1);
        ::unsetenv("WAYLAND_DISPLAY");
        windowManager = ::fork();
        if (windowManager == 0) {
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, 1);
            ::dup2(null, 2);
            ::execl("/usr/bin/openbox", "openbox", "--sm-disable", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::setenv("QT_QPA_PLATFORM", "xcb", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
        static int argc = 1;
        static char name[] = "quellmar-test";
        static char* argv[] = { name, nullptr };
        application = new QApplication(argc, argv);
        QApplication::setQuitOnLastWindowClosed(false);
        // The window manager is at work once it frames a window.
        QWidget probe;
        probe.resize(100, 100);
        probe.show();
        if (!waitFor([&] { return probe.windowHandle()->frameMargins().top() > 0; }))
            problem = "openbox framed no window";
    }

    ~Desktop()
    {
        delete application; // before its display goes
        if (windowManager > 0) {
            ::kill(windowManager, SIGTERM);
            ::waitpid(windowManager, nullptr, 0);
        }
    }
};

Desktop& desktop()
{
    static Desktop made;
    return made;
}

class UnderAWindowManager : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!desktop().problem.empty())
            GTEST_SKIP() << desktop().problem;
    }

    test::TempFolder folder;
};

TEST_F(UnderAWindowManager, ALargeRenderSizeAtStartFitsTheWholeWindowAsTheMenuDoes)
{
    for (const bool byMenu : { false, true }) {
        SCOPED_TRACE(byMenu ? "Render at 1280x800 from the menu" : "--render 1280x800");
        Program program;
        program.shell.keepOnScreen = true; // a person's window
        program.shell.boxes.unattended = true; // the empty data folder's box is not what this is about
        ViewOptions view;
        view.renderScale = byMenu ? 2 : 4;
        ASSERT_TRUE(program.start(folder.path(), true, view));
        if (byMenu) {
            ASSERT_TRUE(program.window.injectMenuCommand(CommandRender1280));
        }
        const QMainWindow* window = program.window.widget();
        const QRect available = window->screen()->availableGeometry();
        ASSERT_EQ(available.size(), QSize(kScreenWidth, kScreenHeight));
        // Framed, and the frame with its title bar on the screen.
        const bool fits = waitFor([&] {
            return window->windowHandle()->frameMargins().top() > 0 && available.contains(window->frameGeometry());
        });
        const QRect frame = window->frameGeometry();
        EXPECT_TRUE(fits) << "the window's frame is at " << frame.x() << "," << frame.y() << " " << frame.width()
                          << "x" << frame.height();
        program.finish();
        program.window.destroy();
        processPendingEvents();
    }
}

} // namespace
} // namespace qm
