#pragma once
// Where the dumps and the menu's screenshot are written: below the data
// folder and in the current folder, or, with --output DIR (or a folder
// chosen in the window), all below DIR (for a data folder on a read-only
// disk, or one shared by several users). The app owns the choice and hands
// it to every dump and shot.

#include "core/outcome.h"

#include <string>
#include <string_view>
#include <vector>

namespace qm {

struct OutputFolder {
    std::string dataFolder; // ends in '/': the place when none was chosen
    std::string chosen;     // empty (below the data folder), or a folder ending in '/'

    // The data folder's place, and the chosen folder as --output or the
    // window gave it (a missing trailing separator is added).
    OutputFolder(std::string_view data, std::string_view chosenFolder);

    // The folder the dumps are written below: the chosen one, or the data folder.
    const std::string& root() const { return chosen.empty() ? dataFolder : chosen; }
    // `name` below the root; components that exist are found whatever their
    // letter case, as in the data folder.
    std::string path(std::string_view name) const;
};

// What a dump writes below the output place: one or two places, each a
// folder (ending in '/') or a file.
struct DumpPlaces {
    const char* names[2] {};

    // The places as a person reads them, each after `prefix`: "Anims/, CIF/".
    std::string text(std::string_view prefix = {}) const;
};

// The file of the menu's "Screen Shot": "screen.gif" in the current folder,
// or below the chosen folder, which is made (with its parents) when missing.
std::string screenshotFile(const OutputFolder& output);

// Creates the one folder `name` (no parents) below the output place. An
// existing folder is fine. False when it cannot be made; callers go on
// regardless and simply fail to create their files later.
bool makeOutputFolder(const OutputFolder& output, const char* name);

// Before a dump writes anything: `places` lists what it writes below the
// output place, comma-separated, folders with a trailing '/' ("Anims/, CIF/"
// or "GlobalIndex.txt"). When all can be written, makes the chosen folder
// (with its parents) and the folders. Otherwise nothing is made, and the
// failure names the first place that cannot be written, the system's reason,
// and suggests --output when no folder was chosen.
Outcome prepareDumpOutput(const OutputFolder& output, const DumpPlaces& places);

} // namespace qm
