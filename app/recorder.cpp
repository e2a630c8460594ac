#include "app/recorder.h"

#include "app/menu.h"
#include "app/player_input.h"
#include "app/render_sizes.h"
#include "app/script.h"
#include "app/shell.h"
#include "data/printable_text.h"
#include "platform/files.h"
#include "platform/main_window.h"
#include "render/frame_buffer.h"

#include <cstdio>
#include <cstring>

namespace qm {

namespace {

// The arrow keys, held from the keyboard and from the gamepad.
struct ArrowHeld {
    KeyCode key;
    bool PlayerInput::*keyboard;
    bool PlayerInput::*gamepad;
};
constexpr ArrowHeld kArrows[] = {
    { KeyCode::Left, &PlayerInput::keyLeft, &PlayerInput::padLeft },
    { KeyCode::Right, &PlayerInput::keyRight, &PlayerInput::padRight },
    { KeyCode::Up, &PlayerInput::keyUp, &PlayerInput::padUp },
    { KeyCode::Down, &PlayerInput::keyDown, &PlayerInput::padDown },
};

// Whether the keyboard (or the gamepad) holds the arrow `key`; false for
// every other key.
bool holds(const PlayerInput& held, KeyCode key, bool gamepad)
{
    for (const ArrowHeld& arrow : kArrows)
        if (arrow.key == key)
            return held.*(gamepad ? arrow.gamepad : arrow.keyboard);
    return false;
}

// Commands that ask for a file or a folder, which a replay cannot answer.
// What they did is written instead: a load as `load` of the game as it
// stood, a save as a comment (a replay writes none of the player's files),
// another data folder as the recording's end. Starting and stopping a
// recording is the recorder's own business.
bool unreplayedCommand(int32_t id)
{
    switch (id) {
    case CommandRecord:
    case CommandStopRecording:
    case CommandSaveGame:
    case CommandLoadGame:
    case CommandOpenDataFolder:
    case CommandChooseOutputFolder:
        return true;
    default:
        return false;
    }
}

} // namespace

Outcome Recorder::create(const std::string& path)
{
    finish();
    started = false;
    savesWritten = 0;
    if (const int error = file.create(path); error != 0)
        return Outcome::failure(std::strerror(error));
    const int error = file.writeLine(std::string(kRecordingMark) + " made by quellmar " + QM_VERSION
                                     + "; play it with: quellmar --script FILE DATAFOLDER");
    if (error != 0) {
        file.close();
        return Outcome::failure(std::strerror(error));
    }
    return Outcome::success();
}

void Recorder::begin(const Shell& shell, uint32_t passTime)
{
    if (!file.isOpen())
        return;
    started = true;
    last = passTime;
    line("# data folder " + printablePath(absolutePath(dataFolderOf(shell))));
    // A script starts as a plain window does: 640 x 400 frames stretched
    // with the fast blit, the rate shown and the surroundings lit.
    auto menu = [this](int32_t id) { line("menu " + std::to_string(id)); };
    if (shell.frameBuffer != nullptr && shell.frameBuffer->width() != renderSizeOfScale(2).width)
        if (const RenderSize* size = renderSizeOfWidth(shell.frameBuffer->width()))
            menu(size->command);
    if (shell.picture.stretch == StretchMode::Smooth)
        menu(CommandSmoothBlit);
    if (shell.picture.scale == ScaleMode::Aspect)
        menu(CommandScaleAspect);
    if (shell.picture.scale == ScaleMode::Integer)
        menu(CommandScaleInteger);
    if (!shell.showFps)
        menu(CommandShowFps);
    if (!shell.illuminate)
        menu(CommandIlluminate);
    if (shell.window != nullptr && shell.window->fullScreen())
        menu(CommandFullScreen);
    width = shell.clientWidth;
    height = shell.clientHeight;
    line("resize " + std::to_string(width) + " " + std::to_string(height));
    minimized = shell.paused;
    if (minimized)
        line("minimize");
}

void Recorder::message(const WindowMessage& message, const PlayerInput& held)
{
    if (!recording())
        return;
    switch (message.kind) {
    case MessageKind::MouseMove:
        line("mouse move " + std::to_string(message.x) + " " + std::to_string(message.y));
        return;
    case MessageKind::LeftButtonDown: line("mouse down left"); return;
    case MessageKind::LeftButtonUp: line("mouse up left"); return;
    case MessageKind::RightButtonDown: line("mouse down right"); return;
    case MessageKind::RightButtonUp: line("mouse up right"); return;
    case MessageKind::KeyDown:
    case MessageKind::KeyUp: {
        // F12 is written as the shot it saved, F5 and F9 as what they did.
        if (message.key == KeyCode::F12 || message.key == KeyCode::F5 || message.key == KeyCode::F9)
            return;
        const bool down = message.kind == MessageKind::KeyDown;
        // An arrow the gamepad holds too stays held in the replay, which
        // has the gamepad as that arrow, until both let go.
        if (!down && holds(held, message.key, true))
            return;
        std::string flags;
        if (message.alt)
            flags += " alt";
        if (message.control)
            flags += " ctrl";
        if (message.repeated)
            flags += " repeat";
        key(message.key, down, flags.c_str());
        return;
    }
    case MessageKind::Command:
        if (!unreplayedCommand(message.command))
            line("menu " + std::to_string(message.command));
        return;
    case MessageKind::Size:
        if (message.minimized) {
            if (!minimized)
                line("minimize");
            minimized = true;
            return;
        }
        if (minimized)
            line("restore");
        minimized = false;
        if (message.width != width || message.height != height) {
            width = message.width;
            height = message.height;
            line("resize " + std::to_string(width) + " " + std::to_string(height));
        }
        return;
    case MessageKind::FocusLost: line("focus lost"); return;
    case MessageKind::MouseLeave:
    case MessageKind::Paint:
    case MessageKind::Destroy:
        // The cursor's look, a paint and the end of the window change
        // nothing a script replays: the recording ends with `quit`.
        return;
    }
}

void Recorder::pass(uint32_t now)
{
    if (!recording())
        return;
    // With last at 4294967290 and now at 10 this gives `frame 16`.
    line("frame " + std::to_string(now - last)); // unsigned: the counter's wrap is harmless
    last = now;
}

void Recorder::screenshot(const std::string& path)
{
    if (!recording())
        return;
    if (const std::string word = scriptWord(path); !word.empty())
        line("screenshot " + word);
    else
        line("# F12 saved " + printablePath(path) + ", a name a script cannot hold");
}

void Recorder::comment(const std::string& text)
{
    if (file.isOpen())
        line("# " + printableName(text));
}

void Recorder::padDirection(KeyCode key, bool down, const PlayerInput& held)
{
    // The keyboard's own arrow, held beside it, is in the recording already.
    if (recording() && !holds(held, key, false))
        this->key(key, down);
}

void Recorder::keyPress(KeyCode key)
{
    if (!recording())
        return;
    this->key(key, true);
    this->key(key, false);
}

std::string Recorder::nextSavePath()
{
    const std::string& path = file.path();
    const size_t name = fileNameStart(path);
    size_t dot = path.rfind('.');
    if (dot == std::string::npos || dot <= name)
        dot = path.size();
    return path.substr(0, dot) + "-" + std::to_string(++savesWritten) + ".qmsave";
}

void Recorder::loaded(const std::string& savePath)
{
    if (!recording())
        return;
    // By its name alone: a replay finds it beside the recording, wherever
    // the two were moved together.
    const std::string name = savePath.substr(fileNameStart(savePath));
    if (const std::string word = scriptWord(name); !word.empty())
        line("load " + word);
    else
        line("# the game saved as " + printablePath(savePath) + " was loaded here, a name a script cannot hold");
}

void Recorder::key(KeyCode key, bool down, const char* flags)
{
    if (const char* name = scriptKeyName(key); name != nullptr)
        line(std::string("key ") + (down ? "down " : "up ") + name + flags);
}

void Recorder::finish()
{
    // Has to come before started is cleared, since recording() reads it. A file that was created
    // but never begun gets no `quit`.
    if (recording())
        line("quit");
    file.close();
    started = false;
}

void Recorder::line(const std::string& text)
{
    if (!file.isOpen())
        return;
    // The path is read for the message before the file is closed; once closed, the error is not
    // told again.
    if (const int error = file.writeLine(text); error != 0) {
        std::fprintf(stderr, "quellmar: the recording '%s' stopped: %s\n", printablePath(file.path()).c_str(),
                     std::strerror(error));
        file.close();
    }
}

} // namespace qm
