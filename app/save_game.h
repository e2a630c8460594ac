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

// Whose keys count after a load: a script's go on as they were saved (it
// pressed them before the save and lets go of them after); a person's are
// what they hold now, so a load never leaves the player walking with no key
// down.
enum class HeldAfterLoad : uint8_t { AsSaved, AsHeldNow };

// Loads the saved game of `path` into the running world. A failure says
// why in one line ("cannot load 'PATH': REASON") and leaves the running
// world exactly as it was.
Outcome loadGameFile(Program& program, const std::string& path, HeldAfterLoad held);

} // namespace qm
