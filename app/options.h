#pragma once
// The command line: quellmar [options] [DATAFOLDER].

#include "platform/picture_fit.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace qm {

// How the frames are drawn and shown; every default is the plain window.
struct ViewOptions {
    bool fullScreen = false;               // start full screen
    ScaleMode scale = ScaleMode::Stretch;  // the picture's shape in the window
    uint32_t framesPerSecond = 0;          // at most this many frames a second; 0: no cap
    uint32_t renderScale = 2;              // the frame is 320 x 200 times this (1 .. 8)
    uint32_t drawThreads = 0;              // threads drawing a frame; 0: one per core
};

struct Options {
    std::string dataFolder;  // as given; empty for the current folder
    bool hasDataFolder = false; // a DATAFOLDER was on the command line
    std::string demoDataFolder; // taken when no DATAFOLDER is given (run.sh's demo data)
    bool headless = false;   // Qt's offscreen platform, no visible window
    bool hasScript = false;
    std::string scriptPath;  // "-" reads standard input
    bool hasDump = false;    // write the chosen dumps and exit, no window
    std::string dumpList;    // as given to --dump, already checked
    bool browse = false;     // the archive browser in a window of its own, no dungeon
    bool hasList = false;    // print the archive's entries and exit, no window
    bool hasExtract = false; // write the named entries and exit, no window
    std::string extractNames; // as given to --extract, already checked
    bool raw = false;        // --raw: --extract writes the entries as stored
    bool png = false;        // --png: --extract writes pictures as PNG
    std::string outputFolder; // below which dumps and screenshots go; empty: as always
    std::string audioOut;    // WAV file that records the sound; empty: none
    std::string recordPath;  // the run is recorded there as a script; empty: not recorded
    bool realTime = false;   // --script plays at the pace of its frames
    std::string loadGame;    // --load: the saved game to start from; empty: none
    ViewOptions view;
    // Given on the command line, so that a remembered setting does not override them.
    bool hasScale = false;
    bool hasFps = false;
    bool hasRender = false;
    bool noSettings = false; // --no-settings: the window neither reads nor writes the settings file
};

// Highest --fps accepted: a frame a millisecond.
inline constexpr uint32_t kMaxFramesPerSecond = 1000;
// Highest --threads accepted: more than any desktop has cores, and still
// 25 rows a thread at the largest render size.
inline constexpr uint32_t kMaxDrawThreads = 64;

enum class OptionsOutcome {
    Run,          // start the program
    ShowHelp,     // print helpText() and exit with 0
    ShowVersion,  // print versionText() and exit with 0
    UsageError,   // print the message and usageHint() on one line to stderr, exit with 2
};

// Longest data folder accepted (its separator included): file names are
// appended to it and the result must still be a path the system takes.
inline constexpr size_t kMaxDataFolderLength = 3800;

// Parses the command line; without a DATAFOLDER, --demo-data's folder (if
// any) becomes the data folder.
OptionsOutcome parseOptions(int argc, const char* const* argv, Options& options, std::string& message);

// The names of the picture's shapes, as --scale and the settings file take them.
bool scaleModeNamed(std::string_view name, ScaleMode& mode);
const char* scaleModeName(ScaleMode mode);

// What a usage error's line ends with: where to read how it is done.
std::string usageHint();
std::string helpText();
std::string versionText();

} // namespace qm
