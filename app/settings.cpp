/*
 * Turns the settings file's key and value pairs into a Settings value and back, and carries that
 * value to and from a running program. At start the loaded values fill what the command line left
 * open, then go to the started window through the same command messages its menu sends. A snapshot
 * is taken once the window has settled. A later snapshot compared with that one shows what changed
 * during the run, and this decides what is written back. Loading is all or nothing, so the writer
 * leaves out values that the reader would refuse.
 */
#include "app/settings.h"

#include "app/menu.h"
#include "app/program.h"
#include "app/render_sizes.h"
#include "data/archive.h"
#include "data/printable_text.h"
#include "platform/event_loop.h"
#include "platform/files.h"
#include "platform/settings_file.h"
#include "render/frame_buffer.h"

#include <unistd.h>

#include <array>
#include <charconv>
#include <cstring>
#include <climits>
#include <ostream>
#include <sstream>
#include <string_view>

namespace qm {

namespace {

// Only these two exact lower-case words count; on anything else the value keeps what it had.
bool toBool(std::string_view text, bool& value)
{
    if (text == "true" || text == "false") {
        value = text == "true";
        return true;
    }
    return false;
}

// The number must fill the whole text: "12x" fails because parsing stops at the x, and a number
// too large for 32 bits fails through the error code. Leading spaces and a plus sign are refused
// too.
bool toInt(std::string_view text, int32_t& value)
{
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && result.ec == std::errc() && result.ptr == text.data() + text.size();
}

// "x,y,width,height"
bool toPlace(std::string_view text, WindowPlace& place)
{
    int32_t parts[4] = {};
    for (int i = 0; i < 4; ++i) {
        // The first three numbers end at a comma and the fourth takes all that is left. So "1,2,3"
        // fails for want of a comma, and "1,2,3,4,5" fails because "4,5" is not a whole number.
        const size_t comma = i < 3 ? text.find(',') : text.size();
        if (comma == std::string_view::npos || !toInt(text.substr(0, comma), parts[i]))
            return false;
        text = i < 3 ? text.substr(comma + 1) : std::string_view();
    }
    constexpr int32_t kLargest = 65536; // no window is larger, nor a screen further away
    // Width and height must be positive, but x and y may be negative: "-20,30,640,480" is
    // accepted. The caller's place is written only after every check has passed.
    if (parts[2] <= 0 || parts[3] <= 0 || parts[2] > kLargest || parts[3] > kLargest || parts[0] < -kLargest
        || parts[0] > kLargest || parts[1] < -kLargest || parts[1] > kLargest)
        return false;
    place = { parts[0], parts[1], parts[2], parts[3] };
    return true;
}

// One remembered value; false when it is not one this program writes.
bool take(Settings& s, std::string_view key, std::string_view value)
{
    if (key == "quality/render") {
        const RenderSize* size = renderSizeNamed(value);
        if (size != nullptr)
            s.renderWidth = size->width;
        return size != nullptr;
    }
    if (key == "quality/blit") {
        if (value != "fast" && value != "smooth")
            return false;
        s.smoothBlit = value == "smooth";
        return true;
    }
    if (key == "quality/showFps")
        return toBool(value, s.showFps);
    if (key == "quality/illuminate")
        return toBool(value, s.illuminate);
    if (key == "window/scale")
        return scaleModeNamed(value, s.scale);
    if (key == "window/fullScreen")
        return toBool(value, s.fullScreen);
    // The assignment's result is also the return value, so a malformed place both clears hasPlace
    // and refuses the entry.
    if (key == "window/place")
        return s.hasPlace = toPlace(value, s.place);
    if (key == "folders/data" || key == "folders/output" || key == "folders/export") {
        if (value.empty() || value.size() + 1 > kMaxDataFolderLength || value.find('\0') != std::string_view::npos)
            return false;
        (key == "folders/data" ? s.dataFolder : key == "folders/output" ? s.outputFolder : s.exportFolder)
            = withTrailingSeparator(std::string(value));
        return true;
    }
    return true; // a key of a later version: left alone
}

} // namespace

bool loadSettings(const std::string& path, Settings& settings, std::ostream& err)
{
    SettingValues values;
    const SettingsRead read = readSettingsFile(path, values);
    // A missing file counts as success and leaves the caller's settings as they were, without a
    // message.
    if (read == SettingsRead::Missing)
        return true;
    std::string problem;
    if (read == SettingsRead::Unreadable)
        problem = "it cannot be read";
    else if (read == SettingsRead::Malformed)
        problem = "it is not a settings file";
    // Values collect in a separate object, so one bad entry discards the good ones before it as
    // well. If a key comes twice, the later value wins.
    Settings loaded;
    for (const auto& [key, value] : values) {
        // Once a problem is set nothing more is taken, so the message names the first bad entry
        // only.
        if (problem.empty() && !take(loaded, key, value)) {
            std::ostringstream text;
            text << '\'' << printablePath(key) << "' has the value '" << printablePath(value) << '\'';
            problem = text.str();
        }
    }
    if (!problem.empty()) {
        err << "quellmar: ignoring the settings in " << printablePath(path) << ": " << problem << '\n';
        return false;
    }
    settings = loaded;
    return true;
}

Outcome saveSettings(const std::string& path, const Settings& s)
{
    SettingValues values;
    // A width that is none of the render sizes has no name to write. The key is then left out, and
    // the next load keeps the default width.
    if (const RenderSize* size = renderSizeOfWidth(s.renderWidth))
        values.emplace_back("quality/render", size->name());
    values.emplace_back("quality/blit", s.smoothBlit ? "smooth" : "fast");
    values.emplace_back("quality/showFps", s.showFps ? "true" : "false");
    values.emplace_back("quality/illuminate", s.illuminate ? "true" : "false");
    values.emplace_back("window/scale", scaleModeName(s.scale));
    values.emplace_back("window/fullScreen", s.fullScreen ? "true" : "false");
    // Without a place the key is omitted: a zero width or height would be refused by toPlace, and
    // the whole file with it.
    if (s.hasPlace)
        values.emplace_back("window/place", std::to_string(s.place.x) + "," + std::to_string(s.place.y) + ","
                                                + std::to_string(s.place.width) + "," + std::to_string(s.place.height));
    // An empty folder is expressed by leaving its key out, since take refuses an empty value.
    if (!s.dataFolder.empty())
        values.emplace_back("folders/data", s.dataFolder);
    if (!s.outputFolder.empty())
        values.emplace_back("folders/output", s.outputFolder);
    if (!s.exportFolder.empty())
        values.emplace_back("folders/export", s.exportFolder);
    if (const int error = writeSettingsFile(path, values))
        return Outcome::failure("cannot write the settings '" + printablePath(path) + "': " + std::strerror(error));
    return Outcome::success();
}

bool holdsArchive(const std::string& folder)
{
    // The path is resolved first to find the name in whatever case the disk has it; a folder of
    // that name does not count.
    const std::string path = resolvePath(folder, "Global.BSA");
    return fileExists(path) && !isFolder(path);
}

std::string installedDemoDataFolder()
{
    char self[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0)
        return {};
    // readlink does not end its result with a null character, so the string is built from the
    // returned length.
    std::string program(self, static_cast<size_t>(length));
    const size_t slash = program.rfind('/');
    if (slash == std::string::npos)
        return {};
    // The slash is kept: "/opt/bin/quellmar" gives "/opt/bin/../share/quellmar/demo-data/".
    const std::string folder = program.substr(0, slash + 1) + "../share/quellmar/demo-data/";
    return holdsArchive(folder) ? absolutePath(folder) + "/" : std::string();
}

void mergeSettings(const Settings& settings, Options& options, const std::string& installedDemoData)
{
    if (!options.hasScale)
        options.view.scale = settings.scale;
    if (const RenderSize* size = renderSizeOfWidth(settings.renderWidth); size != nullptr && !options.hasRender)
        options.view.renderScale = size->scale();
    // Either source can turn full screen on, and neither turns it off.
    options.view.fullScreen = options.view.fullScreen || settings.fullScreen;
    if (options.outputFolder.empty())
        options.outputFolder = settings.outputFolder;
    if (options.hasDataFolder)
        return;
    // A remembered folder that has gone or lost its archive falls through to the demo data. A data
    // folder already in the options at this point comes before the installed one.
    if (!settings.dataFolder.empty() && isFolder(settings.dataFolder) && holdsArchive(settings.dataFolder))
        options.dataFolder = settings.dataFolder;
    else if (options.dataFolder.empty() && !installedDemoData.empty())
        options.dataFolder = installedDemoData;
}

void applySettings(Program& program, const Settings& settings)
{
    Shell& shell = program.shell;
    auto command = [&](int32_t id) {
        WindowMessage message;
        message.kind = MessageKind::Command;
        message.command = id;
        handleWindowMessage(&shell, message);
    };
    // Unlike the two below, this command sets a mode instead of flipping it. When the setting is
    // false nothing is sent and the stretch mode stays as it is.
    if (settings.smoothBlit)
        command(CommandSmoothBlit);
    // The command is a toggle, so it is sent only when the states differ; sent when they agree, it
    // would undo the remembered choice.
    if (shell.showFps != settings.showFps)
        command(CommandShowFps);
    if (shell.illuminate != settings.illuminate)
        command(CommandIlluminate);
    // After the render size (the program started at it), which may have
    // enlarged the window.
    if (settings.hasPlace) {
        program.window.setPlace(settings.place);
        processPendingEvents();
    }
}

Settings settingsToRemember(const Settings& read, const Settings& atStart, const Settings& now)
{
    // For example, the file holds 640 and the command line starts the run at 1280. If the width is
    // still 1280 at the end, 640 is kept; if the menu made it 1920, 1920 is remembered.
    const auto chosen = [](const auto& before, const auto& after, const auto& held) {
        return after != before ? after : held;
    };
    Settings s;
    s.renderWidth = chosen(atStart.renderWidth, now.renderWidth, read.renderWidth);
    s.smoothBlit = chosen(atStart.smoothBlit, now.smoothBlit, read.smoothBlit);
    s.showFps = chosen(atStart.showFps, now.showFps, read.showFps);
    s.illuminate = chosen(atStart.illuminate, now.illuminate, read.illuminate);
    s.scale = chosen(atStart.scale, now.scale, read.scale);
    s.fullScreen = chosen(atStart.fullScreen, now.fullScreen, read.fullScreen);
    // A missing place compares as four zeros, so coordinates left in an unused place never count
    // as a move.
    const auto placeOf = [](const Settings& from) {
        return from.hasPlace ? std::array { from.place.x, from.place.y, from.place.width, from.place.height }
                             : std::array<int32_t, 4> {};
    };
    const bool moved = placeOf(now) != placeOf(atStart);
    // The flag and the place come from the same source, so the flag always describes the place
    // beside it.
    s.hasPlace = moved ? now.hasPlace : read.hasPlace;
    s.place = moved ? now.place : read.place;
    s.dataFolder = chosen(atStart.dataFolder, now.dataFolder, read.dataFolder);
    s.outputFolder = chosen(atStart.outputFolder, now.outputFolder, read.outputFolder);
    s.exportFolder = chosen(atStart.exportFolder, now.exportFolder, read.exportFolder);
    return s;
}

void startRemembering(Program& program, const Settings& read, const Options& options, const std::string& path)
{
    applySettings(program, read);
    // This follows applySettings because setting the remembered place afterwards would undo the
    // enlargement.
    if (options.hasRender)
        setRenderSize(program.shell, renderSizeOfScale(options.view.renderScale));
    processPendingEvents();
    program.settingsPath = path;
    program.settingsRead = read;
    // The baseline is taken last, after pending events are handled. Taken earlier, size changes
    // made by the start itself would look like the user's and be remembered.
    program.settingsAtStart = captureSettings(program);
}

Settings captureSettings(const Program& program)
{
    Settings s;
    // Without a frame buffer the render width, blit and scale keep their defaults.
    if (program.frameBuffer) {
        s.renderWidth = program.frameBuffer->width();
        s.smoothBlit = program.shell.picture.stretch == StretchMode::Smooth;
        s.scale = program.shell.picture.scale;
    }
    s.showFps = program.shell.showFps;
    s.illuminate = program.shell.illuminate;
    s.fullScreen = program.window.fullScreen();
    s.place = program.window.place();
    s.hasPlace = s.place.width > 0 && s.place.height > 0;
    // Absolute paths keep their meaning when the next run starts in another folder. With no data
    // set loaded, dataFolderOf gives "./", so the current folder is recorded.
    s.dataFolder = withTrailingSeparator(absolutePath(dataFolderOf(program.shell)));
    const std::string& output = program.shell.outputFolder;
    // Empty has a meaning of its own here, so it is passed on as it is and not made into a path.
    s.outputFolder = output.empty() ? std::string() : withTrailingSeparator(absolutePath(output));
    const std::string& exported = program.shell.exportFolder;
    s.exportFolder = exported.empty() ? std::string() : withTrailingSeparator(absolutePath(exported));
    return s;
}

} // namespace qm
