#pragma once
// Where the dumps and the menu's screenshot are written: below the data
// folder and in the current folder, or, with --output DIR, all below DIR
// (for a data folder on a read-only disk, or one shared by several users).

#include "numerics/outcome.h"

#include <string>
#include <string_view>
#include <vector>

namespace qm {

// Empty (below the data folder, the default), or a folder ending in '/'.
extern std::string outputFolder;

// Sets outputFolder from a command-line value: empty keeps the default, and
// a value without a trailing separator gets one.
void setOutputFolder(std::string_view folder);

// The folder the dumps are written below: outputFolder, or the data folder.
std::string outputRoot();

// The places of a dump's list ("Anims/, CIF/"), one by one.
std::vector<std::string_view> outputPlacesOf(std::string_view places);

// `name` below outputFolder, or below the data folder when it is empty;
// components that exist are found whatever their letter case, like dataPath.
std::string outputPath(std::string_view name);

// The file of the menu's "Screen Shot": "screen.gif" in the current folder,
// or below outputFolder, which is made (with its parents) when missing.
std::string screenshotFile();

// Creates the one folder `name` (no parents) below the output place. An
// existing folder is fine. False when it cannot be made; callers go on
// regardless and simply fail to create their files later.
bool makeOutputFolder(const char* name);

// Before a dump writes anything: `places` lists what it writes below the
// output place, comma-separated, folders with a trailing '/' ("Anims/, CIF/"
// or "GlobalIndex.txt"). When all can be written, makes outputFolder (with
// its parents) and the folders. Otherwise nothing is made, and the failure
// names the first place that cannot be written, the system's reason, and
// suggests --output when it was not given.
Outcome prepareDumpOutput(std::string_view places);

} // namespace qm
