// W, A, S and D beside the arrow keys in the real window: the same moves,
// the same precedence, held apart from the arrows, and not taken from Alt.

#include "app/main_loop.h"
#include "tests/app/window_fixture.h"

#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

namespace qm {
namespace {

class Keys : public test::ProgramWindow {
protected:
    void SetUp() override
    {
        ProgramWindow::SetUp();
        start();
    }

    // Holds the keys, runs a frame, lets them go again.
    HeldInput inputWhileHeld(const std::vector<KeyCode>& keys, bool leftButton = false)
    {
        for (KeyCode key : keys)
            program.window.injectKey(key, true);
        if (leftButton) {
            program.window.injectMouseMove(50, 50);
            program.window.injectMouseButton(true, true);
        }
        EXPECT_EQ(frame(), MainLoop::Pass::Frame);
        const HeldInput input = program.loop.lastInput;
        for (KeyCode key : keys)
            program.window.injectKey(key, false);
        if (leftButton)
            program.window.injectMouseButton(true, false);
        return input;
    }
};

bool operator==(const HeldInput& a, const HeldInput& b)
{
    return a.turn == b.turn && a.walk == b.walk && a.steerWithMouse == b.steerWithMouse;
}

TEST_F(Keys, LettersMoveAsTheArrowsDoWithTheSamePrecedence)
{
    using K = KeyCode;
    struct Case {
        std::vector<KeyCode> letters;
        std::vector<KeyCode> arrows; // the same keys as arrows
        bool leftButton;
    };
    const Case cases[] = {
        { { K::W }, { K::Up }, false },
        { { K::A }, { K::Left }, false },
        { { K::S }, { K::Down }, false },
        { { K::D }, { K::Right }, false },
        { { K::A, K::D }, { K::Left, K::Right }, false }, // left wins
        { { K::D, K::A }, { K::Right, K::Left }, false },
        { { K::W, K::S }, { K::Up, K::Down }, false },    // forward wins
        { { K::S, K::W, K::D }, { K::Down, K::Up, K::Right }, false },
        { { K::W }, { K::Up }, true },                    // a held key stops mouse steering
        { {}, {}, true },
    };
    for (const Case& c : cases) {
        const HeldInput byLetters = inputWhileHeld(c.letters, c.leftButton);
        const HeldInput byArrows = inputWhileHeld(c.arrows, c.leftButton);
        EXPECT_TRUE(byLetters == byArrows) << "case with " << c.letters.size() << " letters";
    }
    EXPECT_EQ(inputWhileHeld({ K::A, K::W }).turn, HeldInput::TurnLeft);
    EXPECT_EQ(inputWhileHeld({ K::A, K::W }).walk, HeldInput::WalkForward);
    EXPECT_FALSE(inputWhileHeld({ K::D }, true).steerWithMouse);
}

TEST_F(Keys, LettersAndArrowsMixAndAreHeldApart)
{
    using K = KeyCode;
    // A letter against an arrow: the same precedence as between two arrows.
    EXPECT_EQ(inputWhileHeld({ K::Right, K::A }).turn, HeldInput::TurnLeft);
    EXPECT_EQ(inputWhileHeld({ K::D, K::Left }).turn, HeldInput::TurnLeft);
    EXPECT_EQ(inputWhileHeld({ K::Down, K::W }).walk, HeldInput::WalkForward);

    // Letting go of W while Up is held keeps walking.
    program.window.injectKey(K::Up, true);
    program.window.injectKey(K::W, true);
    program.window.injectKey(K::W, false);
    ASSERT_EQ(frame(), MainLoop::Pass::Frame);
    EXPECT_EQ(program.loop.lastInput.walk, HeldInput::WalkForward);
    program.window.injectKey(K::Up, false);
    ASSERT_EQ(frame(), MainLoop::Pass::Frame);
    EXPECT_EQ(program.loop.lastInput.walk, HeldInput::NoWalk);
}

TEST_F(Keys, LettersWithAltAreNotMovesButTheirReleaseCounts)
{
    for (KeyCode key : { KeyCode::W, KeyCode::A, KeyCode::S, KeyCode::D })
        program.window.injectKey(key, true, true);
    ASSERT_EQ(frame(), MainLoop::Pass::Frame);
    EXPECT_EQ(program.loop.lastInput.turn, HeldInput::NoTurn);
    EXPECT_EQ(program.loop.lastInput.walk, HeldInput::NoWalk);
    // Alt+D opened the Dump menu, which has the keyboard until it closes.
    if (QWidget* menu = QApplication::activePopupWidget())
        menu->close();

    // Held before Alt went down, let go while it is down: no longer held.
    program.window.injectKey(KeyCode::W, true);
    program.window.injectKey(KeyCode::W, false, true);
    ASSERT_EQ(frame(), MainLoop::Pass::Frame);
    EXPECT_EQ(program.loop.lastInput.walk, HeldInput::NoWalk);
}

TEST_F(Keys, AltStillOpensTheMenu)
{
    // Through Qt's own key handling, which tries shortcuts first: Alt+F opens
    // the File menu, and the letters around it move nothing.
    QMainWindow* window = program.window.widget();
    window->activateWindow();
    settle();
    QTest::keyClick(window, Qt::Key_F, Qt::AltModifier);
    settle();
    QMenu* file = program.window.menuBar()->actions().at(0)->menu();
    EXPECT_TRUE(file->isVisible());
    file->close();
    QTest::keyPress(window, Qt::Key_W, Qt::AltModifier);
    ASSERT_EQ(frame(), MainLoop::Pass::Frame);
    EXPECT_EQ(program.loop.lastInput.walk, HeldInput::NoWalk);
    QTest::keyRelease(window, Qt::Key_W, Qt::AltModifier);
    QTest::keyPress(window, Qt::Key_W);
    ASSERT_EQ(frame(), MainLoop::Pass::Frame);
    EXPECT_EQ(program.loop.lastInput.walk, HeldInput::WalkForward);
    QTest::keyRelease(window, Qt::Key_W);
}

TEST_F(Keys, LosingTheWindowOrMinimisingLetsGoOfEverythingHeld)
{
    // Released in another window: the release never comes here.
    const auto holdEverything = [&] {
        for (KeyCode key : { KeyCode::Right, KeyCode::Up, KeyCode::A, KeyCode::S })
            program.window.injectKey(key, true);
        program.window.injectMouseMove(50, 50);
        program.window.injectMouseButton(true, true);
        program.window.injectMouseButton(false, true);
        ASSERT_EQ(frame(), MainLoop::Pass::Frame);
        ASSERT_EQ(program.loop.lastInput.turn, HeldInput::TurnLeft);
        ASSERT_TRUE(program.window.captured());
    };
    const auto expectNothingHeld = [&](const char* how) {
        EXPECT_EQ(program.loop.lastInput.turn, HeldInput::NoTurn) << how;
        EXPECT_EQ(program.loop.lastInput.walk, HeldInput::NoWalk) << how;
        EXPECT_FALSE(program.loop.lastInput.steerWithMouse) << how;
        EXPECT_FALSE(program.shell.input.leftButtonDown || program.shell.input.rightButtonDown) << how;
        EXPECT_FALSE(program.window.captured()) << how;
    };

    holdEverything();
    program.window.injectMinimize();
    settle();
    program.window.injectRestore();
    settle();
    ASSERT_EQ(frame(), MainLoop::Pass::Frame);
    expectNothingHeld("minimised");
    // The late releases change nothing.
    program.window.injectMouseButton(true, false);
    program.window.injectMouseButton(false, false);
    ASSERT_EQ(frame(), MainLoop::Pass::Frame);
    expectNothingHeld("released late");

    holdEverything();
    program.window.injectFocusLoss();
    ASSERT_EQ(frame(), MainLoop::Pass::Frame);
    expectNothingHeld("focus lost");

    // A key pressed again afterwards works as before.
    program.window.injectKey(KeyCode::Right, true);
    ASSERT_EQ(frame(), MainLoop::Pass::Frame);
    EXPECT_EQ(program.loop.lastInput.turn, HeldInput::TurnRight);
    program.window.injectKey(KeyCode::Right, false);
}

} // namespace
} // namespace qm
