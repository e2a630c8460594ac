#pragma once
// Saying why the dungeon is dark or blank: a data folder without a readable
// archive, or without some of the loose files, still starts (empty art,
// silence), but the user is told what is missing there, and why the archive
// could not be read.

#include "core/outcome.h"

#include <string>
#include <vector>

namespace qm {

struct MissingData {
    std::string folder;                  // the data folder looked in, ending with a separator
    std::string archiveProblem;          // why Global.BSA cannot be read; empty when it can
    std::vector<std::string> looseFiles; // loose files without a readable regular file, in load order

    bool any() const { return !archiveProblem.empty() || !looseFiles.empty(); }
};

// The loose files the program reads beside the archive: the two palettes,
// the five fonts, the two light tables and the water's frames.
std::vector<std::string> looseDataFiles();

// What the data folder `folder` lacks, given how reading its archive went.
MissingData findMissingData(const std::string& folder, const Outcome& archive);

// One line (no "quellmar: " and no line end) naming the data folder, the
// archive's problem and the missing loose files. For standard error and --dump.
std::string missingDataLine(const MissingData& missing);

// The same for the message box, over a few lines.
std::string missingDataBoxText(const MissingData& missing);

} // namespace qm
