#include "world/game_context.h"

namespace qm {

void GameContext::leftClick() { }
void GameContext::setRightButton(bool pressed) { rightButtonHeld = pressed ? 1 : 0; }
void GameContext::escape() { }
void GameContext::identify(int32_t) { }
void GameContext::showMessage() { }

} // namespace qm
