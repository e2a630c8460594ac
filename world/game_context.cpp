#include "world/game_context.h"

namespace qm {

GameContext::~GameContext() = default;

} // namespace qm
