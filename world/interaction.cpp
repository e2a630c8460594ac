#include "world/game_context.h"

namespace qm {

void GameContext::leftClick() { }
void GameContext::setRightButton(bool pressed) { rightButtonHeld = pressed ? 1 : 0; }
void GameContext::escape() { }

} // namespace qm
