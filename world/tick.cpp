#include "world/game_context.h"

namespace qm {

void GameContext::tick(uint32_t dt) { frameDelta = dt; }

} // namespace qm
