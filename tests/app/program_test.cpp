// The program as a user runs it: build/quellmar in a child process.

#include "tests/support/demo_data.h"
#include "tests/support/run_program.h"
#include "tests/support/test_support.h"
#include "tests/support/x_server.h"
#include "tests/writers/gif_read_back.h"
#include "tools/demodata/writers.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace qm {
namespace {

using test::ProcessResult;
using test::runQuellmar;

TEST(Program, HelpAndVersionNeedNoDisplay)
{
    const ProcessResult help = runQuellmar({ "--help" }, false);
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("Usage: quellmar [options] [DATAFOLDER]"), std::string::npos);
    // Where the data comes from without a DATAFOLDER, for a window and for the others.
    EXPECT_NE(help.out.find("Without DATAFOLDER a window takes the folder it used last, else the\ndemo data"),
              std::string::npos) << help.out;
    EXPECT_NE(help.out.find("--script, --headless, --dump, --list and --extract take\n--demo-data's folder or the current folder."),
              std::string::npos) << help.out;
    const ProcessResult version = runQuellmar({ "--version" }, false);
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind("quellmar ", 0), 0u) << version.out;
}

// One line says what is wrong and where to look, with the user's control
// bytes escaped.
TEST(Program, UsageErrorsExitWithTwoAndOneLine)
{
    struct Case {
        std::vector<std::string> arguments;
        std::string line;
    };
    const Case cases[] = {
        { { "--bogus" }, "unknown option '--bogus'" },
        { { "--x\x1b[2J" }, "unknown option '--x\\x1B[2J'" },
        { { "--script" }, "option '--script' needs FILE" },
        { { "a", "b" }, "more than one DATAFOLDER given: 'b'" },
    };
    for (const Case& c : cases) {
        const ProcessResult run = runQuellmar(c.arguments, true);
        EXPECT_EQ(run.status, 2) << c.arguments[0];
        EXPECT_EQ(run.err, "quellmar: " + c.line + "; try 'quellmar --help'\n");
    }
}

TEST(Program, WithoutADisplayItSaysSoInOneLine)
{
    const ProcessResult run = runQuellmar({}, false);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("--headless"), std::string::npos);
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
}

TEST(Program, HeadlessScriptRunsAndQuitsAfterItsLastLine)
{
    test::TempFolder folder;
    const std::string script = folder.file("run.txt");
    test::writeFile(script, std::string("frame\nmenu 32822\nwait 200\nminimize\nframe\nrestore\nframe\n"));
    const ProcessResult run = runQuellmar({ "--headless", "--script", script, folder.path() }, false);
    EXPECT_EQ(run.status, 0) << run.err;
}

// On a real X server the window is shown, and still nothing waits for a
// person: the sound cache warning of a fresh data folder goes to stderr.
TEST(Program, ScriptedRunOnADisplayNeverWaitsOnTheMessageBox)
{
    const test::XServer screen(1280, 800);
    if (screen.display.empty())
        GTEST_SKIP() << screen.problem;
    test::TempFolder folder;
    // One recording to convert: the cache warning comes up.
    demo::ArchiveBuilder archive;
    archive.add("DIRTL.VOC", demo::encodeVoc(demo::Bytes(200, 140), demo::kVocRate11111));
    test::writeFile(folder.file("Global.BSA"), archive.build());
    const std::string script = folder.file("run.txt");
    test::writeFile(script, std::string("frame\nmenu 32822\nmenu 32831\nresize 1000 700\nframe\nmenu 32830\n"
                                        "menu 32820\nwait 100\nmenu 105\n"));
    // The timeout turns a box that waits into a failure instead of a hang.
    const ProcessResult run = runQuellmar({ "--script", script, folder.path() }, true, "", { "/usr/bin/timeout", "60" },
                                          { "DISPLAY=" + screen.display, "WAYLAND_DISPLAY" });
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("Warning: "), std::string::npos) << run.err;
}

TEST(Program, ScriptFromStandardInput)
{
    test::TempFolder folder;
    const ProcessResult run = runQuellmar({ "--headless", "--script", "-", folder.path() }, false, "frame\nmenu 105\nframe\n");
    EXPECT_EQ(run.status, 0) << run.err;
}

