#pragma once
// What a window a person uses remembers between runs: the Quality menu's
// choices, the picture's shape, full screen, the window's place and size,
// and the last data, output and export folders, as they were chosen in the window;
// the command line's values are for one run. Scripted and headless runs
// never read or write them, so their frames never depend on a person's
// settings.

#include "app/options.h"
#include "core/outcome.h"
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
    std::string exportFolder;   // where the archive browser last exported; empty: none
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

// The program's state as it is now.
Settings captureSettings(const Program& program);

// What is remembered: each value the window changed during the run (it is
// not as it was at the start) as it is now, every other as the file held it,
// so that what the command line gave for one run is not remembered.
Settings settingsToRemember(const Settings& read, const Settings& atStart, const Settings& now);

// A person's window, started: the settings read from the file are applied,
// then the command line's render size over them (it enlarges a smaller
// remembered window, as its menu item would). From here on the program
// remembers in `path` (nowhere when empty) what the window changes.
void startRemembering(Program& program, const Settings& read, const Options& options, const std::string& path);

} // namespace qm
