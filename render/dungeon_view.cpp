#include "world/game_context.h"

namespace qm {

void GameContext::drawDungeonView(uint32_t) { }
void GameContext::drawCell(int32_t, int32_t) { }
int32_t GameContext::doorOpenFraction(const Door&) const { return 0; }

} // namespace qm