TEST(Program, ScriptErrorsGiveTheLineAndExitWithTwo)
{
    test::TempFolder folder;
    const std::string script = folder.file("bad.txt");
    test::writeFile(script, std::string("frame\n# fine so far\nkey down sideways\n"));
    const ProcessResult bad = runQuellmar({ "--headless", "--script", script }, false);
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.err.find("line 3: unknown key 'sideways'"), std::string::npos) << bad.err;

    const ProcessResult missing = runQuellmar({ "--headless", "--script", folder.file("none.txt") }, false);
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.err.find("cannot open the script"), std::string::npos) << missing.err;

    test::writeFile(script, std::string("frame\nscreenshot " + folder.file("no/such/folder.gif") + "\nframe\n"));
    const ProcessResult failed = runQuellmar({ "--headless", "--script", script }, false);
    EXPECT_EQ(failed.status, 2);
    EXPECT_NE(failed.err.find("quellmar: script line 2: cannot write the screen shot '" + folder.file("no/such/folder.gif")
                              + "': No such file or directory\n"),
              std::string::npos)
        << failed.err;

    // A folder is no script, however it is named.
    for (const std::string& place : { folder.path(), folder.path().substr(0, folder.path().size() - 1) }) {
        const ProcessResult notAScript = runQuellmar({ "--headless", "--script", place }, false);
        EXPECT_EQ(notAScript.status, 2) << place;
        EXPECT_EQ(notAScript.err, "quellmar: cannot read the script '" + place + "': it is a folder\n");
    }

    // The script's words reach the terminal with their control bytes escaped.
    test::writeFile(script, std::string("frame\nkey down \x1b[2J\n"));
    const ProcessResult escaped = runQuellmar({ "--headless", "--script", script }, false);
    EXPECT_EQ(escaped.status, 2);
    EXPECT_EQ(escaped.err, "quellmar: script line 2: unknown key '\\x1B[2J'\n");
    test::writeFile(script, std::string("\x07" "beep\n"));
    EXPECT_EQ(runQuellmar({ "--headless", "--script", script }, false).err,
              "quellmar: script line 1: unknown command '\\x07beep'\n");
}

// Ctrl+C in the terminal and SIGTERM at logout end the program as File ->
// Exit does, also while the sound device is open.
TEST(Program, InterruptAndTerminateEndTheRunWithTheDeviceOpen)
{
    test::TempFolder folder;
    for (const int signal : { SIGINT, SIGTERM }) {
        test::QuellmarProcess program({ "--headless", folder.path() }, { "SDL_AUDIODRIVER=dummy" });
        ASSERT_TRUE(program.started());
        // The device's thread is there once start-up is done.
        ASSERT_TRUE(program.waitFor([&] { return program.hasThread("SDLAudio"); }, std::chrono::seconds(30)))
            << "no audio device opened";
        program.signal(signal);
        // Generous: a sanitizer build is slow to shut down; without the fix
        // it never ends at all.
        EXPECT_EQ(program.waitForExit(std::chrono::seconds(30)), std::optional<int>(0)) << strsignal(signal);
    }
}

// Environment variables set for the programs a test starts, and put back.
class ScopedEnvironment {
public:
    void set(const char* name, const char* value)
    {
        const char* old = std::getenv(name);
        saved.push_back({ name, old != nullptr, old != nullptr ? old : "" });
        ::setenv(name, value, 1);
    }
    ~ScopedEnvironment()
    {
        for (auto it = saved.rbegin(); it != saved.rend(); ++it) {
            if (it->had)
                ::setenv(it->name.c_str(), it->value.c_str(), 1);
            else
                ::unsetenv(it->name.c_str());
        }
    }

private:
    struct Saved {
        std::string name;
        bool had;
        std::string value;
    };
    std::vector<Saved> saved;
};

// A window on Qt's offscreen platform (a person's window to the program),
// ended by SIGTERM once its start-up is done. Returns its standard error.
std::string runWindowUntilTerminated(const std::vector<std::string>& arguments, std::optional<int>& status)
{
    test::QuellmarProcess program(arguments, { "SDL_AUDIODRIVER=dummy" });
    EXPECT_TRUE(program.waitFor([&] { return program.hasThread("SDLAudio"); }, std::chrono::seconds(30)))
        << "no audio device opened";
    program.signal(SIGTERM);
    status = program.waitForExit(std::chrono::seconds(30));
    return program.err();
}

