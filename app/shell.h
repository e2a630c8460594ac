#pragma once
// The message handler: turns the window's messages into the player's input
// for the world (held keys and buttons, and events queued for the next pass)
// and into what is the window's own (the frame buffer's size, how the frame
// is shown, full screen, menu commands, capture, the cursor, the pause while
// minimised).

#include "app/frame_present.h"
#include "app/player_input.h"
#include "platform/event_loop.h"
#include "platform/message_box.h"
#include "platform/window_message.h"

#include <cstdint>
#include <string>

namespace qm {

struct DataSet;
struct FrameBuffer;
struct GameContext;
struct RenderSize;
class MainWindow;
class Recorder;

enum class GameFileCommand : uint8_t { SaveAs, LoadFrom, QuickSave, QuickLoad };

// What the menu asks of the program that owns the shell, called with
// `program`: each is null until the program has started.
struct ProgramCommands {
    void* program = nullptr;
    // Starts afresh on a chosen data folder.
    void (*openDataFolder)(void* program, const std::string& folder) = nullptr;
    // Remembers changed choices in the settings.
    void (*remember)(void* program) = nullptr;
    // File -> Browse Archive: the browser on the data in use.
    void (*browseArchive)(void* program) = nullptr;
    // File -> Record... (once a file is chosen) and Stop Recording.
    void (*record)(void* program, const std::string& path) = nullptr;
    void (*stopRecording)(void* program) = nullptr;
    // File -> Save Game..., Load Game..., F5 and F9.
    void (*gameFile)(void* program, GameFileCommand action) = nullptr;
    // At the top of every pass, before the window's messages: a recording
    // asked for from the menu starts there.
    void (*passStarting)(void* program) = nullptr;
};

struct Shell {
    uint32_t clientWidth = 640;
    uint32_t clientHeight = 400;
    PictureSettings picture; // how the frame is shown in the client area
    bool showFps = true;
    uint32_t framesPerSecond = 0; // shown with showFps, counted by the main loop
    bool illuminate = true;
    bool paused = false;     // minimised
    // What is held, and what the world is to take at the next pass.
    PlayerInput input;
    bool cursorHidden = false;
    // A person's window keeps its frame and menu bar on the screen; a
    // script's or a headless run's gets exactly the size asked, whatever the
    // screen, so that its frames never depend on the machine.
    bool keepOnScreen = false;
    MainWindow* window = nullptr;
    // Posted by Exit, the window's closing, a click on the quit button or a
    // terminal signal: the main loop ends at its next pass.
    QuitMessage quit;
    // Whether the program's boxes wait for an answer; none does once the
    // quit is posted.
    BoxPolicy boxes { .quit = &quit };
    // Lent by the program only while the main loop runs; null otherwise.
    FrameBuffer* frameBuffer = nullptr;
    GameContext* world = nullptr;
    // The data the world came from (the dumps read it), lent likewise.
    const DataSet* data = nullptr;
    // The File menu's folder commands. chooseFolder asks for a folder (the
    // system's dialog when null; tests put their own here); the program
    // (commands) starts afresh on a chosen data folder, and remembers
    // changed choices.
    bool (*chooseFolder)(const char* caption, const std::string& start, std::string& chosen) = nullptr;
    // A question with two buttons, true for `yes` (the program's question
    // box when null; tests answer it here).
    bool (*ask)(const char* caption, const char* text, const char* yes, const char* no) = nullptr;
    // A dump that could not write asks whether to choose another output
    // folder (the system's box when null; tests put their own here).
    bool (*offerAnotherFolder)(const char* caption, const char* text) = nullptr;
    // Where the dumps and shots go (--output, Choose Output Folder); empty:
    // below the data folder, and the shots in the current folder.
    std::string outputFolder;
    // Where the archive browser's export dialog starts (the last folder
    // chosen there); empty: the data folder.
    std::string exportFolder;
    // File -> Record...: asks for the file (the system's save dialog when
    // null; tests answer here), then the program records to it until Stop
    // Recording, another Record... or the end of the run.
    bool (*chooseRecordFile)(const std::string& start, std::string& chosen) = nullptr;
    // File -> Save Game... and Load Game..., F5 and F9: the program saves or
    // loads its game (commands.gameFile). chooseSaveFile asks for the file
    // (the system's dialog when null; tests put their own here).
    using GameFile = GameFileCommand;
    bool (*chooseSaveFile)(const char* caption, const std::string& folder, bool forSaving, std::string& chosen) = nullptr;
    ProgramCommands commands;
    // While the run is recorded, what the handler takes is written down
    // here (the program's recorder); null otherwise.
    Recorder* recorder = nullptr;

    // Not copied: its box policy points at its own quit message.
    Shell() = default;
    Shell(const Shell&) = delete;
    Shell& operator=(const Shell&) = delete;
};

// The folder of the data in use, ending in a separator ("./" before any).
std::string dataFolderOf(const Shell& shell);

// `context` is the Shell. Returns 0 when the message was handled.
int32_t handleWindowMessage(void* context, const WindowMessage& message);

// Client area of width x height, the window centred on the desktop (leaving
// full screen first); with keepOnScreen, on a smaller screen the window grows
// only as far as its frame and menu bar stay inside the screen's usable area.
void resizeClientArea(Shell& shell, uint32_t width, uint32_t height);

// A "Render at" command: the frame and the world's view at that size, a
// smaller window enlarged to it (as far as the screen allows; never in full
// screen), its check mark alone among the sizes.
void setRenderSize(Shell& shell, const RenderSize& size);

// Every held key and button counts as let go (the window lost the keyboard
// or was minimised, so their releases would arrive elsewhere).
void releaseEverythingHeld(Shell& shell);

// F11 and Alt+Enter: full screen on or off.
void toggleFullScreen(Shell& shell);

// The picture's shape in the window (View menu, --scale), its check mark
// alone among the three.
void setScaleMode(Shell& shell, ScaleMode mode);

// Where the frame is shown in the client area; empty without a frame.
PictureRect framePicture(const Shell& shell);

// A client-area position in render pixels, mapped through the rectangle the
// frame is drawn into and clamped to its edges. False when the client area
// has no width or height.
bool scaleMousePosition(const Shell& shell, int32_t x, int32_t y, int32_t& renderX, int32_t& renderY);

} // namespace qm
