#pragma once
// quellmar --dump LIST [DATAFOLDER]: the Dump menu's commands without a
// window, a world or the sound cache.

#include "data/data_set.h"
#include "export/output_folder.h"

#include <ostream>
#include <string_view>

namespace qm {

// Loads the data set of `dataFolder` (empty: the current folder), runs the listed
// commands in menu order below `output` and prints one line for each to
// `out`: the menu name, the files written, where, and the time taken. Returns the exit
// status: 0, or 1 with a one-line reason on `err` when the archive cannot be
// read or the list is not valid, or when a dump cannot write what it writes
// (that dump stops at its first failure, which the line names with its
// reason and the whole files written before it; the others run).
// The data set of `dataFolder` (empty: the current folder) for a run
// without a window, or false with the reason on one line of `err`.
bool loadDataForCommandLine(std::string_view dataFolder, DataSet& data, std::ostream& err);

int runDumpsFromCommandLine(std::string_view dataFolder, std::string_view list, const OutputFolder& output, std::ostream& out, std::ostream& err);

} // namespace qm
