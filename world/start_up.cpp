#include "world/game_context.h"

#include "data/archive.h"

namespace qm {

Outcome GameContext::startUp(const StartUpReports& reports)
{
    // Missing data does not stop start-up: what it would have shown stays
    // dark, and the user is told why before the cache warning.
    const Outcome archive = loadGlobalData();
    if (reports.missingData != nullptr)
        reports.missingData(archive);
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
