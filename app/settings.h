#pragma once
// What a window a person uses remembers between runs: the Quality menu's
// choices, the picture's shape, full screen, the window's place and size,
// and the last data and output folders. Scripted and headless runs never
// read or write them, so their frames never depend on a person's settings.

#include "app/options.h"
#include "numerics/outcome.h"
#include "platform/main_window.h"

#include <iosfwd>
#include <string>

namespace qm {

struct Program;

struct Settings {
    uint32_t renderWidth = 640; // the width of one of the render sizes (the height follows)
    bool smoothBlit = false;
    bool showFps = true;
    bool illuminate = true;
    ScaleMode scale = ScaleMode::Stretch;
    bool fullScreen = false;
    bool hasPlace = false;
    WindowPlace place;          // when hasPlace
    std::string dataFolder;     // empty: none remembered
    std::string outputFolder;   // empty: the default places
};

// Reads the file at `path` into `settings`. A missing file leaves the
// defaults quietly; an unreadable or malformed one (a value out of range
// included) leaves them too and says so in one line on `err`. False then.
bool loadSettings(const std::string& path, Settings& settings, std::ostream& err);
// Writes them whole (a full disk keeps the last file); a failure names the
// file and the system's reason.
Outcome saveSettings(const std::string& path, const Settings& settings);

// The command line wins: its scale, render size, full screen, output folder
// and DATAFOLDER stand; what it left open comes from the settings. Without a
// DATAFOLDER the remembered folder is taken while it still holds a
// Global.BSA, else the demo data (--demo-data's, or `installedDemoData`),
// else the current folder.
void mergeSettings(const Settings& settings, Options& options, const std::string& installedDemoData);

// The demo data installed beside the program (PREFIX/share/quellmar/demo-data/
// for PREFIX/bin/quellmar) when it holds a Global.BSA; empty otherwise.
std::string installedDemoDataFolder();

// True when `folder` (ending in '/') holds a Global.BSA, whatever its case.
bool holdsArchive(const std::string& folder);

// Puts a started program's window and menu into the remembered state
// (blit, the two toggles, the window's place). The render size is not among
// them: mergeSettings gives it to the view options the program starts with.
void applySettings(Program& program, const Settings& settings);

// The program's state as it would be remembered now.
Settings captureSettings(const Program& program);

} // namespace qm
