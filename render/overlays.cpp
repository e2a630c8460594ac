#include "world/game_context.h"

namespace qm {

void GameContext::drawWeapon(uint32_t) { }
void GameContext::drawCastEffect(uint32_t) { }

} // namespace qm
