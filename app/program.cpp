#include "app/program.h"

#include "app/menu.h"
#include "app/render_sizes.h"
#include "app/settings.h"
#include "data/archive.h"
#include "data/missing_data.h"
#include "platform/event_loop.h"
#include "platform/message_box.h"
#include "platform/presentation.h"
#include "render/frame_buffer.h"
#include "world/game_context.h"

#include <cstdio>
#include <string>

namespace qm {

namespace {

// Before the cache warning: with no archive everything is dark, without a
// loose file what it holds is blank, and the user should know why.
// Unattended runs get one line on standard error.
void reportMissingData(const BoxPolicy& boxes, const Outcome& archive)
{
    const MissingData missing = findMissingData(dataFolder, archive);
    if (!missing.any())
        return;
    if (unattended(boxes))
        std::fprintf(stderr, "quellmar: %s\n", missingDataLine(missing).c_str());
    else
        showWarningBox(boxes, "Warning", missingDataBoxText(missing).c_str());
}

} // namespace

Program::Program() = default;

Program::~Program() { finish(); }

Outcome Program::start(bool virtualClock, const ViewOptions& view)
{
    shell.quit = {};
    const std::span<const MenuEntry> menu = mainMenu();
    if (!window.create("Quellmar", menu.data(), menu.size(), handleWindowMessage, &shell))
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
    window.setMenuCheck(CommandFastBlit, true);

    loop.clock.virtualTime = virtualClock;
    if (virtualClock)
        loop.soundClock = &sound.clock;
    drawThreads = view.drawThreads;
    const RenderSize& size = renderSizeOfScale(view.renderScale);
    shell.picture.scale = view.scale;
    if (Outcome started = startWorld(size.width, size.height); !started)
        return started;
    // As the menu command does it: a larger size enlarges the window, and
    // its item carries the check mark; so does the picture's shape.
    setRenderSize(shell, size);
    setScaleMode(shell, view.scale);
    shell.openDataFolder = [](void* self, const std::string& folder) {
        static_cast<Program*>(self)->openDataFolder(folder);
    };
    shell.remember = [](void* self) { static_cast<Program*>(self)->remember(); };
    shell.program = this;

    loop.pacer.framesPerSecond = view.framesPerSecond;
    loop.start();
    return Outcome::success();
}

Outcome Program::startWorld(uint32_t width, uint32_t height)
{
    frameBuffer = std::make_unique<FrameBuffer>();
    if (!frameBuffer->resize(width, height)) {
        frameBuffer.reset();
        return Outcome::failure("cannot make the " + std::to_string(width) + " x " + std::to_string(height)
                                + " frame: not enough memory");
    }
    frameBuffer->setDrawThreads(drawThreads);

    // A new world's random numbers start from 1, so a script gives the same
    // frames however many runs came before it in this process.
    world = std::make_unique<GameContext>();
    world->setShowFps(shell.showFps);
    world->setIlluminate(shell.illuminate);
    world->soundSink = &sound;
    const BoxPolicy& boxes = shell.boxes;
    const StartUpReports reports { .missingData = [&boxes](const Outcome& archive) { reportMissingData(boxes, archive); } };
    if (Outcome started = world->startUp(reports); !started) {
        stopWorld();
        return started;
    }
    // The sound effects come after the art and before the dungeon; the
    // first start converts them and may show the cache warning.
    sound.load([&boxes](const char* caption, const char* text) { showWarningBox(boxes, caption, text); });
    world->buildDungeon();
    // Last: the device starts refilling from the mixer at once. Without
    // one the world is silent (or only recorded), not stopped: one line
    // says why, once.
    if (const Outcome opened = sound.open(loop.clock.virtualTime); !opened && !toldNoSound) {
        toldNoSound = true;
        std::fprintf(stderr, "quellmar: %s\n", opened.reason.c_str());
    }

    shell.frameBuffer = frameBuffer.get();
    shell.world = world.get();
    return Outcome::success();
}

void Program::stopWorld()
{
    shell.frameBuffer = nullptr;
    shell.world = nullptr;
    sound.close();
    // What the player did in this world goes with it.
    shell.input.events.clear();
    if (world) {
        world->shutDown();
        world.reset();
    }
    frameBuffer.reset();
}

int32_t Program::finish()
{
    stopWorld();
    gamepad.close();
    loop.gamepad = nullptr;
    return shell.quit.exitCode;
}

void Program::openDataFolder(const std::string& folder)
{
    if (!frameBuffer)
        return;
    const uint32_t width = frameBuffer->width();
    const uint32_t height = frameBuffer->height();
    stopWorld();
    setDataFolder(folder);
    if (const Outcome started = startWorld(width, height); !started) {
        // Nothing to show without a frame: the run ends as File -> Exit does.
        std::fprintf(stderr, "quellmar: %s\n", started.reason.c_str());
        window.destroy();
        return;
    }
    loop.start();
    remember();
}

bool Program::remember() const
{
    if (settingsPath.empty())
        return false;
    const Settings remembered = settingsToRemember(settingsRead, settingsAtStart, captureSettings(*this));
    const Outcome saved = saveSettings(settingsPath, remembered);
    if (!saved)
        std::fprintf(stderr, "quellmar: %s\n", saved.reason.c_str());
    return saved.ok;
}

bool Program::useGamepad()
{
    if (!gamepad.open())
        return false;
    loop.gamepad = &gamepad;
    return true;
}

} // namespace qm
