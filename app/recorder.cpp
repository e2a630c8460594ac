/*
 * Turns a live run into script text. create opens the file and writes the mark line, begin writes
 * the menu lines and client size that bring a fresh script to the window's present state, and from
 * then on message, pass, key and screenshot append what happened until finish writes `quit`. Those
 * four need begin to have run; a comment needs only an open file. After the mark line all text
 * goes through line, which closes the file on the first write error, so that later calls do
 * nothing.
 */
#include "app/recorder.h"

#include "app/menu.h"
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

// Words a script can hold: no spaces (they part words), no '#' (a comment
// starts there), nothing a line could break at.
bool sayable(const std::string& word)
{
    // An empty word would vanish when the script is split into words, leaving `screenshot` without
    // its argument.
    if (word.empty())
        return false;
    // The cast matters where char is signed: the UTF-8 byte 0xC3 would be negative there and count
    // as below the space, while as unsigned it is 195 and passes.
    for (const char c : word)
        if (static_cast<unsigned char>(c) <= ' ' || c == '#' || c == 0x7f)
            return false;
    return true;
}

} // namespace

Outcome Recorder::create(const std::string& path)
{
    finish();
    // Stays false until begin, so that only comments can land between the mark line and the
    // starting state.
    started = false;
    if (const int error = file.create(path); error != 0)
        return Outcome::failure(std::strerror(error));
    // The mark has to be the first thing in the file: dropCutOffLine knows a recording by it.
    const int error = file.writeLine(std::string(kRecordingMark) + " made by quellmar " + QM_VERSION
                                     + "; play it with: quellmar --script FILE DATAFOLDER");
    if (error != 0) {
        file.close();
        return Outcome::failure(std::strerror(error));
    }
    return Outcome::success();
}

void Recorder::begin(const Shell& shell, uint32_t now)
{
    if (!file.isOpen())
        return;
    started = true;
    last = now;
    line("# data folder " + printablePath(absolutePath(dataFolderOf(shell))));
    // A script starts as a plain window does: 640 x 400 frames stretched
    // with the fast blit, the rate shown and the surroundings lit.
    auto menu = [this](int32_t id) { line("menu " + std::to_string(id)); };
    // Scale 2 is 640 wide, which a script has already, so only another width needs its menu line;
    // a width outside the table gets none.
    if (shell.frameBuffer != nullptr && shell.frameBuffer->width() != renderSizeOfScale(2).width)
        if (const RenderSize* size = renderSizeOfWidth(shell.frameBuffer->width()))
            menu(size->command);
    if (shell.picture.stretch == StretchMode::Smooth)
        menu(CommandSmoothBlit);
    if (shell.picture.scale == ScaleMode::Aspect)
        menu(CommandScaleAspect);
    if (shell.picture.scale == ScaleMode::Integer)
        menu(CommandScaleInteger);
    // This item is a toggle: written while the rate is shown, it would switch it off in the
    // replay.
    if (!shell.showFps)
        menu(CommandShowFps);
    if (!shell.illuminate)
        menu(CommandIlluminate);
    if (shell.window != nullptr && shell.window->fullScreen())
        menu(CommandFullScreen);
    // The size comes after the render size and full screen lines, which can change the window
    // themselves, so that this one has the last word. It is also what later Size messages are
    // compared with.
    width = shell.clientWidth;
    height = shell.clientHeight;
    line("resize " + std::to_string(width) + " " + std::to_string(height));
    minimized = shell.paused;
    if (minimized)
        line("minimize");
}

void Recorder::message(const WindowMessage& message)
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
        // F12 is written as the shot it saved; a key without a name does nothing.
        const char* name = scriptKeyName(message.key);
        if (name == nullptr || message.key == KeyCode::F12)
            return;
        // Builds the form parseLine accepts, such as `key down left ctrl repeat`.
        std::string text = std::string("key ") + (message.kind == MessageKind::KeyDown ? "down " : "up ") + name;
        if (message.alt)
            text += " alt";
        if (message.control)
            text += " ctrl";
        if (message.repeated)
            text += " repeat";
        line(text);
        return;
    }
    case MessageKind::Command:
        // Starting and stopping a recording is the recorder's own business.
        if (message.command != CommandRecord && message.command != CommandStopRecording)
            line("menu " + std::to_string(message.command));
        return;
    case MessageKind::Size:
        // Repeated minimised messages give one line, and their size is not taken over. Coming back
        // at the old size therefore writes `restore` alone, and at a new one `restore` and then
        // `resize`.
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
    // A space would split the name into two arguments and a '#' would cut it short, so such a shot
    // becomes a comment and is not taken again in the replay.
    if (sayable(path))
        line("screenshot " + path);
    else
        line("# F12 saved " + printablePath(path) + ", a name a script cannot hold");
}

void Recorder::comment(const std::string& text)
{
    if (file.isOpen())
        line("# " + printableName(text));
}

void Recorder::key(KeyCode key, bool down)
{
    // A key outside the script's table is dropped, because parseLine would refuse the whole script
    // over it.
    if (const char* name = scriptKeyName(key); name != nullptr && recording())
        line(std::string("key ") + (down ? "down " : "up ") + name);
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
