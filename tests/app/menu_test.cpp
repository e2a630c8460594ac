// The menus people look for, in the real window: View's full screen and
// picture shapes with their check marks, the shortcuts beside the items
// (through Qt's own key handling, also while full screen hides the menu
// bar), and Help's boxes.

#include "app/menu.h"
#include "platform/message_box.h"
#include "render/frame_buffer.h"
#include "tests/app/window_fixture.h"

#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <functional>
#include <string>
#include <vector>

namespace qm {
namespace {

// How often the folder dialog was asked for. The shortcut test sets it back to 0 in each round.
int foldersAsked = 0;

// Takes the place of the folder dialog, so Ctrl+O can be counted without a real dialog waiting for
// an answer.
bool countingDialog(const char*, const std::string&, std::string&)
{
    ++foldersAsked;
    return false; // cancelled
}

class Menus : public test::ProgramWindow {
protected:
    QMainWindow* window() const { return program.window.widget(); }
    // The four check marks as one string, in the order full screen, stretch, aspect, integer.
    // "1010" means full screen with the aspect shape. The tests rely on full screen being the
    // first character.
    std::string checks() const
    {
        std::string marks;
        for (int32_t id : { CommandFullScreen, CommandScaleStretch, CommandScaleAspect, CommandScaleInteger })
            marks += program.window.menuCheck(id) ? '1' : '0';
        return marks;
    }
    // A key as the user presses it: Qt tries the shortcuts first.
    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Qt matches a window's shortcuts only while that window is active, so it is activated,
        // and the events that brings are handled, before the key is sent.
        window()->activateWindow();
        settle();
        QTest::keyClick(window(), static_cast<Qt::Key>(key), modifiers);
        settle();
    }
};

TEST_F(Menus, ViewSwitchesFullScreenAndThePicturesShapeWithTheirCheckMarks)
{
    ViewOptions view;
    view.scale = ScaleMode::Aspect; // as --scale aspect
    start(view);
    settle();
    EXPECT_EQ(checks(), "0010");

    // One action with the marks and the picture scale expected after it.
    struct Step {
        const char* what;
        std::function<void()> act;
        const char* marks;
        ScaleMode scale;
    };
    // The steps build on each other: each starts from the state the one before has left, so their
    // order matters. Choosing integer in full screen gives "1001", keeping full screen; F11 then
    // gives "0001", keeping the shape. Exactly one of the three shape marks is set throughout.
    // Resetting the window size also leaves full screen, from "1100" to "0100".
    const Step steps[] = {
        { "View -> Full Screen", [&] { program.window.injectMenuCommand(CommandFullScreen); }, "1010",
          ScaleMode::Aspect },
        { "View -> Integer Multiples", [&] { program.window.injectMenuCommand(CommandScaleInteger); }, "1001",
          ScaleMode::Integer },
        { "F11", [&] { press(Qt::Key_F11); }, "0001", ScaleMode::Integer },
        { "View -> Stretch to Window", [&] { program.window.injectMenuCommand(CommandScaleStretch); }, "0100",
          ScaleMode::Stretch },
        { "Alt+Enter",
          [&] {
              // Sent straight to the window, not through Qt's key handling as press() does. The
              // release follows with Alt still down, and the pair has to switch full screen just
              // once.
              program.window.injectKey(KeyCode::Enter, true, true);
              program.window.injectKey(KeyCode::Enter, false, true);
          },
          "1100", ScaleMode::Stretch },
        { "Reset Window to 640x400", [&] { program.window.injectMenuCommand(CommandWindow640); }, "0100",
          ScaleMode::Stretch },
    };
    for (const Step& step : steps) {
        step.act();
        settle();
        EXPECT_EQ(checks(), step.marks) << step.what;
        // The first mark is compared with the window's real state, so a mark that changes without
        // the window, or the other way round, is caught.
        EXPECT_EQ(program.window.fullScreen(), step.marks[0] == '1') << step.what;
        EXPECT_EQ(program.shell.picture.scale, step.scale) << step.what;
    }
}

TEST_F(Menus, ShortcutsWorkWithTheMenuBarShownOrHidden)
{
    for (const bool fullScreen : { false, true }) {
        SCOPED_TRACE(fullScreen ? "full screen, the menu bar hidden" : "in a window");
        // A program of its own for each round, because Ctrl+Q closes the window at the end.
        Program shown;
        ViewOptions view;
        view.fullScreen = fullScreen;
        ASSERT_TRUE(shown.start("", true, view));
        // Put in place before Ctrl+O is pressed, so the real dialog is not opened.
        shown.shell.chooseFolder = countingDialog;
        QMainWindow* window = shown.window.widget();
        // Hides the fixture's press(), which would send the keys to the fixture's own window and
        // not to this one.
        const auto press = [&](int key, Qt::KeyboardModifiers modifiers) {
            window->activateWindow();
            settle();
            QTest::keyClick(window, static_cast<Qt::Key>(key), modifiers);
            settle();
        };
        EXPECT_EQ(shown.window.menuBar()->isVisible(), !fullScreen);

        foldersAsked = 0;
        press(Qt::Key_O, Qt::ControlModifier);
        // Exactly one: a key handled both as a shortcut and as an ordinary key would count 2.
        EXPECT_EQ(foldersAsked, 1) << "Ctrl+O: Open Data Folder";

        press(Qt::Key_F11, Qt::NoModifier);
        // Were F11 handled twice for one press, the window would end up as it began and this would
        // fail. The second press then starts from the other state, so each round tries F11 both in
        // a window and in full screen.
        EXPECT_EQ(shown.window.fullScreen(), !fullScreen) << "F11, once";
        press(Qt::Key_F11, Qt::NoModifier);
        EXPECT_EQ(shown.window.fullScreen(), fullScreen) << "F11 again";

        // Checked just before Ctrl+Q, so the quit is known to come from that key and not from an
        // earlier one.
        EXPECT_FALSE(shown.shell.quit.posted);
        press(Qt::Key_Q, Qt::ControlModifier);
        EXPECT_TRUE(shown.shell.quit.posted) << "Ctrl+Q: Exit";
        EXPECT_FALSE(shown.window.isOpen());
        shown.finish();
    }
}

TEST_F(Menus, HelpShowsTheControlsAndTheVersionAndLicence)
{
    start();
    // Keeps each box up until it is accepted, so that there is something to read.
    program.shell.boxes.waitOffscreen = true;
    struct Case {
        int32_t command;
        const char* title;
        std::vector<std::string> words;
    };
    const Case cases[] = {
        { CommandControls, "Controls",
          { "Arrow keys or W A S D", "Esc", "F11 or Alt+Enter", "F12", "Ctrl+O", "Ctrl+Q", "Left button",
            "Right button", "Gamepad", "Left stick or d-pad", "Start or Back", "shoulder" } },
        { CommandAbout, "About Quellmar", { std::string("Quellmar ") + QM_VERSION, "GPL-3.0-or-later" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        std::string title;
        std::string text;
        // Read and closed once it is up: the box waits for its OK.
        QTimer reader;
        // The command below returns only when its box is closed, so the box has to be read from
        // inside its own event loop, where this timer still fires. A tick that finds no message
        // box does nothing and the next one tries again. Accepting the box is what lets the test
        // go on.
        QObject::connect(&reader, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                title = box->windowTitle().toStdString();
                text = box->text().toStdString();
                box->accept();
            }
        });
        reader.start(5);
        ASSERT_TRUE(program.window.injectMenuCommand(c.command));
        // Title and text were filled in by the timer before the command returned. If no box was
        // read, both are empty and the checks fail.
        EXPECT_EQ(title, c.title);
        for (const std::string& word : c.words)
            EXPECT_NE(text.find(word), std::string::npos) << word << " in:\n" << text;
    }
}

} // namespace
} // namespace qm
