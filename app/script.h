#pragma once
// Scripts drive the program for tests and automation: each line becomes real
// events for the real window, and the main loop runs on a virtual clock that
// moves only as the script says, so the same script gives the same frames.
//
//   frame [DT]                 one pass of the main loop, DT ms later (16)
//   wait MS [DT]               passes of DT ms (16) until MS ms have passed
//   key down|up KEY [alt] [ctrl] [repeat]
//                              KEY: left|right|up|down|escape|w|a|s|d|f5|f9|f11|f12|enter;
//                              held with Alt or Ctrl, or the system's auto-repeat
//   mouse move X Y             client-area pixels
//   mouse down|up left|right
//   menu ID                    the menu command with that id
//   resize W H                 client-area size
//   minimize, restore
//   focus lost                 another window takes the keyboard
//   screenshot FILE            the current frame as a GIF
//   quit
//   save FILE                  the game as it stands, as a saved game
//   load FILE                  a saved game in place of the running one (a
//                              relative FILE not in the current folder is
//                              looked for beside the script); a file that is
//                              no good is one line on standard error, and
//                              the running game goes on
//
// '#' starts a comment. A FILE in double quotes may hold spaces and '#'
// (a backslash before '"' or a backslash stands for that character). After
// the last line the program quits.
//
// A recording (--record) is a script that starts with kRecordingMark.

#include "platform/window_message.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

struct Program;

struct ScriptCommand {
    enum Kind : uint8_t {
        Frame, Wait, Key, MouseMove, MouseButton, Menu, Resize, Minimize, Restore, Screenshot, Quit,
        FocusLost,
        Save, Load,
    };
    Kind kind = Frame;
    int32_t line = 0;
    int64_t first = 0;   // DT; MS; X; menu id; W
    int64_t second = 0;  // DT of wait; Y; H
    bool down = false;   // key and mouse button
    bool left = false;   // mouse button
    bool alt = false;    // key: Alt, Ctrl held, an auto-repeated press
    bool control = false;
    bool repeated = false;
    KeyCode key = KeyCode::Other;
    std::string file;    // screenshot, save, load
    std::string besideScript; // load: where `file` is beside the script, tried when it is not found
};

struct ScriptError {
    int32_t line = 0;    // 0: not tied to a line
    std::string reason;
};

// The first words of a recording's first line.
inline constexpr std::string_view kRecordingMark = "# quellmar recording";

// `text` as one word of a script: as it is, or in double quotes when it
// holds a space, '#' or starts with '"'. Empty when no line can hold it (a
// control byte, or no text at all).
std::string scriptWord(std::string_view text);

// The script's name of a key ("f12"); null for a key it has no name for.
const char* scriptKeyName(KeyCode key);

// A recording that does not end with a newline was cut off in the middle of
// its last line (its writer was killed): that line goes from `text`, and its
// number is returned. 0 when `text` is no recording or ends whole.
int32_t dropCutOffLine(std::string& text);

// The whole text of a script file, or of standard input for "-".
bool readScriptText(const std::string& path, std::string& text, ScriptError& error);

// Checks and parses every line before anything runs.
bool parseScript(std::string_view text, std::vector<ScriptCommand>& commands, ScriptError& error);

// A relative FILE of `load` that is not found from the current folder is
// looked for beside the script of `scriptPath` too: a recording names the
// games it loads by their names alone, and they travel with it.
void findLoadsBesideScript(std::vector<ScriptCommand>& commands, const std::string& scriptPath);

// Runs the commands on a started program with a virtual clock. Stops early
// when the program is asked to quit. With `frameDigests`, appends the digest
// of every frame drawn. In real time, each pass first waits until its DT
// has passed on the system's clock since the one before (a recording played
// at the pace it was made). False with `error` set when a command fails.
bool runScript(Program& program, const std::vector<ScriptCommand>& commands, ScriptError& error,
               std::vector<uint64_t>* frameDigests = nullptr, bool realTime = false);

} // namespace qm
