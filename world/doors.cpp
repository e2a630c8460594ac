#include "world/game_context.h"

namespace qm {

void GameContext::openDoor(int32_t) { }
void GameContext::updateDoors() { }

} // namespace qm
