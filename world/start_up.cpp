#include "world/game_context.h"

#include "data/archive.h"

namespace qm {

Outcome GameContext::startUp(const StartUpReports& reports)
{
    // Missing data does not stop start-up: what it would have shown stays
    // dark, and the user is told why before anything else is loaded.
    const Outcome archive = loadGlobalData();
    if (reports.missingData != nullptr)
        reports.missingData(archive);
    loadArt();
    return Outcome::success();
}

} // namespace qm
