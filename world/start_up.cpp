#include "world/game_context.h"


namespace qm {

Outcome GameContext::startUp()
{
    // Missing or damaged art does not stop start-up: what it would have
    // shown stays dark or blank, the program has told the user what the
    // data folder lacks, and the reasons entry by entry stay in the art set.
    // Nothing the art lacks keeps the world from being shown.
    loadArt();
    return Outcome::success();
}

} // namespace qm
