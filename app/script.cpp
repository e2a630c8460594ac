/*
 * Turns script text into checked commands and plays them against a running program. The text goes
 * from readScriptText, through dropCutOffLine for a recording that broke off, to parseScript,
 * which splits each line with wordsOf and checks it with parseLine. runScript then takes the
 * finished list in order, so a misspelt line is found without any of the script having run. Only
 * `frame` and `wait` move the virtual clock; the other commands act at the time it stands at.
 * scriptWord and scriptKeyName serve the writing side, the recorder, and must keep to the quoting
 * rules and key names the parser reads.
 */
#include "app/script.h"

#include "app/menu.h"
#include "app/program.h"
#include "app/save_game.h"
#include "data/printable_text.h"
#include "platform/clock.h"
#include "platform/event_loop.h"
#include "platform/files.h"
#include "render/frame_buffer.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

namespace qm {

namespace {

// Milliseconds per pass when a line gives no DT: `wait 40` runs passes of 16, 16 and 8.
constexpr int64_t kDefaultDt = 16;

// Searched by name when a script is parsed and by key when one is recorded, so a key and a name
// may stand in the table once only.
struct KeyName {
    KeyCode key;
    const char* name;
};
// A key missing here is refused by parseLine and silently left out of recordings, as Recorder::key
// writes nothing for a key without a name. Names match exactly, in lower case.
constexpr KeyName kKeyNames[] = {
    { KeyCode::Left, "left" }, { KeyCode::Right, "right" }, { KeyCode::Up, "up" },   { KeyCode::Down, "down" },
    { KeyCode::Escape, "escape" }, { KeyCode::W, "w" },     { KeyCode::A, "a" },     { KeyCode::S, "s" },
    { KeyCode::D, "d" },       { KeyCode::F11, "f11" },     { KeyCode::F12, "f12" }, { KeyCode::Enter, "enter" },
    // The quick slot's keys: a recording that saves and loads it replays so.
    { KeyCode::F5, "f5" },     { KeyCode::F9, "f9" },
};
constexpr int64_t kLargestSize = 16384; // client sizes beyond this are no window

// The carriage return counts as space so that a script with CR LF line ends reads the same;
// parseScript has already cut the lines at '\n'.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// The words of a line, up to the '#' that starts its comment. A word in
// double quotes may hold spaces and '#' (a file's name); inside it a
// backslash before '"' or another backslash stands for that one character,
// and any other backslash is itself.
bool wordsOf(std::string_view line, std::vector<std::string>& words, std::string& reason)
{
    // The caller hands in the same vector for line after line. Left empty with a true result, it
    // means a blank line or one that is all comment.
    words.clear();
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && isSpace(line[i]))
            ++i;
        // An unquoted word stops at '#' too, so `frame 16#slow` comes back here after "16" and the
        // rest is dropped.
        if (i == line.size() || line[i] == '#')
            return true;
        std::string word;
        // A quote opens a quoted word only as its first character; in `a"b` it is a plain
        // character, which scriptWord relies on.
        if (line[i] == '"') {
            bool closed = false;
            for (++i; i < line.size(); ++i) {
                // `"a\"b"` gives a"b and `"a\\b"` gives a\b, while `"a\b"` keeps its backslash as
                // it is.
                if (line[i] == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
                    word += line[++i];
                } else if (line[i] == '"') {
                    closed = true;
                    ++i;
                    break;
                } else {
                    word += line[i];
                }
            }
            if (!closed) {
                reason = "a quoted word must end with '\"'";
                return false;
            }
            // `"a"b` is refused rather than read as one word or two; a comment may follow the
            // closing quote directly.
            if (i < line.size() && !isSpace(line[i]) && line[i] != '#') {
                reason = "a quoted word must be followed by a space";
                return false;
            }
        } else {
            while (i < line.size() && !isSpace(line[i]) && line[i] != '#')
                word += line[i++];
        }
        // A pair of quotes with nothing between them arrives here as an empty word and counts as
        // an argument; a command that takes a FILE refuses it later.
        words.push_back(std::move(word));
    }
    return true;
}

