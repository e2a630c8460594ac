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

struct Shell;

class Recorder {
public:
    // Creates the file and writes the line that names the program; a file
    // that cannot be made says why.
    Outcome create(const std::string& path);
    // From here on the run is recorded: first the state a script starts in
    // made into the window's state now (its render size, the picture, the
    // toggles, the client size), `now` being the main loop's last time.
    void begin(const Shell& shell, uint32_t now);
    bool recording() const { return started && file.isOpen(); }

    // A message the window handler takes, before it acts on it.
    void message(const WindowMessage& message);
    // A pass of the main loop whose clock reads `now`.
    void pass(uint32_t now);
    // F12 saved the frame at `path`.
    void screenshot(const std::string& path);
    // A comment line, for whoever reads the script.
    void comment(const std::string& text);
    // A key the gamepad stands for went down or up.
    void key(KeyCode key, bool down);
    // The run ends: `quit`, and the file is closed. Safe to repeat.
    void finish();

private:
    void line(const std::string& text);

    LineFile file;
    bool started = false;
    uint32_t last = 0; // the clock at the last pass
    bool minimized = false;
    uint32_t width = 0; // the client size the script has
    uint32_t height = 0;
};

} // namespace qm
