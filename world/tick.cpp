#include "world/game_context.h"

namespace qm {

void GameContext::tick(uint32_t dt) { frameDelta = dt; }
void GameContext::castSpell(uint32_t) { }

} // namespace qm
