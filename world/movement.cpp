#include "world/game_context.h"

namespace qm {

void GameContext::turn(uint32_t, bool) { }
void GameContext::walk(uint32_t, bool) { }
void GameContext::steerWithMouse(uint32_t) { }

} // namespace qm
