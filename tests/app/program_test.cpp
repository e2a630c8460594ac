// The program as a user runs it: build/quellmar in a child process.

#include "tests/support/demo_data.h"
#include "tests/support/test_support.h"
#include "tests/writers/gif_read_back.h"
#include "tools/demodata/writers.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <dirent.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <thread>
#include <string>
#include <vector>

namespace qm {
namespace {

struct ProcessResult {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the program with `arguments`; `display` false removes DISPLAY and
// WAYLAND_DISPLAY from its environment. `input` becomes its standard input.
// A non-empty `launcher` (a command and its arguments) starts the program.
ProcessResult runQuellmar(const std::vector<std::string>& arguments, bool display, const std::string& input = "",
                          const std::vector<std::string>& launcher = {})
{
    test::TempFolder files;
    const std::string inPath = files.file("in");
    const std::string outPath = files.file("out");
    const std::string errPath = files.file("err");
    test::writeFile(inPath, input);

    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string variable = *entry;
        const bool isDisplay = variable.rfind("DISPLAY=", 0) == 0 || variable.rfind("WAYLAND_DISPLAY=", 0) == 0;
        if ((!isDisplay || display) && variable.rfind("SDL_AUDIODRIVER=", 0) != 0)
            environment.push_back(variable);
    }
    environment.push_back("SDL_AUDIODRIVER=dummy");
    std::vector<std::string> command = launcher;
    command.push_back(std::string(QM_BINARY_DIR) + "/quellmar");
    const std::string program = command.front();
    std::vector<char*> argv;
    for (const std::string& part : command)
        argv.push_back(const_cast<char*>(part.c_str()));
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& variable : environment)
        envp.push_back(variable.data());
    envp.push_back(nullptr);

    ProcessResult run;
    const pid_t child = ::fork();
    if (child == 0) {
        const int in = ::open(inPath.c_str(), O_RDONLY);
        const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(in, 0);
        ::dup2(out, 1);
        ::dup2(err, 2);
        ::execve(program.c_str(), argv.data(), envp.data());
        ::_exit(127);
    }
    int status = 0;
    if (child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status))
        run.status = WEXITSTATUS(status);
    const std::vector<uint8_t> out = test::readFile(outPath);
    const std::vector<uint8_t> err = test::readFile(errPath);
    run.out.assign(out.begin(), out.end());
    run.err.assign(err.begin(), err.end());
    return run;
}

TEST(Program, HelpAndVersionNeedNoDisplay)
{
    const ProcessResult help = runQuellmar({ "--help" }, false);
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("Usage: quellmar [options] [DATAFOLDER]"), std::string::npos);
    const ProcessResult version = runQuellmar({ "--version" }, false);
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind("quellmar ", 0), 0u) << version.out;
}

