#include "world/game_context.h"

namespace qm {

void GameContext::updateCreatureSound(int32_t) { }

} // namespace qm
