#pragma once
// The running program: its window, the message handler's state, the frame
// buffer, the world and the main loop, started up and shut down in order.

#include "app/archive_browser.h"
#include "app/main_loop.h"
#include "app/options.h"
#include "app/recorder.h"
#include "app/settings.h"
#include "app/shell.h"
#include "core/outcome.h"
#include "platform/gamepad.h"
#include "platform/main_window.h"
#include "sound/sound_system.h"

#include <memory>
#include <string>

namespace qm {

struct DataSet;
struct FrameBuffer;
struct GameContext;

struct Program {
    Shell shell;
    MainWindow window;
    std::unique_ptr<FrameBuffer> frameBuffer;
    // The world's sounds are played here; it outlives the world. Its
    // recorder is set before start to record the sound, and a script
    // advances its clock.
    SoundSystem sound;
    bool toldNoSound = false; // the line about a missing device is said once
    // The data the world was made from; it outlives the world.
    std::unique_ptr<DataSet> data;
    std::unique_ptr<GameContext> world;
    // File -> Browse Archive's window on `data`, playing through `sound`;
    // made when first asked for, and gone with the data it shows.
    std::unique_ptr<ArchiveBrowser> browser;
    MainLoop loop { shell };
    Gamepad gamepad;
    // Where the settings are remembered; empty: nothing is (scripts,
    // headless runs, --no-settings). What the file held, and the state the
    // run started in: only what the window changes replaces what it held.
    std::string settingsPath;
    Settings settingsRead;
    Settings settingsAtStart;
    // Threads that draw each frame (0: one per core); from the view options.
    uint32_t drawThreads = 0;
    // The run written down as a script (--record): created before start,
    // recording from startRecording() until finish().
    Recorder recorder;
    // File -> Record... chose a file: the recording begins at the next pass.
    bool recordingDue = false;

    Program();
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Opens the window (640 x 400 client area, the menu with its check marks;
    // then full screen if asked), loads the data set of `dataFolder` (empty:
    // the current folder), creates the frame buffer at the view's render size
    // (a larger one enlarges the window as "Render at" does) with its drawing
    // threads, and the world, starts the world up and the clock. A failure
    // says why: the window cannot be made (it needs a QApplication) or the
    // frame cannot be had. The window, if made, goes with the program.
    Outcome start(const std::string& dataFolder, bool virtualClock, const ViewOptions& view = {});
    // Ends the run: the world shuts down, then the world and the frame buffer
    // go. Returns the exit code the quit message carried. Safe to repeat.
    int32_t finish();

    // Starts afresh on another data folder in the same window: the world,
    // its art, sounds and cache as at start-up, at the render size, blit and
    // picture shape of now. The new data and world are made beside the
    // running ones, which go only once the new world has started; when it
    // cannot start, one line says why and the running world goes on. Then
    // remembers it. False when the running world was kept.
    bool openDataFolder(const std::string& folder);
    // Writes the settings file (when there is one): what the window changed
    // as it is now, the rest as the file held it.
    bool remember() const;
    // Opens the archive browser on the data in use (brought to the front
    // when open already).
    void browseArchive();
    // The main loop reads the gamepad; false when SDL has no controllers.
    bool useGamepad();
    // The recorder's file, once created, records the run from here on, as
    // from a fresh world (--record, before the first pass).
    void startRecording();
    // File -> Record...: the run to `path` (a recording under way ends
    // first) from the top of the next pass, which first loads the game as
    // it then stands, saved beside the recording; a file that cannot be made
    // is said on standard error and in the title. Stop Recording ends it
    // with `quit`.
    bool record(const std::string& path);
    void stopRecording();
    // A game was loaded while recording: it is saved again as it now stands
    // beside the recording, which loads that file here.
    void recordLoadedGame();

private:
    // Makes a frame and a world from `set` and, once both stand, puts them
    // in place of the running ones. A failure leaves the running ones be.
    Outcome startWorld(std::unique_ptr<DataSet> set, uint32_t width, uint32_t height);
    void stopWorld();
    // At the top of a pass: the recording File -> Record... asked for.
    void beginDueRecording();
};

} // namespace qm
