#include "world/game_context.h"

#include "data/archive.h"

namespace qm {

bool GameContext::startUp(WarningFunction warn)
{
    loadGlobalData();
    loadArt();
    // The sound effects come after the art and before the dungeon; the
    // first start converts them and may show the cache warning.
    loadSounds(soundSlots, mixer, warn);
    buildDungeon();
    // Last: the device starts refilling from the mixer at once.
    mixer.open();
    return true;
}

} // namespace qm