// A word of the script in a message: quoted, with control bytes escaped so
// that a stray one cannot reach the terminal.
std::string quoted(std::string_view word)
{
    std::string text(1, '\'');
    text += printableName(word);
    text += '\'';
    return text;
}

// The whole word must be the number: the end check turns away "16ms", and from_chars takes neither
// a leading space nor a plus sign. `value` may have been overwritten even when the result is
// false, namely by a number outside low to high.
bool toInteger(std::string_view word, int64_t low, int64_t high, int64_t& value)
{
    const char* end = word.data() + word.size();
    const auto result = std::from_chars(word.data(), end, value);
    return result.ec == std::errc() && result.ptr == end && value >= low && value <= high;
}

// Needs at least one word. On false `reason` is set and `command` may be half filled, so the
// caller must drop it.
bool parseLine(const std::vector<std::string>& words, ScriptCommand& command, std::string& reason)
{
    const std::string_view name = words[0];
    const size_t count = words.size();
    // Reads words[index] unchecked, so `arguments` has to come first in each condition; the &&
    // then keeps a short line from being read past its end.
    auto number = [&](size_t index, const char* what, int64_t low, int64_t high, int64_t& value) {
        if (toInteger(words[index], low, high, value))
            return true;
        reason = std::string(what) + " must be a whole number from " + std::to_string(low) + " to "
            + std::to_string(high) + ", not " + quoted(words[index]);
        return false;
    };
    auto file = [&](size_t index, std::string& path) {
        path = words[index];
        if (!path.empty())
            return true;
        reason = "FILE cannot be empty";
        return false;
    };
    // `least` and `most` leave out the command's own name, hence count - 1.
    auto arguments = [&](size_t least, size_t most, const char* form) {
        if (count - 1 >= least && count - 1 <= most)
            return true;
        reason = std::string("expected '") + form + "'";
        return false;
    };

    if (name == "frame") {
        command.kind = ScriptCommand::Frame;
        command.first = kDefaultDt;
        // A DT of 0 is allowed: a pass with the clock standing still.
        return arguments(0, 1, "frame [DT]") && (count < 2 || number(1, "DT", 0, UINT32_MAX, command.first));
    }
    if (name == "wait") {
        command.kind = ScriptCommand::Wait;
        command.second = kDefaultDt;
        // DT starts at 1 because runScript takes DT off the remaining time at each pass, and with
        // 0 that loop would never end. An MS of 0 runs no pass at all.
        return arguments(1, 2, "wait MS [DT]") && number(1, "MS", 0, UINT32_MAX, command.first)
            && (count < 3 || number(2, "DT", 1, UINT32_MAX, command.second));
    }
    if (name == "key") {
        command.kind = ScriptCommand::Key;
        if (!arguments(2, 5, "key down|up KEY [alt] [ctrl] [repeat]"))
            return false;
        if (words[1] != "down" && words[1] != "up") {
            reason = "expected 'down' or 'up', not " + quoted(words[1]);
            return false;
        }
        command.down = words[1] == "down";
        const std::string_view key = words[2];
        // Stands for "not found" after the search, so KeyCode::Other itself can have no entry in
        // the table.
        command.key = KeyCode::Other;
        for (const KeyName& known : kKeyNames)
            if (key == known.name)
                command.key = known.key;
        if (command.key == KeyCode::Other) {
            reason = "unknown key " + quoted(key);
            return false;
        }
        for (size_t i = 3; i < count; ++i) {
            // Any word that is neither alt nor ctrl binds to `repeated`, so the spelling is
            // checked below before the flag is set. A second `alt` finds its flag already true and
            // is refused.
            bool& flag = words[i] == "alt" ? command.alt : words[i] == "ctrl" ? command.control : command.repeated;
            if ((words[i] != "alt" && words[i] != "ctrl" && words[i] != "repeat") || flag) {
                reason = "expected 'alt', 'ctrl' or 'repeat' once each, not " + quoted(words[i]);
                return false;
            }
            flag = true;
        }
        return true;
    }
    if (name == "mouse") {
        if (count >= 2 && words[1] == "move") {
            command.kind = ScriptCommand::MouseMove;
            // Negative coordinates are accepted, down to the same limit as positive ones.
            return arguments(3, 3, "mouse move X Y") && number(2, "X", -kLargestSize, kLargestSize, command.first)
                && number(3, "Y", -kLargestSize, kLargestSize, command.second);
        }
        command.kind = ScriptCommand::MouseButton;
        // The quotes inside this form pair with those `arguments` puts around it, so the message
        // names two separately quoted forms.
        if (!arguments(2, 2, "mouse move X Y' or 'mouse down|up left|right"))
            return false;
        if ((words[1] != "down" && words[1] != "up") || (words[2] != "left" && words[2] != "right")) {
            reason = "expected 'mouse move X Y' or 'mouse down|up left|right'";
            return false;
        }
        command.down = words[1] == "down";
        command.left = words[2] == "left";
        return true;
    }
    if (name == "menu") {
        command.kind = ScriptCommand::Menu;
        if (!arguments(1, 1, "menu ID") || !number(1, "ID", 0, INT32_MAX, command.first))
            return false;
        // Checked while parsing, so an id the menu lacks is reported with its line number before
        // any command runs. Only entries of kind Item count.
        for (const MenuEntry& entry : mainMenu())
            if (entry.kind == MenuEntry::Item && entry.id == command.first)
                return true;
        reason = "no menu command has the id " + std::to_string(command.first);
        return false;
    }
    if (name == "resize") {
        command.kind = ScriptCommand::Resize;
        return arguments(2, 2, "resize W H") && number(1, "W", 0, kLargestSize, command.first)
            && number(2, "H", 0, kLargestSize, command.second);
    }
    if (name == "minimize" || name == "restore" || name == "quit") {
        command.kind = name == "minimize" ? ScriptCommand::Minimize
                     : name == "restore"  ? ScriptCommand::Restore
                                          : ScriptCommand::Quit;
        return arguments(0, 0, std::string(name).c_str());
    }
    if (name == "focus") {
        command.kind = ScriptCommand::FocusLost;
        // Tested by hand instead of with `arguments`, so that a wrong count and a wrong word give
        // the same message.
        if (count != 2 || words[1] != "lost") {
            reason = "expected 'focus lost'";
            return false;
        }
        return true;
    }
    if (name == "screenshot") {
        command.kind = ScriptCommand::Screenshot;
        return arguments(1, 1, "screenshot FILE") && file(1, command.file);
    }
    if (name == "save" || name == "load") {
        command.kind = name == "save" ? ScriptCommand::Save : ScriptCommand::Load;
        return arguments(1, 1, name == "save" ? "save FILE" : "load FILE") && file(1, command.file);
    }
    reason = "unknown command " + quoted(name);
    return false;
}

