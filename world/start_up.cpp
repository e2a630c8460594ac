#include "world/game_context.h"

#include "data/archive.h"

namespace qm {

bool GameContext::startUp()
{
    loadGlobalData();
    return true;
}

void GameContext::shutDown()
{
    freeGlobalData();
}

} // namespace qm
