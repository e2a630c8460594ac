#include "world/game_context.h"

namespace qm {

void GameContext::toggleWeapon() { }
void GameContext::updateWeapon() { }

} // namespace qm