// A person's window, on Qt's offscreen platform, with its settings in a
// fresh config folder and an empty data folder.
struct SettingsWindow {
    test::TempFolder config;
    test::TempFolder data;
    ScopedEnvironment environment;
    std::string file = config.file("quellmar/quellmar.conf");

    SettingsWindow()
    {
        environment.set("XDG_CONFIG_HOME", config.path().c_str());
        environment.set("QT_QPA_PLATFORM", "offscreen");
        environment.set("DISPLAY", ":0"); // only looked at: the offscreen platform opens nothing
    }

    std::string text() const
    {
        const std::vector<uint8_t> bytes = test::readFile(file);
        return std::string(bytes.begin(), bytes.end());
    }
};

TEST(Program, AWindowRemembersItsSettingsAndScriptsLeaveThemAlone)
{
    SettingsWindow window;
    test::TempFolder& config = window.config;
    test::TempFolder& data = window.data;
    const std::string& file = window.file;

    // Scripts, headless runs and --no-settings neither read nor write them.
    const std::string script = config.file("run.txt");
    test::writeFile(script, std::string("frame\nmenu 32822\nmenu 32831\nframe\n"));
    EXPECT_EQ(runQuellmar({ "--headless", "--script", script, data.path() }, true).status, 0);
    EXPECT_EQ(runQuellmar({ "--script", script, data.path() }, true).status, 0);
    std::optional<int> status;
    runWindowUntilTerminated({ "--headless", data.path() }, status);
    EXPECT_EQ(status, std::optional<int>(0));
    runWindowUntilTerminated({ "--no-settings", data.path() }, status);
    EXPECT_EQ(status, std::optional<int>(0));
    EXPECT_FALSE(test::exists(file));

    // A window writes them when it ends; what the command line gave is for
    // that run only.
    runWindowUntilTerminated({ "--scale", "integer", data.path() }, status);
    EXPECT_EQ(status, std::optional<int>(0));
    ASSERT_TRUE(test::exists(file));
    const std::string text = window.text();
    EXPECT_EQ(text.find("data="), std::string::npos) << text;
    EXPECT_NE(text.find("scale=stretch\n"), std::string::npos) << text;
    EXPECT_NE(text.find("render=640x400\n"), std::string::npos) << text;

    // One that is not ours: one line, the program runs, the file stays as it was.
    const std::string garbage = "render=960x600\nthis is not a settings line\n";
    test::writeFile(file, garbage);
    const std::string err = runWindowUntilTerminated({ data.path() }, status);
    EXPECT_EQ(status, std::optional<int>(0));
    const std::string line = "quellmar: ignoring the settings in " + file + ": it is not a settings file\n";
    EXPECT_NE(err.find(line), std::string::npos) << err;
    EXPECT_EQ(err.find("ignoring", err.find(line) + line.size()), std::string::npos) << err;
    EXPECT_EQ(window.text(), garbage);
}

// --render and --threads as a user gives them: the screenshot of a scripted
// walk on the demo data has the size asked for and the same pixels on one
// thread as on several; a bad value is a usage error; --dump pays them no
// heed.
TEST(Program, RenderSizeAndDrawThreadsFromTheCommandLine)
{
    test::TempFolder shots;
    const std::string script = "frame\nkey down up\nwait 400 20\nkey up up\nkey down left\nwait 200 20\n"
                               "key up left\nframe\nscreenshot "
        + shots.path() + "shot.gif\n";
    struct Case {
        const char* render;
        const char* threads;
        int width, height;
    };
    const Case cases[] = {
        { "2560x1600", "1", 2560, 1600 },
        { "2560x1600", "3", 2560, 1600 },
        { "320x200", "2", 320, 200 },
    };
    std::vector<uint8_t> oneThread;
    for (const Case& c : cases) {
        const ProcessResult run = runQuellmar({ "--headless", "--script", "-", "--render", c.render, "--threads",
                                                c.threads, test::demoDataFolder() },
                                              false, script);
        ASSERT_EQ(run.status, 0) << run.err;
        const test::DecodedGif shot = test::decodeWithGiflib(shots.path() + "shot.gif");
        ASSERT_TRUE(shot.ok) << shot.error;
        EXPECT_EQ(shot.width, c.width) << c.render;
        EXPECT_EQ(shot.height, c.height) << c.render;
        ASSERT_EQ(shot.frames.size(), 1u);
        if (oneThread.empty()) {
            oneThread = shot.frames[0].pixels;
        } else if (c.width == 2560) {
            EXPECT_TRUE(shot.frames[0].pixels == oneThread) << c.threads << " threads draw another frame";
        }
    }

    for (const std::vector<std::string>& arguments :
         { std::vector<std::string> { "--render", "800x600" }, { "--render=big" }, { "--threads", "0" },
           { "--threads=65" }, { "--headless", "--render" } }) {
        const ProcessResult run = runQuellmar(arguments, false);
        EXPECT_EQ(run.status, 2) << arguments[0];
        EXPECT_EQ(run.err.rfind("quellmar: ", 0), 0u) << run.err;
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
        EXPECT_NE(run.err.find("; try 'quellmar --help'\n"), std::string::npos) << run.err;
    }

    test::TempFolder out;
    const ProcessResult dump = runQuellmar({ "--dump", "index", "--render", "2560x1600", "--threads", "5",
                                             "--output", out.path(), test::demoDataFolder() },
                                           false);
    EXPECT_EQ(dump.status, 0) << dump.err;
    EXPECT_TRUE(test::exists(out.file("GlobalIndex.txt")));
}

