#pragma once
// A live run written down as a script as it happens (--record): every pass
// of the main loop as `frame DT` with the milliseconds its clock moved, and
// between them what the window handled, in the order it was handled, so that
// the script replays the very same world steps. Each line goes out whole the
// moment it is known: a recording whose program was killed plays up to its
// last line. A disk that fills up ends the recording with one line on
// standard error; the run goes on.

#include "core/outcome.h"
#include "platform/line_file.h"
#include "platform/window_message.h"

#include <cstdint>
#include <string>

namespace qm {

struct PlayerInput;
struct Shell;

class Recorder {
public:
    // Creates the file and writes the line that names the program; a file
    // that cannot be made says why.
    Outcome create(const std::string& path);
    // From here on the run is recorded: first the state a script starts in
    // made into the window's state now (its render size, the picture, the
    // toggles, the client size), `passTime` being the main loop's clock at
    // its last pass.
    void begin(const Shell& shell, uint32_t passTime);
    bool recording() const { return started && file.isOpen(); }
    // Created (and not stopped by a full disk), begun or not.
    bool isOpen() const { return file.isOpen(); }
    const std::string& path() const { return file.path(); }

    // A message the window handler takes, before it acts on it, with what
    // is held before it.
    void message(const WindowMessage& message, const PlayerInput& held);
    // A pass of the main loop whose clock reads `now`.
    void pass(uint32_t now);
    // F12 saved the frame at `path`.
    void screenshot(const std::string& path);
    // A comment line, for whoever reads the script.
    void comment(const std::string& text);
    // A direction of the gamepad went down or up, with what is held before.
    void padDirection(KeyCode key, bool down, const PlayerInput& held);
    // A key the gamepad stands for was pressed and let go (Esc, F11).
    void keyPress(KeyCode key);
    // Where the next game saved beside the recording goes: NAME-N.qmsave
    // next to NAME.qs.
    std::string nextSavePath();
    // The game was loaded, and saved as it then stood to `savePath` (one
    // of nextSavePath's): the replay loads it here.
    void loaded(const std::string& savePath);
    // The run ends: `quit`, and the file is closed. Safe to repeat.
    void finish();

private:
    void line(const std::string& text);
    void key(KeyCode key, bool down, const char* flags = "");

    LineFile file;
    bool started = false;
    uint32_t last = 0; // the clock at the last pass
    bool minimized = false;
    uint32_t width = 0; // the client size the script has
    uint32_t height = 0;
    uint32_t savesWritten = 0;
};

} // namespace qm
