#include "world/game_context.h"

namespace qm {

void GameContext::drawSpriteObject(int32_t) { }
void GameContext::drawCreature(int32_t) { }
void GameContext::drawProjectile(int32_t) { }

} // namespace qm
