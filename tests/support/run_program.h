#pragma once
// The program as a user runs it: build/quellmar in a child process, its
// standard output and error caught in files.

#include <string>
#include <vector>

namespace qm::test {

struct ProcessResult {
    int status = -1; // the exit status; -1 when ended by a signal
    int signal = 0;  // the signal that ended it, if one did
    std::string out;
    std::string err;
};

// Runs the program with `arguments`; `display` false removes DISPLAY and
// WAYLAND_DISPLAY from its environment. `input` becomes its standard input.
// A non-empty `launcher` (a command and its arguments) starts the program.
// SDL_AUDIODRIVER is "dummy" unless `environment` sets it; `environment`
// adds NAME=VALUE entries (or replaces them).
ProcessResult runQuellmar(const std::vector<std::string>& arguments, bool display, const std::string& input = "",
                          const std::vector<std::string>& launcher = {},
                          const std::vector<std::string>& environment = {});

} // namespace qm::test
