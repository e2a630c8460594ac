// The program as a user runs it: build/quellmar in a child process.

#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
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

} // namespace
} // namespace qm
