#pragma once
// The program as a user runs it: build/quellmar in a child process with its
// own arguments, environment and standard input, its output kept in files.

#include "tests/support/test_support.h"

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace qm::test {

class QuellmarProcess {
public:
    // Starts build/quellmar with `arguments` and the test's environment
    // changed by `environment`: "NAME=value" sets a variable, a bare "NAME"
    // removes it. `input` is its standard input. A non-empty `launcher` (a
    // command and its arguments) starts the program.
    QuellmarProcess(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
                    const std::string& input = "", const std::vector<std::string>& launcher = {});
    // A program still running when the test ends is killed.
    ~QuellmarProcess();
    QuellmarProcess(const QuellmarProcess&) = delete;
    QuellmarProcess& operator=(const QuellmarProcess&) = delete;

    bool started() const { return pid > 0; }
    void signal(int number) const;

    // Its exit status, or 128 + the signal that ended it.
    int wait();
    // The same once it has ended, or nothing while it still runs after
    // `patience`.
    std::optional<int> waitForExit(std::chrono::milliseconds patience);

    // Polls `condition` every 10 ms until it holds or `patience` has passed
    // (a slow start is no failure in itself); true when it held.
    template <typename Condition>
    bool waitFor(Condition condition, std::chrono::milliseconds patience = std::chrono::seconds(60)) const
    {
        const auto end = std::chrono::steady_clock::now() + patience;
        while (!condition()) {
            if (std::chrono::steady_clock::now() >= end)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return true;
    }

    // True once one of its threads has a name starting with `prefix` (SDL's
    // sound device runs on "SDLAudio..." once it is open).
    bool hasThread(const std::string& prefix) const;

    std::string out() const { return text("out"); }
    std::string err() const { return text("err"); }

private:
    std::string text(const char* name) const;

    TempFolder files;
    pid_t pid = -1;
    int status = -1;
};

struct ProcessResult {
    int status = -1; // the exit status; -1 when ended by a signal
    int signal = 0;  // the signal that ended it, if one did
    std::string out;
    std::string err;
};

// Runs the program to its end; `display` false removes DISPLAY and
// WAYLAND_DISPLAY from its environment. SDL_AUDIODRIVER is "dummy" unless
// `environment` (as for QuellmarProcess) says otherwise.
ProcessResult runQuellmar(const std::vector<std::string>& arguments, bool display, const std::string& input = "",
                          const std::vector<std::string>& launcher = {},
                          const std::vector<std::string>& environment = {});

} // namespace qm::test
