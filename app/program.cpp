#include "app/program.h"

#include "app/menu.h"
#include "data/missing_data.h"
#include "numerics/random.h"
#include "platform/event_loop.h"
#include "platform/message_box.h"
#include "render/frame_buffer.h"
#include "world/game_context.h"

#include <cstdio>
#include <string>
#include <vector>

namespace qm {

namespace {

// Before the cache warning: with no archive everything is dark, and the user
// should know why. Unattended runs get one line on standard error.
void reportMissingData()
{
    const std::vector<std::string> missing = missingDataFiles(false);
    if (unattended())
        std::fprintf(stderr, "quellmar: %s\n", missingDataLine(missing).c_str());
    else
        showWarningBox("Warning", missingDataBoxText(missing).c_str());
}

} // namespace

Program::Program() = default;

Program::~Program() { finish(); }

Outcome Program::start(bool virtualClock, const ViewOptions& view)
{
    clearQuitMessage();
    const std::span<const MenuEntry> menu = mainMenu();
    if (!window.create("Quellmar", menu.data(), menu.size(), windowProcedure, &shell))
        return Outcome::failure("cannot create the window");
    shell.window = &window;
    resizeClientArea(shell, shell.clientWidth, shell.clientHeight);
    window.show();
    // After the window has its place: leaving full screen goes back there.
    if (view.fullScreen)
        window.setFullScreen(true);
    processPendingEvents();

    window.setMenuCheck(CommandShowFps, shell.showFps);
    window.setMenuCheck(CommandIlluminate, shell.illuminate);
    window.setMenuCheck(CommandRender640, true);
    window.setMenuCheck(CommandFastBlit, true);

    frameBuffer = std::make_unique<FrameBuffer>();
    if (!frameBuffer->resize(640, 400)) {
        frameBuffer.reset();
        return Outcome::failure("cannot make the 640 x 400 frame: not enough memory");
    }
    frameBuffer->scaleMode = view.scale;
    frameBuffer->setWindowSize(static_cast<int32_t>(shell.clientWidth), static_cast<int32_t>(shell.clientHeight));

    // Each run draws the same random numbers, so a script gives the same
    // frames however many runs came before it in this process.
    seedRandom(1);
    world = std::make_unique<GameContext>();
    world->setViewSize(640, 400);
    world->setShowFps(shell.showFps);
    world->setIlluminate(shell.illuminate);
    world->mixer.device = &audio;
    world->mixer.recorder = soundRecorder;
    // A recorded script mixes on its own clock, not the device's.
    world->mixer.simulatedDevice = virtualClock && soundRecorder != nullptr;
    if (Outcome started = world->startUp({ &reportMissingData, &showWarningBox }); !started) {
        finish();
        return started;
    }
    soundClock.start(world->mixer.simulatedDevice ? &world->mixer : nullptr);

    shell.frameBuffer = frameBuffer.get();
    shell.world = world.get();

    loop.clock.virtualTime = virtualClock;
    loop.pacer.framesPerSecond = view.framesPerSecond;
    loop.start();
    return Outcome::success();
}

int32_t Program::finish()
{
    shell.frameBuffer = nullptr;
    shell.world = nullptr;
    soundClock = SoundClock {};
    if (world) {
        world->shutDown();
        world.reset();
    }
    frameBuffer.reset();
    return quitExitCode();
}

} // namespace qm
