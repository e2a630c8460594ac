// The frame cap (--fps): how long the loop sleeps after frames of various
// lengths, on a stand-in clock; a scripted run is not touched by it. A
// window shows a frame only when it is new, and sleeps until input comes
// while the world stands still.

#include "app/frame_pacer.h"
#include "app/menu.h"
#include "app/script.h"
#include "tests/app/window_fixture.h"
#include "tests/support/demo_data.h"
#include "world/game_context.h"

#include <QEvent>
#include <QTimer>

#include <vector>

namespace qm {
namespace {

// Time moves only when a frame is said to take some, or the loop sleeps.
struct StandInClock {
    uint64_t now = 5000000;
    uint64_t oversleep = 0; // each sleep ends this much late
    std::vector<uint64_t> sleeps;

    PaceClock clock()
    {
        PaceClock pace;
        pace.now = [](void* self) { return static_cast<StandInClock*>(self)->now; };
        pace.sleep = [](void* self, uint64_t microseconds) {
            auto* standIn = static_cast<StandInClock*>(self);
            standIn->sleeps.push_back(microseconds);
            standIn->now += microseconds + standIn->oversleep;
        };
        pace.context = this;
        return pace;
    }
};

struct Step {
    uint64_t frameLength; // microseconds the frame took
    uint64_t sleep;       // microseconds slept after it
};

// The pacer alone: the sleep after each frame of the table, in order.
std::vector<uint64_t> sleepsOf(uint32_t framesPerSecond, const std::vector<Step>& steps, uint64_t oversleep = 0)
{
    StandInClock standIn;
    standIn.oversleep = oversleep;
    FramePacer pacer;
    pacer.framesPerSecond = framesPerSecond;
    pacer.start(standIn.now);
    std::vector<uint64_t> sleeps;
    for (const Step& step : steps) {
        standIn.now += step.frameLength;
        const uint64_t sleep = pacer.sleepAfterFrame(standIn.now);
        sleeps.push_back(sleep);
        standIn.now += sleep + (sleep > 0 ? oversleep : 0);
    }
    return sleeps;
}

std::vector<uint64_t> expectedSleeps(const std::vector<Step>& steps)
{
    std::vector<uint64_t> sleeps;
    for (const Step& step : steps)
        sleeps.push_back(step.sleep);
    return sleeps;
}

TEST(FramePacer, SleepsUntilTheNextFrameIsDue)
{
    struct Case {
        const char* name;
        uint32_t framesPerSecond;
        uint64_t oversleep;
        std::vector<Step> steps;
    };
    const std::vector<Case> cases = {
        { "short frames sleep the rest of their 20 ms", 50, 0, { { 5000, 15000 }, { 1000, 19000 }, { 19999, 1 } } },
        { "a frame of exactly the step, or longer, does not sleep", 50, 0,
          { { 20000, 0 }, { 35000, 0 }, { 5000, 15000 } } },
        { "after a long frame the count starts afresh: no burst to catch up", 50, 0,
          { { 5000, 15000 }, { 100000, 0 }, { 0, 20000 }, { 0, 20000 } } },
        { "60 a second: whole microseconds, three frames in exactly 50 ms", 60, 0,
          { { 0, 16666 }, { 0, 16667 }, { 0, 16667 } } },
        { "a sleep that ends late shortens the next one", 50, 2000,
          { { 5000, 15000 }, { 5000, 13000 }, { 5000, 13000 } } },
        { "1 a second", 1, 0, { { 250000, 750000 } } },
        { "no cap: never sleeps", 0, 0, { { 0, 0 }, { 1000, 0 } } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(sleepsOf(c.framesPerSecond, c.steps, c.oversleep), expectedSleeps(c.steps)) << c.name;
}

class Pacing : public test::ProgramWindow { };

TEST_F(Pacing, TheLoopSleepsAfterEachFrameOnItsPaceClock)
{
    ViewOptions view;
    view.framesPerSecond = 50;
    start(view);
    // The real clock for the world, the stand-in for the pace.
    StandInClock standIn;
    program.loop.clock.virtualTime = false;
    program.loop.paceClock = standIn.clock();
    program.loop.start();

    const std::vector<Step> steps = { { 5000, 15000 }, { 30000, 0 }, { 1000, 19000 } };
    for (const Step& step : steps) {
        standIn.now += step.frameLength;
        ASSERT_EQ(program.loop.runPass(false), MainLoop::Pass::Frame);
        EXPECT_EQ(program.loop.lastSleep, step.sleep);
    }
    EXPECT_EQ(standIn.sleeps, (std::vector<uint64_t> { 15000, 19000 }));

    // Minimised: no frame and no pacing sleep (the loop waits for events instead).
    program.window.injectMinimize();
    EXPECT_EQ(program.loop.runPass(false), MainLoop::Pass::Paused);
    EXPECT_EQ(standIn.sleeps.size(), 2u);
    program.window.injectRestore();
    standIn.now += 3000000; // a long pause: the first frame after it is late
    ASSERT_EQ(program.loop.runPass(false), MainLoop::Pass::Frame);
    EXPECT_EQ(program.loop.lastSleep, 0u);
    ASSERT_EQ(program.loop.runPass(false), MainLoop::Pass::Frame);
    EXPECT_EQ(program.loop.lastSleep, 20000u);
}

TEST_F(Pacing, AScriptedRunIsTheSameWithACapAndNeverSleeps)
{
    const char* script = "frame\nmenu 32822\nkey down left\nwait 200 20\nkey up left\nkey down up\n"
                         "wait 300 50\nmouse move 300 200\nframe 3\n";
    std::vector<ScriptCommand> commands;
    ScriptError error;
    ASSERT_TRUE(parseScript(script, commands, error)) << error.reason;

    start();
    std::vector<uint64_t> uncapped;
    ASSERT_TRUE(runScript(program, commands, error, &uncapped)) << error.reason;
    program.finish();
    program.window.destroy();

    Program capped;
    ViewOptions view;
    view.framesPerSecond = 5;
    ASSERT_TRUE(capped.start("", true, view));
    StandInClock standIn;
    capped.loop.paceClock = standIn.clock();
    std::vector<uint64_t> digests;
    ASSERT_TRUE(runScript(capped, commands, error, &digests)) << error.reason;
    EXPECT_EQ(digests, uncapped);
    EXPECT_EQ(capped.loop.clock.virtualNow, program.loop.clock.virtualNow);
    EXPECT_TRUE(standIn.sleeps.empty());
    EXPECT_EQ(capped.loop.lastSleep, 0u);
}

// Counts the paints of a widget.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return QObject::eventFilter(watched, event);
    }
};

TEST_F(Pacing, AFrameIsShownOnlyWhenNewAndAStillWorldSleepsUntilInput)
{
    dataFolder = test::demoDataFolder();
    start();
    program.loop.clock.virtualTime = false;
    program.loop.start();
    PaintCounter counter;
    program.window.clientArea()->installEventFilter(&counter);
    auto shownAfter = [&](int passes) {
        counter.paints = 0;
        for (int i = 0; i < passes; ++i)
            EXPECT_EQ(program.loop.runPass(false), MainLoop::Pass::Frame);
        return counter.paints;
    };
    // The start room: the first frame is shown, then nothing shown changes.
    EXPECT_EQ(shownAfter(1), 1);
    EXPECT_EQ(shownAfter(10), 0);
    // The same frame shown another way is shown again, once.
    ASSERT_TRUE(program.window.injectMenuCommand(CommandSmoothBlit));
    EXPECT_EQ(shownAfter(5), 1);

    // The options screen: shown once; then the loop sleeps until the mouse
    // moves, which it takes before the pass ends.
    program.window.injectKey(KeyCode::Escape, true);
    program.window.injectKey(KeyCode::Escape, false);
    EXPECT_EQ(shownAfter(2), 1);
    ASSERT_EQ(program.world->screens.current, Screen::Options);
    EXPECT_FALSE(program.world->running());
    QTimer::singleShot(100, [this] { program.window.injectMouseMove(100, 100); });
    ASSERT_TRUE(program.shell.input.events.empty());
    EXPECT_EQ(program.loop.runPass(true), MainLoop::Pass::Frame);
    EXPECT_FALSE(program.shell.input.events.empty()); // the move came while it slept
    // Back in the view the world moves again, and the loop does not sleep.
    program.window.injectKey(KeyCode::Escape, true);
    program.window.injectKey(KeyCode::Escape, false);
    EXPECT_EQ(program.loop.runPass(true), MainLoop::Pass::Frame);
    EXPECT_TRUE(program.world->running());
    EXPECT_EQ(program.loop.restingPasses, 0u);
}

} // namespace
} // namespace qm
