#include "app/program.h"

#include "app/desktop_commands.h"
#include "app/game_files.h"
#include "app/menu.h"
#include "app/render_sizes.h"
#include "app/save_game.h"
#include "app/settings.h"
#include "data/data_set.h"
#include "data/missing_data.h"
#include "data/printable_text.h"
#include "platform/event_loop.h"
#include "platform/files.h"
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
void reportMissingData(const BoxPolicy& boxes, const DataSet& data)
{
    const MissingData missing = findMissingData(data.folder, data.archiveRead);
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

Outcome Program::start(const std::string& dataFolder, bool virtualClock, const ViewOptions& view)
{
    shell.quit = {};
    // The sound device first: when there is none, letting go of SDL's
    // audio waits for SDL's device watcher to wake, a tenth of a second
    // after it started; started now, that passes while the window opens and
    // the data loads.
    sound.openAhead(virtualClock);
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
    OutcomeOf<DataSet> opened = openDataSet(dataFolder);
    if (!opened)
        return Outcome::failure(std::move(opened.reason));
    if (Outcome started = startWorld(std::make_unique<DataSet>(std::move(*opened)), size.width, size.height); !started)
        return started;
    // As the menu command does it: a larger size enlarges the window, and
    // its item carries the check mark; so does the picture's shape.
    setRenderSize(shell, size);
    setScaleMode(shell, view.scale);
    shell.commands.openDataFolder = [](void* self, const std::string& folder) {
        static_cast<Program*>(self)->openDataFolder(folder);
    };
    shell.commands.remember = [](void* self) { static_cast<Program*>(self)->remember(); };
    shell.commands.browseArchive = [](void* self) { static_cast<Program*>(self)->browseArchive(); };
    shell.commands.record = [](void* self, const std::string& path) { static_cast<Program*>(self)->record(path); };
    shell.commands.stopRecording = [](void* self) { static_cast<Program*>(self)->stopRecording(); };
    shell.commands.gameFile = [](void* self, Shell::GameFile action) { runGameFileCommand(*static_cast<Program*>(self), action); };
    shell.commands.passStarting = [](void* self) { static_cast<Program*>(self)->beginDueRecording(); };
    shell.commands.program = this;

    loop.pacer.framesPerSecond = view.framesPerSecond;
    loop.start();
    return Outcome::success();
}

Outcome Program::startWorld(std::unique_ptr<DataSet> set, uint32_t width, uint32_t height)
{
    // The sound cache is read while the frame is made and the art decoded.
    SoundCacheReadAhead soundCache(*set);
    auto frame = std::make_unique<FrameBuffer>();
    if (!frame->resize(width, height))
        return Outcome::failure("cannot make the " + std::to_string(width) + " x " + std::to_string(height)
                                + " frame: not enough memory");
    frame->setDrawThreads(drawThreads);
    // The world's art keeps its pixels, and only drawing writes the frame.
    frame->keepsUnchangedFrames = true;
    frame->setMainPalette(set->palettes.main.data());

    // Missing data does not stop the start: what it would have shown stays
    // dark, and the user is told why before the art is loaded.
    reportMissingData(shell.boxes, *set);
    // A new world's random numbers start from 1, so a script gives the same
    // frames however many runs came before it in this process.
    auto next = std::make_unique<GameContext>(*set);
    next->setIlluminate(shell.illuminate);
    next->soundSink = &sound;
    if (Outcome started = next->startUp(); !started)
        return started;

    // The new world stands: the running one gives way to it. An open
    // browser shows the new data.
    const bool browsing = browser && browser->isOpen();
    stopWorld();
    shell.framesPerSecond = 0; // counted afresh for the new world
    data = std::move(set);
    world = std::move(next);
    frameBuffer = std::move(frame);
    // The sound effects come after the art and before the dungeon; the
    // first start converts them and may show the cache warning.
    sound.load(*data, [this](const char* caption, const char* text) { showWarningBox(shell.boxes, caption, text); },
               &soundCache);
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
    shell.data = data.get();
    if (browsing)
        browseArchive();
    return Outcome::success();
}

void Program::stopWorld()
{
    shell.frameBuffer = nullptr;
    shell.world = nullptr;
    shell.data = nullptr;
    browser.reset(); // before the sound it plays through and the data it shows
    sound.close();
    // What the player did in this world goes with it.
    shell.input.events.clear();
    world.reset();
    frameBuffer.reset();
    data.reset();
}

int32_t Program::finish()
{
    recorder.finish();
    shell.recorder = nullptr;
    stopWorld();
    gamepad.close();
    loop.gamepad = nullptr;
    return shell.quit.exitCode;
}

bool Program::openDataFolder(const std::string& folder)
{
    if (!frameBuffer)
        return false;
    OutcomeOf<DataSet> opened = openDataSet(folder);
    Outcome started = opened ? startWorld(std::make_unique<DataSet>(std::move(*opened)), frameBuffer->width(),
                                          frameBuffer->height())
                             : Outcome::failure(std::move(opened.reason));
    if (!started) {
        std::fprintf(stderr, "quellmar: Open Data Folder: %s; keeping %s\n", started.reason.c_str(),
                     printablePath(dataFolderOf(shell)).c_str());
        return false;
    }
    loop.start();
    remember();
    // A recording replays on the one data folder it is played with.
    if (recorder.isOpen()) {
        recorder.comment("the data folder " + absolutePath(folder)
                         + " was opened here, which starts afresh: a recording plays on the one folder it is played with, so it ends here");
        std::fprintf(stderr, "quellmar: the recording '%s' ended: a data folder was opened\n",
                     printablePath(recorder.path()).c_str());
        stopRecording();
    }
    return true;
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

void Program::browseArchive()
{
    if (!data)
        return;
    if (!browser) {
        browser = std::make_unique<ArchiveBrowser>(*data, &sound, shell.boxes);
        browser->exportFolder = shell.exportFolder.empty() ? data->folder : shell.exportFolder;
        browser->exportFolderChosen = [this](const std::string& folder) {
            shell.exportFolder = folder;
            remember();
        };
        if (shell.chooseFolder != nullptr)
            browser->chooseFolder = [this](const std::string& start, std::string& chosen) {
                return shell.chooseFolder("Export To", start, chosen);
            };
    }
    browser->show();
}

void Program::startRecording()
{
    recorder.begin(shell, loop.passTime);
    shell.recorder = &recorder;
    window.setMenuCheck(CommandRecord, recorder.recording());
}

bool Program::record(const std::string& path)
{
    stopRecording();
    if (const Outcome created = recorder.create(path); !created) {
        const std::string reason = "cannot write the recording to '" + printablePath(path) + "': " + created.reason;
        std::fprintf(stderr, "quellmar: %s\n", reason.c_str());
        window.showNote(reason, kNoteMilliseconds);
        window.setMenuCheck(CommandRecord, false);
        return false;
    }
    // Begun between two passes, with what the window handled since the
    // last one not yet in the world: at the next pass everything before it
    // is, and the game saved then is what the replay starts from.
    recordingDue = true;
    shell.recorder = &recorder;
    window.setMenuCheck(CommandRecord, true);
    window.showNote("recording to " + printablePath(absolutePath(path)), kNoteMilliseconds);
    return true;
}

void Program::beginDueRecording()
{
    if (!recordingDue)
        return;
    recordingDue = false;
    if (!recorder.isOpen())
        return;
    // What the window handled before (during the file dialog, too) goes
    // into the world and into the save; the frame then shows it, so that a
    // click that follows meets the same frame live and in the replay.
    loop.takePlayerInput();
    loop.drawFrame();
    const std::string save = recorder.nextSavePath();
    const Outcome saved = saveGameFile(*this, save);
    startRecording();
    if (saved) {
        recorder.loaded(save);
        return;
    }
    recorder.comment("the game could not be saved beside the recording (" + saved.reason
                     + "): played, it starts from a fresh world, which this one had left");
    std::fprintf(stderr, "quellmar: the recording '%s' starts from a fresh world: %s\n",
                 printablePath(recorder.path()).c_str(), saved.reason.c_str());
}

void Program::stopRecording()
{
    recordingDue = false;
    recorder.finish();
    shell.recorder = nullptr;
    window.setMenuCheck(CommandRecord, false);
}

void Program::recordLoadedGame()
{
    if (!recorder.recording())
        return;
    const std::string save = recorder.nextSavePath();
    if (const Outcome saved = saveGameFile(*this, save); !saved) {
        recorder.comment("a game was loaded here that the replay cannot load: " + saved.reason);
        std::fprintf(stderr, "quellmar: the recording '%s' cannot replay the game loaded: %s\n",
                     printablePath(recorder.path()).c_str(), saved.reason.c_str());
        return;
    }
    recorder.loaded(save);
}

bool Program::useGamepad()
{
    if (!gamepad.open())
        return false;
    loop.gamepad = &gamepad;
    return true;
}

} // namespace qm