// A null `frameDigests` means that the caller wants none; no digest is worked out then.
void recordFrame(const Program& program, std::vector<uint64_t>* frameDigests)
{
    if (frameDigests != nullptr && program.frameBuffer)
        frameDigests->push_back(frameDigest(*program.frameBuffer));
}

// False once the pass reports Quit. Only a pass that reports Frame adds a digest, so the list can
// be shorter than the number of passes.
bool runFrame(Program& program, uint32_t dt, std::vector<uint64_t>* frameDigests)
{
    // The pass hands the world what the script's lines did since the last
    // one, then the sound blocks due by the new time go out, before the
    // world moves on.
    program.loop.clock.virtualNow += dt;
    const MainLoop::Pass pass = program.loop.runPass(false);
    if (pass == MainLoop::Pass::Frame)
        recordFrame(program, frameDigests);
    return pass != MainLoop::Pass::Quit;
}

} // namespace

// The reverse of wordsOf: the word returned reads back as `text`. An empty result means that a
// script cannot hold it, and callers must test for that. `my game.gif` comes back in quotes, `a"b`
// unchanged.
std::string scriptWord(std::string_view text)
{
    if (text.empty())
        return {};
    bool plain = text.front() != '"';
    for (const char c : text) {
        // Where char is signed, bytes from 0x80 up would be negative and fail the test below; the
        // cast lets UTF-8 names through.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < ' ' || byte == 0x7f)
            return {}; // no line can hold it
        if (c == ' ' || c == '#')
            plain = false;
    }
    if (plain)
        return std::string(text);
    std::string word(1, '"');
    for (const char c : text) {
        // Each backslash is doubled, not just one before a quote; otherwise a name ending in a
        // backslash would escape the closing quote.
        if (c == '"' || c == '\\')
            word += '\\';
        word += c;
    }
    word += '"';
    return word;
}

