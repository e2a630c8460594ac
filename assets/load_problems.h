#pragma once
// Why a piece of art is missing or blank: each loader says it in a line that
// names its entry ("NAME: what is wrong"), and whoever loads a whole set of
// art keeps those lines, so the reasons stay at hand after start-up (for a
// report or a browser of the archive) instead of being dropped.

#include "core/outcome.h"

#include <string>
#include <string_view>
#include <vector>

namespace qm {

// The reason line for entry `name` (printable: names come from data files):
// "NAME: what". A null name reads "(no name)".
std::string entryProblem(const char* name, std::string_view what);

struct LoadProblems {
    std::vector<std::string> lines; // in load order, each once

    // Keeps a failure's reason, unless the same line is kept already (the
    // same entry loaded into several places fails the same way each time).
    // A reason of several lines (from a loader of several entries) adds
    // each of them.
    void note(const Outcome& outcome);
    bool any() const { return !lines.empty(); }
};

} // namespace qm
