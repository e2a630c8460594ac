#include "world/game_context.h"

namespace qm {

void GameContext::clearPlacements() { }
void GameContext::addDoor(int32_t, int32_t, int32_t) { }
void GameContext::buildDungeon() { }

const Cell& GameContext::cellAt(int32_t column, int32_t row) const
{
    static const Cell outside { Cell::Solid | Cell::Floor | Cell::Ceiling, 11, 13, 5, 0 };
    if (column < 0 || row < 0 || column >= kMapSize || row >= kMapSize)
        return outside;
    return map[row][column];
}

} // namespace qm