const char* scriptKeyName(KeyCode key)
{
    for (const KeyName& known : kKeyNames)
        if (known.key == key)
            return known.name;
    return nullptr;
}

// Handles a recording whose program was killed in the middle of a line. The mark is required so
// that a script written by hand keeps a last line without a line break. Returns the number of the
// line removed, counted from 1, or 0 when the text is untouched.
int32_t dropCutOffLine(std::string& text)
{
    if (!text.starts_with(kRecordingMark) || text.ends_with('\n'))
        return 0;
    const size_t lastBreak = text.rfind('\n');
    const size_t start = lastBreak == std::string::npos ? 0 : lastBreak + 1;
    const int32_t line = 1 + static_cast<int32_t>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(start), '\n'));
    text.erase(start);
    return line;
}

// The path "-" means standard input. A failure sets only the reason, since no line of the script
// is to blame.
bool readScriptText(const std::string& path, std::string& text, ScriptError& error)
{
    if (path == "-") {
        text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
        if (std::cin.bad()) {
            error.reason = "cannot read the script from standard input";
            return false;
        }
        return true;
    }
    // A folder opens as a stream that reads as empty: it is no script.
    if (isFolder(path)) {
        error.reason = "cannot read the script '" + printablePath(path) + "': it is a folder";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error.reason = "cannot open the script '" + printablePath(path) + "'";
        return false;
    }
    std::ostringstream contents;
    contents << in.rdbuf();
    if (in.bad()) {
        error.reason = "cannot read the script '" + printablePath(path) + "'";
        return false;
    }
    text = contents.str();
    return true;
}

// On failure `commands` still holds the lines before the bad one, so use it only when the result
// is true.
bool parseScript(std::string_view text, std::vector<ScriptCommand>& commands, ScriptError& error)
{
    commands.clear();
    std::vector<std::string> words;
    int32_t lineNumber = 0;
    size_t start = 0;
    while (start < text.size()) {
        // The last line may lack its break: `end` is then the text's size, and `start` one past it
        // ends the loop.
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // Counted before blank lines are skipped, so the numbers in messages match the file's own
        // lines.
        ++lineNumber;
        if (!wordsOf(line, words, error.reason)) {
            error.line = lineNumber;
            return false;
        }
        // Also keeps parseLine from reading words[0] of an empty list.
        if (words.empty())
            continue;
        // Made anew for each line, so that no alt, ctrl or repeat carries over from the line
        // before.
        ScriptCommand command;
        command.line = lineNumber;
        if (!parseLine(words, command, error.reason)) {
            error.line = lineNumber;
            return false;
        }
        commands.push_back(std::move(command));
    }
    return true;
}

// For the script `runs/a.qs`, `load b.qmsave` gets the second path `runs/b.qmsave`. The path as
// written stays in `file`; runScript chooses between them when it reaches the line. Absolute paths
// are left alone.
void findLoadsBesideScript(std::vector<ScriptCommand>& commands, const std::string& scriptPath)
{
    const size_t name = fileNameStart(scriptPath);
    if (scriptPath == "-" || name == 0)
        return; // from standard input, or in the current folder already
    const std::string folder = scriptPath.substr(0, name);
    for (ScriptCommand& command : commands)
        if (command.kind == ScriptCommand::Load && !command.file.starts_with('/'))
            command.besideScript = folder + command.file;
}

