#pragma once
// Saving and loading the game from the window: File -> Save Game... and
// Load Game... through the file dialog, and the quick slot of F5 and F9,
// one for each data folder. Saved games live in the saves folder unless the
// dialog says otherwise. Each says what it did in the window's title; a
// game that could not be saved or loaded is a box (a line on standard error
// when nobody can answer) naming why, and the game goes on as it was.

#include "app/shell.h"

#include <string>

namespace qm {

struct Program;

// "$XDG_DATA_HOME/quellmar/saves/" (an absolute XDG_DATA_HOME), else
// "~/.local/share/quellmar/saves/"; empty without a home.
std::string savesFolder();

// The quick slot of the data folder `dataFolder` in `folder`: a name of
// its own for each data folder, from the folder's absolute path.
std::string quickSavePath(const std::string& folder, const std::string& dataFolder);

// One of the window's commands on saved games.
void runGameFileCommand(Program& program, Shell::GameFile action);

} // namespace qm
