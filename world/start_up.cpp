#include "world/game_context.h"

#include "data/archive.h"
#include "data/missing_data.h"
#include "platform/message_box.h"

#include <cstdio>

namespace qm {

namespace {

// Before the cache warning: with no archive everything is dark, and the user
// should know why. Unattended runs get one line on standard error.
void reportMissingData()
{
    const std::vector<std::string> missing = missingDataFiles(false);
    if (unattended())
        std::fprintf(stderr, "quellmar: %s\n", missingDataLine(missing).c_str());
    else
        showWarningBox("Warning", missingDataBoxText(missing).c_str());
}

} // namespace

bool GameContext::startUp()
{
    const bool archiveRead = loadGlobalData();
    if (!archiveRead)
        reportMissingData();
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
