#include "world/game_context.h"

#include "data/archive.h"

namespace qm {

Outcome GameContext::startUp(const StartUpReports& reports)
{
    // A missing archive does not stop start-up: everything is dark, and
    // the user is told why before the cache warning.
    const bool archiveRead = loadGlobalData().ok;
    if (!archiveRead && reports.missingData != nullptr)
        reports.missingData();
    loadArt();
    // The sound effects come after the art and before the dungeon; the
    // first start converts them and may show the cache warning.
    loadSounds(soundSlots, mixer, reports.cacheWarning);
    buildDungeon();
    // Last: the device starts refilling from the mixer at once.
    // A device that cannot be opened leaves the world silent, not stopped.
    (void)mixer.open();
    return Outcome::success();
}

} // namespace qm
