#include "world/game_context.h"

namespace qm {

void GameContext::turn(uint32_t, bool) { }
void GameContext::walk(uint32_t, bool) { }
void GameContext::steerWithMouse(uint32_t) { }
void GameContext::move(int32_t) { }
void GameContext::pushOut(int32_t, int32_t) { }
bool GameContext::isSolid(int32_t, int32_t) const { return true; }
bool GameContext::hasFloor(int32_t, int32_t) const { return true; }
bool GameContext::findCreatureNear(int32_t, int32_t, int32_t&) const { return false; }
void GameContext::updateCursorZone(uint32_t) { }

} // namespace qm