// True when the script ran out or the program quit on the way; false only for a screenshot that
// could not be saved, with its line and reason in `error`.
bool runScript(Program& program, const std::vector<ScriptCommand>& commands, ScriptError& error,
               std::vector<uint64_t>* frameDigests, bool realTime)
{
    MainWindow& window = program.window;
    // In real time: when the next pass is due, in microseconds on the
    // system's clock; due times add up, so that a late pass shortens the
    // wait for the next one and the whole keeps the recorded pace.
    uint64_t due = realTime ? monotonicMicroseconds() : 0;
    // With passes of 16 ms due at 16 and 32, one that ends at 25 leaves a wait of 7. A pass
    // already overdue starts without sleeping. False means quit, which runScript treats as a
    // normal end.
    auto pass = [&](uint64_t dt) {
        if (realTime) {
            due += dt * 1000;
            const uint64_t now = monotonicMicroseconds();
            if (due > now)
                sleepMicroseconds(due - now);
        }
        return runFrame(program, static_cast<uint32_t>(dt), frameDigests);
    };
    for (const ScriptCommand& command : commands) {
        // Events handled after the line before may have posted the quit, so this is asked before
        // each command.
        if (program.shell.quit.posted)
            return true;
        switch (command.kind) {
        case ScriptCommand::Frame:
            if (!pass(static_cast<uint64_t>(command.first)))
                return true;
            break;
        case ScriptCommand::Wait: {
            // Whole passes of DT, the last one shortened so that exactly MS pass.
            uint64_t remaining = static_cast<uint64_t>(command.first);
            const uint64_t dt = static_cast<uint64_t>(command.second);
            // `wait 100 30` runs passes of 30, 30, 30 and 10.
            while (remaining > 0) {
                const uint64_t step = remaining < dt ? remaining : dt;
                remaining -= step;
                if (!pass(step))
                    return true;
            }
            break;
        }
        case ScriptCommand::Key:
            window.injectKey(command.key, command.down, command.alt, command.control, command.repeated);
            break;
        case ScriptCommand::FocusLost:
            window.injectFocusLoss();
            break;
        case ScriptCommand::MouseMove:
            window.injectMouseMove(static_cast<int32_t>(command.first), static_cast<int32_t>(command.second));
            break;
        case ScriptCommand::MouseButton:
            window.injectMouseButton(command.left, command.down);
            break;
        case ScriptCommand::Menu:
            window.injectMenuCommand(static_cast<int32_t>(command.first));
            break;
        case ScriptCommand::Resize:
            window.injectClientResize(static_cast<uint32_t>(command.first), static_cast<uint32_t>(command.second));
            break;
        case ScriptCommand::Minimize:
            window.injectMinimize();
            break;
        case ScriptCommand::Restore:
            window.injectRestore();
            break;
        case ScriptCommand::Screenshot: {
            // Saves the frame as it was last drawn; no pass is run for it. Unlike a failed save or
            // load, a failure here ends the script.
            const Outcome shot = program.frameBuffer ? program.frameBuffer->screenshot(command.file.c_str())
                                                     : Outcome::failure("no frame to save");
            if (!shot) {
                error.line = command.line;
                error.reason = shot.reason;
                return false;
            }
            break;
        }
        case ScriptCommand::Quit:
            // Ends the playing only; shutting the program down is left to the caller.
            return true;
        case ScriptCommand::Save:
        // A load falls back to the file beside the script only when the path as written does not
        // exist and the other does. With neither there, the path as written is tried, so the
        // message names what the script says. The files are looked up now, not while parsing,
        // because an earlier `save` line may have made one.
        case ScriptCommand::Load: {
            // As the menu's would, a save or load that fails says why and
            // the game goes on as it was.
            const std::string& load = !command.besideScript.empty() && !fileExists(command.file) && fileExists(command.besideScript)
                ? command.besideScript : command.file;
            const Outcome done = command.kind == ScriptCommand::Save ? saveGameFile(program, command.file)
                                                                     : loadGameFile(program, load, HeldAfterLoad::AsSaved);
            if (!done)
                std::fprintf(stderr, "quellmar: script line %d: %s\n", static_cast<int>(command.line), done.reason.c_str());
            break;
        }
        }
        // Whatever the line caused (a resize, a state change) is handled
        // before the next line, so every run sees the same order.
        processPendingEvents();
    }
    return true;
}

} // namespace qm