TEST(Program, UsageErrorsExitWithTwo)
{
    for (const std::vector<std::string>& arguments :
         { std::vector<std::string> { "--bogus" }, { "--script" }, { "a", "b" } }) {
        const ProcessResult run = runQuellmar(arguments, true);
        EXPECT_EQ(run.status, 2) << arguments[0];
        EXPECT_NE(run.err.find("Usage: quellmar"), std::string::npos) << run.err;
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
    const char* xvfbRun = "/usr/bin/xvfb-run";
    if (::access(xvfbRun, X_OK) != 0)
        GTEST_SKIP() << "needs xvfb-run (Debian package xvfb)";
    test::TempFolder folder;
    // One recording to convert: the cache warning comes up.
    demo::ArchiveBuilder archive;
    archive.add("DIRTL.VOC", demo::encodeVoc(demo::Bytes(200, 140), demo::kVocRate11111));
    test::writeFile(folder.file("Global.BSA"), archive.build());
    const std::string script = folder.file("run.txt");
    test::writeFile(script, std::string("frame\nmenu 32822\nmenu 32831\nresize 1000 700\nframe\nmenu 32830\n"
                                        "menu 32820\nwait 100\nmenu 105\n"));
    // The timeout turns a box that waits into a failure instead of a hang.
    const ProcessResult run = runQuellmar({ "--script", script, folder.path() }, false, "",
                                          { "/usr/bin/timeout", "60", xvfbRun, "-a" });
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
    EXPECT_NE(failed.err.find("line 2: cannot write the screenshot"), std::string::npos) << failed.err;
}

// A program started in the background, its output in files.
struct RunningProgram {
    pid_t pid = -1;
    test::TempFolder files;

    explicit RunningProgram(const std::vector<std::string>& arguments)
    {
        std::vector<std::string> command { std::string(QM_BINARY_DIR) + "/quellmar" };
        command.insert(command.end(), arguments.begin(), arguments.end());
        const std::string errPath = files.file("err");
        pid = ::fork();
        if (pid == 0) {
            ::setenv("SDL_AUDIODRIVER", "dummy", 1);
            const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ::dup2(err, 2);
            std::vector<char*> argv;
            for (std::string& part : command)
                argv.push_back(part.data());
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
    }
    ~RunningProgram()
    {
        if (pid > 0 && ::waitpid(pid, nullptr, WNOHANG) == 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    }

    // True once one of its threads has a name starting with `prefix`.
    bool hasThread(const std::string& prefix) const
    {
        const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
        DIR* folder = ::opendir(tasks.c_str());
        if (folder == nullptr)
            return false;
        bool found = false;
        while (const dirent* entry = ::readdir(folder)) {
            std::ifstream comm(tasks + "/" + entry->d_name + "/comm");
            std::string name;
            found = found || (std::getline(comm, name) && name.rfind(prefix, 0) == 0);
        }
        ::closedir(folder);
        return found;
    }

    // The exit status once it has ended (-1 if it died of a signal), or
    // nothing if it is still running after `patience`.
    std::optional<int> waitForExit(std::chrono::seconds patience)
    {
        const auto end = std::chrono::steady_clock::now() + patience;
        while (std::chrono::steady_clock::now() < end) {
            int status = 0;
            if (::waitpid(pid, &status, WNOHANG) == pid) {
                pid = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return std::nullopt;
    }
};

// Ctrl+C in the terminal and SIGTERM at logout end the program as File ->
// Exit does, also while the sound device is open.
TEST(Program, InterruptAndTerminateEndTheRunWithTheDeviceOpen)
{
    test::TempFolder folder;
    for (const int signal : { SIGINT, SIGTERM }) {
        RunningProgram program({ "--headless", folder.path() });
        ASSERT_GT(program.pid, 0);
        // The device's thread is there once start-up is done.
        for (int i = 0; i < 3000 && !program.hasThread("SDLAudio"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_TRUE(program.hasThread("SDLAudio")) << "no audio device opened";
        ::kill(program.pid, signal);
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
    RunningProgram program(arguments);
    for (int i = 0; i < 3000 && !program.hasThread("SDLAudio"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(program.hasThread("SDLAudio")) << "no audio device opened";
    ::kill(program.pid, SIGTERM);
    status = program.waitForExit(std::chrono::seconds(30));
    const std::vector<uint8_t> err = test::readFile(program.files.file("err"));
    return std::string(err.begin(), err.end());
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
        EXPECT_NE(run.err.find("\nUsage: quellmar"), std::string::npos) << run.err;
    }

    test::TempFolder out;
    const ProcessResult dump = runQuellmar({ "--dump", "index", "--render", "2560x1600", "--threads", "5",
                                             "--output", out.path(), test::demoDataFolder() },
                                           false);
    EXPECT_EQ(dump.status, 0) << dump.err;
    EXPECT_TRUE(test::exists(out.file("GlobalIndex.txt")));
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
        EXPECT_EQ(window.text(), held) << arguments[0];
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
            EXPECT_EQ(run.err, "quellmar: no such folder: " + shown + "\n") << place;
        }
    }
}

TEST(Program, AFolderWithoutTheArchiveSaysWhyEverythingIsDark)
{
    test::TempFolder folder;
    test::writeFile(folder.file("Pal.col"), std::vector<uint8_t>(776, 1));
    const ProcessResult run = runQuellmar({ "--headless", "--script", "-", folder.path() }, false, "frame\n");
    EXPECT_EQ(run.status, 0) << run.err;
    const std::string line = "quellmar: no readable Global.BSA, Charsht.col in " + folder.path()
        + ": the dungeon stays dark and silent; run.sh without a DATAFOLDER starts on the demo data\n";
    EXPECT_NE(run.err.find(line), std::string::npos) << run.err;
}

TEST(Program, ADisplayThatCannotBeOpenedIsReportedAsNoDisplay)
{
    const ProcessResult run = runQuellmar({}, true, "", { "/usr/bin/env", "DISPLAY=:7913", "WAYLAND_DISPLAY=" });
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(run.err, "quellmar: cannot open the display ':7913'; use --headless to run without one\n");
}

} // namespace
} // namespace qm
