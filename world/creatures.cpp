// Creatures never move or fight; they only growl now and then.

#include "numerics/fixed_math.h"
#include "numerics/random.h"
#include "numerics/wrapping.h"
#include "world/content_tables.h"
#include "world/game_context.h"

namespace qm {

namespace {

constexpr uint32_t kGrowlLateness = 30000; // a growl time further back is not yet due (the clock wrapped)
constexpr int32_t kHearingDistance = 0x40000; // 8 cells

} // namespace

void GameContext::updateCreatureSound(int32_t index)
{
    if (index < 0 || index >= kMaxCreatures)
        return;
    Creature& creature = level.creatures[index];
    if (clock - creature.nextSoundTime >= kGrowlLateness)
        return;
    const int32_t distance = fixedLength(wrapSub(creature.x, player.x), wrapSub(player.z, creature.z));
    // Quieter with distance; beyond 8 cells silent, but the next growl is
    // still scheduled.
    if (distance < kHearingDistance && creature.kind >= 0 && creature.kind < kCreatureKindRows)
        emitSound(creatureTable[creature.kind].growlSound, 1, static_cast<uint32_t>(256 - (distance >> 10)));
    creature.nextSoundTime = clock + static_cast<uint32_t>(random.next() % 20000) + 10000;
}

} // namespace qm
