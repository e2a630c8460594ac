#include "world/game_context.h"

#include "data/archive.h"

namespace qm {

GameContext::~GameContext() { shutDown(); }

void GameContext::shutDown() { freeGlobalData(); }

} // namespace qm
