#include "world/game_context.h"

#include "data/archive.h"

namespace qm {

bool GameContext::startUp(const StartUpReports& reports)
{
    const bool archiveRead = loadGlobalData();
    // Before the cache warning: with no archive everything is dark, and the
    // user should know why.
    if (!archiveRead && reports.missingData != nullptr)
        reports.missingData();
    loadArt();
    // The sound effects come after the art and before the dungeon; the
    // first start converts them and may show the cache warning.
    loadSounds(soundSlots, mixer, reports.cacheWarning);
    buildDungeon();
    // Last: the device starts refilling from the mixer at once.
    mixer.open();
    return true;
}

} // namespace qm
