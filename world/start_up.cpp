#include "world/game_context.h"

#include "data/archive.h"
#include "platform/message_box.h"

namespace qm {

bool GameContext::startUp()
{
    loadGlobalData();
    loadArt();
    // The sound effects come after the art and before the dungeon; the
    // first start converts them and may show the cache warning.
    loadSounds(soundSlots, *this, &showWarningBox);
    buildDungeon();
    // Last: the device starts refilling from the mixer at once.
    open();
    return true;
}

} // namespace qm
