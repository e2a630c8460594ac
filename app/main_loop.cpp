#include "app/main_loop.h"

#include "app/gamepad_input.h"
#include "app/recorder.h"
#include "app/shell.h"
#include "platform/gamepad.h"
#include "platform/event_loop.h"
#include "platform/clock.h"
#include "platform/main_window.h"
#include "render/frame_buffer.h"
#include "render/screens.h"
#include "sound/sound_clock.h"
#include "world/game_context.h"

namespace qm {

namespace {
constexpr uint32_t kLongestFrame = 250; // a stall moves the world a quarter second at most
constexpr uint32_t kFpsSpan = 1000;
constexpr uint32_t kGamepadLookMillis = 50; // while resting
}

uint32_t FrameClock::now() const { return virtualTime ? virtualNow : monotonicMilliseconds(); }

void MainLoop::start()
{
    last = clock.now();
    passTime = last;
    fpsStart = last;
    frames = 0;
    soundClockTime = last;
    pacer.start(paceClock.now(paceClock.context));
}

bool MainLoop::drawFrame()
{
    if (shell.world == nullptr || shell.frameBuffer == nullptr)
        return false;
    shell.world->describeFrame(*scene);
    scene->showFps = shell.showFps;
    scene->framesPerSecond = shell.framesPerSecond;
    const bool changed = drawScreen(*scene, *shell.frameBuffer);
    frameToShow = frameToShow || changed;
    return changed;
}

void MainLoop::takePlayerInput()
{
    PlayerInput& input = shell.input;
    lastInput = input.held();
    if (GameContext* world = shell.world) {
        if (takeCommand(*world, { input.events, lastInput }).quit)
            postQuitMessage(shell.quit, 0);
    }
    input.events.clear();
}

MainLoop::Pass MainLoop::runPass(bool waitWhileStill)
{
    if (shell.commands.passStarting != nullptr)
        shell.commands.passStarting(shell.commands.program);
    processPendingEvents();
    // The gamepad is read only while the world may move: what was pressed
    // while minimised waits in it until the window comes back.
    if (gamepad != nullptr && !shell.quit.posted && !shell.paused)
        applyGamepad(shell, gamepad->poll());
    // Before the clock moves on, as what the player did happened before now.
    takePlayerInput();
    if (shell.quit.posted)
        return Pass::Quit;

    const uint32_t now = clock.now();
    passTime = now;
    if (shell.recorder != nullptr)
        shell.recorder->pass(now);
    if (soundClock != nullptr) {
        soundClock->advance(now - soundClockTime);
        soundClockTime = now;
    }
    if (shell.paused) {
        // Nothing to draw until the window comes back: sleep instead of spinning.
        if (waitWhileStill)
            waitForEvents();
        return Pass::Paused;
    }
    uint32_t dt = now - last; // unsigned: the wrap of the counter is harmless
    if (dt > kLongestFrame)
        dt = kLongestFrame;
    lastDt = dt;

    bool changed = false;
    if (GameContext* world = shell.world) {
        // The player moves as held, then the world's clock and rules.
        world->tick(dt);
        // The world moves on for the frame, then the frame is drawn from it.
        if (FrameBuffer* frame = shell.frameBuffer) {
            world->advanceFrame(frame->scale());
            changed = drawFrame();
        }
    }
    // Shown again only when there is something new to show, or a new way to
    // show it (Smooth Blit, the picture's shape; a new size paints anyway).
    const Shown showing { shell.frameBuffer, shell.clientWidth, shell.clientHeight, shell.picture };
    if (frameToShow || showing != shown) {
        shell.window->paintNow();
        frameToShow = false;
        shown = showing;
    }
    restingPasses = !changed && shell.world != nullptr && !shell.world->running() ? restingPasses + 1 : 0;

    last = now;
    ++frames;
    ++framesRun;
    if (rested) {
        // The frames of a rest are none a second: counted afresh from here.
        rested = false;
        fpsStart = now;
        frames = 0;
    }
    if (now - fpsStart > kFpsSpan) {
        shell.framesPerSecond = frames;
        fpsStart = now;
        frames = 0;
    }
    // A script's virtual clock never waits on the real one.
    lastSleep = 0;
    if (paceToScreen && !clock.virtualTime) {
        // The window may have moved to another screen, or the screen changed its mode.
        const uint32_t rate = shell.window->screenRefreshRate();
        if (rate != pacer.framesPerSecond) {
            pacer.framesPerSecond = rate;
            pacer.start(paceClock.now(paceClock.context));
        }
    }
    if (restingPasses > 0 && waitWhileStill && !clock.virtualTime) {
        // Nothing moves until the player does: sleep until input comes (the
        // gamepad is looked at now and then, as it sends no events).
        if (gamepad != nullptr)
            waitForEvents(kGamepadLookMillis);
        else
            waitForEvents();
        rested = true;
        pacer.start(paceClock.now(paceClock.context));
        return Pass::Frame;
    }
    if (pacer.framesPerSecond > 0 && !clock.virtualTime)
        lastSleep = pacer.sleepAfterFrame(paceClock.now(paceClock.context));
    if (lastSleep > 0)
        paceClock.sleep(paceClock.context, lastSleep);
    else
        yieldTimeSlice();
    return Pass::Frame;
}

void MainLoop::runUntilQuit()
{
    while (runPass(true) != Pass::Quit) {
    }
}

} // namespace qm
