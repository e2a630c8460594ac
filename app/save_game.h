#pragma once
// The running program's game saved to a file and loaded back: the world,
// the frame count beside it and the sound's voices and clock, so that the
// loaded game goes on exactly as the saved one would have.

#include "core/outcome.h"

#include <string>

namespace qm {

struct Program;

// Writes the game as it stands to `path`, whole or not at all. A failure
// says why: "cannot write 'PATH': REASON".
Outcome saveGameFile(Program& program, const std::string& path);

// Loads the saved game of `path` into the running world. A failure says
// why in one line ("cannot load 'PATH': REASON") and leaves the running
// world exactly as it was.
Outcome loadGameFile(Program& program, const std::string& path);

} // namespace qm