// The "section/key=value" lines of a settings file, sorted: what it says,
// whatever the order it is written in.
std::vector<std::string> settingsValues(const std::string& text)
{
    std::vector<std::string> values;
    std::string section;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        if (line.empty())
            continue;
        if (line.front() == '[')
            section = line.substr(1, line.size() - 2);
        else
            values.push_back(section + "/" + line);
    }
    std::sort(values.begin(), values.end());
    return values;
}

// What the command line gives is for one run: the settings file keeps what
// it held for each of them, whole.
TEST(Program, TheCommandLineIsForOneRunAndTheSettingsKeepWhatTheyHeld)
{
    SettingsWindow window;
    test::TempFolder remembered; // the data folder the file names
    test::writeFile(remembered.file("Global.BSA"), std::string());
    test::TempFolder out;
    const std::string held = "[folders]\ndata=" + remembered.path() + "\noutput=" + out.path() + "remembered/\n\n"
        + "[quality]\nblit=smooth\nilluminate=true\nrender=960x600\nshowFps=false\n\n"
        + "[window]\nfullScreen=false\nplace=\"100,90,700,500\"\nscale=aspect\n";
    const std::vector<std::vector<std::string>> commandLines = {
        { "--render", "1920x1200" }, { "--render", "320x200" }, { "--scale", "integer" }, { "--scale", "stretch" },
        { "--fullscreen" }, { "--output", out.path() + "given/" }, { window.data.path() },
    };
    ::mkdir(window.config.file("quellmar").c_str(), 0755);
    for (const std::vector<std::string>& arguments : commandLines) {
        test::writeFile(window.file, held);
        std::optional<int> status;
        runWindowUntilTerminated(arguments, status);
        EXPECT_EQ(status, std::optional<int>(0)) << arguments[0];
        EXPECT_EQ(settingsValues(window.text()), settingsValues(held)) << arguments[0];
    }
}

