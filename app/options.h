#pragma once
// The command line: quellmar [options] [DATAFOLDER].

#include <string>

namespace qm {

struct Options {
    std::string dataFolder;  // as given; empty for the current folder
    bool headless = false;   // Qt's offscreen platform, no visible window
    bool hasScript = false;
    std::string scriptPath;  // "-" reads standard input
    bool hasDump = false;    // write the chosen dumps and exit, no window
    std::string dumpList;    // as given to --dump, already checked
};

enum class OptionsOutcome {
    Run,          // start the program
    ShowHelp,     // print helpText() and exit with 0
    ShowVersion,  // print versionText() and exit with 0
    UsageError,   // print the message and usageLine() to stderr, exit with 2
};

// Longest data folder accepted (its separator included): file names are
// appended to it and the result must still be a path the system takes.
inline constexpr size_t kMaxDataFolderLength = 3800;

OptionsOutcome parseOptions(int argc, const char* const* argv, Options& options, std::string& message);

std::string usageLine();
std::string helpText();
std::string versionText();

} // namespace qm
