#include "world/game_context.h"

namespace qm {

void GameContext::updateProjectile(int32_t) { }

} // namespace qm