// A script's window gets exactly the size it asks for, whatever the screen:
// after Reset Window to 960x600 the pointer at (959, 599) is on the last
// render column and row, and at (480, 300) in the middle, as (639, 399) and
// (320, 200) are in the 640x400 window a script starts with. The cursor
// drawn into the frames shows where they landed; a click at the corner does
// the same in both. Qt's offscreen screen is 800 x 800, the X screen here
// 800 x 600: both smaller than the window.
TEST(Program, ScriptedWindowsGetExactlyTheSizeAskedWhateverTheScreen)
{
    test::TempFolder shots;
    // The same walk of the pointer in the window a script starts with and
    // in a window reset to 960x600, each position 1.5 times as far.
    const auto script = [&](const std::string& name, const char* reset, const char* middle, const char* corner) {
        return std::string(reset) + "frame\nmouse move " + middle + "\nframe\nscreenshot " + shots.path() + name
            + "-middle.gif\nmouse move " + corner + "\nframe\nmouse down left\nframe\nmouse up left\nframe\n"
            + "screenshot " + shots.path() + name + "-corner.gif\n";
    };
    const std::string plain = script("plain", "", "320 200", "639 399");
    const std::string reset = script("reset", "menu 32812\n", "480 300", "959 599");

    struct Case {
        const char* name;
        std::vector<std::string> launcher;
        std::vector<std::string> options;
    };
    test::XServer screen(800, 600);
    std::vector<Case> cases = { { "headless", {}, { "--headless" } } };
    if (screen.problem.empty())
        cases.push_back({ "on an X screen", { "/usr/bin/env", "DISPLAY=" + screen.display }, {} });
    else
        std::printf("not run on an X screen: %s\n", screen.problem.c_str());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const std::string& text : { plain, reset }) {
            std::vector<std::string> arguments = c.options;
            for (const char* argument : { "--script", "-" })
                arguments.push_back(argument);
            arguments.push_back(test::demoDataFolder());
            const ProcessResult run = runQuellmar(arguments, false, text, c.launcher);
            ASSERT_EQ(run.status, 0) << run.err;
        }
        for (const char* shot : { "-middle.gif", "-corner.gif" }) {
            const test::DecodedGif a = test::decodeWithGiflib(shots.path() + "plain" + shot);
            const test::DecodedGif b = test::decodeWithGiflib(shots.path() + "reset" + shot);
            ASSERT_TRUE(a.ok && b.ok) << a.error << b.error;
            ASSERT_EQ(a.frames.size(), 1u);
            ASSERT_EQ(b.frames.size(), 1u);
            EXPECT_TRUE(a.frames[0].pixels == b.frames[0].pixels) << shot << ": the pointer landed elsewhere";
        }
    }
}

TEST(Program, AFolderThatIsNotThereIsAUsageErrorBeforeAnyWindow)
{
    test::TempFolder folder;
    test::writeFile(folder.file("plain"), std::string("a file, not a folder"));
    const std::string script = folder.file("run.txt");
    test::writeFile(script, std::string("frame\n"));
    for (const std::string& place : { folder.file("absent"), folder.file("plain"), folder.file("absent\x1b[2J") }) {
        for (const std::vector<std::string>& options :
             { std::vector<std::string> {}, { "--headless" }, { "--script", script }, { "--dump", "all" } }) {
            std::vector<std::string> arguments = options;
            arguments.push_back(place);
            const ProcessResult run = runQuellmar(arguments, true);
            EXPECT_EQ(run.status, 2) << place;
            std::string shown = place;
            if (const size_t escape = shown.find('\x1b'); escape != std::string::npos)
                shown.replace(escape, 1, "\\x1B");
            const char* what = place == folder.file("plain") ? "not a folder: " : "no such folder: ";
            EXPECT_EQ(run.err, "quellmar: " + std::string(what) + shown + "\n") << place;
        }
    }
}

// The loose files beside the archive, copied from the demo data.
void copyLooseFiles(const std::string& folder)
{
    for (const char* name : { "Pal.col", "Charsht.col", "FONT_B.DAT", "FONT4.DAT", "MIROKFNT.DAT", "CHARFNT.DAT",
                              "TEENYFNT.DAT", "NORMAL.LGT", "FOG.LGT", "WATERANI.RCI" })
        test::writeFile(folder + name, test::readFile(test::demoDataFolder() + name));
}

TEST(Program, AFolderWithoutTheArchiveSaysWhyEverythingIsDark)
{
    test::TempFolder folder;
    test::writeFile(folder.file("Pal.col"), std::vector<uint8_t>(776, 1));
    const ProcessResult run = runQuellmar({ "--headless", "--script", "-", folder.path() }, false, "frame\n");
    EXPECT_EQ(run.status, 0) << run.err;
    const std::string line = "quellmar: no readable Global.BSA in " + folder.path() + ": cannot open '"
        + folder.path() + "Global.BSA': No such file or directory; also missing: Charsht.col, FONT_B.DAT, "
        + "FONT4.DAT, MIROKFNT.DAT, CHARFNT.DAT, TEENYFNT.DAT, NORMAL.LGT, FOG.LGT, WATERANI.RCI; "
        + "the dungeon stays dark and silent; run.sh without a DATAFOLDER starts on the demo data\n";
    EXPECT_NE(run.err.find(line), std::string::npos) << run.err;

    // With the archive there, a missing loose file is named all the same.
    test::TempFolder most;
    copyLooseFiles(most.path());
    test::writeFile(most.file("Global.BSA"), test::readFile(test::demoDataFolder() + "Global.BSA"));
    ASSERT_EQ(std::remove(most.file("Charsht.col").c_str()), 0);
    const ProcessResult sheetless = runQuellmar({ "--headless", "--script", "-", most.path() }, false, "frame\n");
    EXPECT_EQ(sheetless.status, 0) << sheetless.err;
    EXPECT_NE(sheetless.err.find("quellmar: missing in " + most.path() + ": Charsht.col; the program runs without them\n"),
              std::string::npos)
        << sheetless.err;
}

