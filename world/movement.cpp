#include "app/fixed_math.h"
#include "app/wrapping.h"
#include "world/game_context.h"

namespace qm {

namespace {

constexpr int32_t kCollisionRadius = 11796; // 0.36

} // namespace

void GameContext::turn(uint32_t, bool) { }
void GameContext::walk(uint32_t, bool) { }
void GameContext::steerWithMouse(uint32_t) { }
void GameContext::move(int32_t) { }
void GameContext::pushOut(int32_t, int32_t) { }

bool GameContext::isSolid(int32_t column, int32_t row) const
{
    const Cell& cell = cellAt(column, row);
    if ((cell.flags & (Cell::SwingDoor | Cell::Portcullis)) != 0) {
        // A door is a wall until it is fully open; a door index with no
        // door behind it stays shut.
        if (cell.doorIndex < 0 || cell.doorIndex >= kMaxDoors)
            return true;
        return (doors[cell.doorIndex].state & Door::Open) == 0;
    }
    return (cell.flags & Cell::Solid) != 0;
}

bool GameContext::hasFloor(int32_t column, int32_t row) const { return (cellAt(column, row).flags & Cell::Floor) != 0; }

bool GameContext::findCreatureNear(int32_t x, int32_t z, int32_t& index) const
{
    bool found = false;
    int32_t nearest = 0;
    for (int32_t i = 0; i < kMaxCreatures; ++i) {
        const Creature& creature = creatures[i];
        if (creature.state <= 1)
            continue;
        const int32_t dx = wrapSub(creature.x, x);
        const int32_t dz = wrapSub(creature.z, z);
        if (iabs(dx) >= kCollisionRadius || iabs(dz) >= kCollisionRadius)
            continue;
        const int32_t distance = fixedLength(dx, dz);
        if (distance < kCollisionRadius && (!found || distance < nearest)) {
            found = true;
            nearest = distance;
            index = i;
        }
    }
    return found;
}

void GameContext::updateCursorZone(uint32_t) { }

} // namespace qm
