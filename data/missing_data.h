#pragma once
// Saying why everything is dark: a data folder without a readable archive
// still starts (empty art, silence), but the user is told which of the
// files that matter most are missing and where the demo data comes from.

#include <string>
#include <vector>

namespace qm {

// The names, among the archive and the two palettes, that the data folder
// holds no readable regular file for, in that order; the archive always when
// `archiveRead` says it could not be read.
std::vector<std::string> missingDataFiles(bool archiveRead);

// One line (no "quellmar: " and no line end) naming the data folder and the
// missing files. For standard error and --dump.
std::string missingDataLine(const std::vector<std::string>& missing);

// The same for the message box, over a few lines.
std::string missingDataBoxText(const std::vector<std::string>& missing);

} // namespace qm
