#include "world/game_context.h"


namespace qm {

Outcome GameContext::startUp()
{
    // Missing data does not stop start-up: what it would have shown stays
    // dark (the program has told the user why).
    loadArt();
    return Outcome::success();
}

} // namespace qm