// A damaged archive is as unreadable as a missing one: a scripted run says
// so in one line naming the folder and the reason, and --dump exits with 1
// and writes nothing. An archive of no entries is readable: it holds nothing
// to show or dump, and nothing is said about it.
TEST(Program, AnArchiveWhoseIndexCannotBePlacedIsUnreadable)
{
    const std::vector<uint8_t> archive = test::readFile(test::demoDataFolder() + "Global.BSA");
    ASSERT_GT(archive.size(), 2000000u);
    std::vector<uint8_t> noise(5000);
    std::mt19937 random(11);
    for (uint8_t& byte : noise)
        byte = static_cast<uint8_t>(random());
    noise[0] = 0xAA; // 31402 entries
    noise[1] = 0x7A;
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        bool looseFiles; // the demo data's beside it
        const char* reason;
    };
    const Case cases[] = {
        { "cut short", std::vector<uint8_t>(archive.begin(), archive.begin() + 2000000), true,
          "its index of 375 entries needs " },
        { "random bytes", noise, false, "its index of 31402 entries does not fit the file" },
    };
    for (const Case& c : cases) {
        test::TempFolder folder;
        if (c.looseFiles)
            copyLooseFiles(folder.path());
        test::writeFile(folder.file("Global.BSA"), c.bytes);

        const ProcessResult run = runQuellmar({ "--headless", "--script", "-", folder.path() }, false, "frame\n");
        EXPECT_EQ(run.status, 0) << run.err;
        const std::string start = "quellmar: no readable Global.BSA in " + folder.path() + ": ";
        const size_t at = run.err.find(start);
        ASSERT_NE(at, std::string::npos) << c.what << ": " << run.err;
        const std::string line = run.err.substr(at, run.err.find('\n', at) + 1 - at);
        EXPECT_NE(line.find(c.reason), std::string::npos) << line;
        EXPECT_EQ(line.find("also missing: Pal.col, Charsht.col, FONT_B.DAT, ") != std::string::npos, !c.looseFiles)
            << line;
        // Nothing of it is taken: no entry is cut or dropped.
        EXPECT_EQ(run.err.find("runs past the end"), std::string::npos) << run.err;

        test::TempFolder out;
        const ProcessResult dump = runQuellmar({ "--dump", "all", "--output", out.path(), folder.path() }, false);
        EXPECT_EQ(dump.status, 1) << c.what;
        EXPECT_EQ(dump.out, "");
        EXPECT_EQ(dump.err, line);
        EXPECT_FALSE(test::exists(out.file("GlobalIndex.txt")));
        EXPECT_FALSE(test::exists(out.file("Images")));
    }

    test::TempFolder empty;
    copyLooseFiles(empty.path());
    test::writeFile(empty.file("Global.BSA"), std::vector<uint8_t> { 0, 0 });
    const ProcessResult run = runQuellmar({ "--headless", "--script", "-", empty.path() }, false, "frame\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err.find("Global.BSA"), std::string::npos) << run.err;
    test::TempFolder out;
    const ProcessResult dump = runQuellmar({ "--dump", "index", "--output", out.path(), empty.path() }, false);
    EXPECT_EQ(dump.status, 0) << dump.err;
    EXPECT_TRUE(test::exists(out.file("GlobalIndex.txt")));
}

TEST(Program, ADisplayThatCannotBeOpenedIsReportedAsNoDisplay)
{
    const ProcessResult run = runQuellmar({}, true, "", { "/usr/bin/env", "DISPLAY=:7913", "WAYLAND_DISPLAY=" });
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(run.err, "quellmar: cannot open the display ':7913'; use --headless to run without one\n");
}

} // namespace
} // namespace qm
