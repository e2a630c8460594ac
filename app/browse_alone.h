#pragma once
// quellmar --browse: the archive browser in a window of its own, without
// the dungeon, until it is closed or the run is ended by a signal.

#include "app/settings.h"
#include "platform/event_loop.h"

#include <string>

namespace qm {

// Needs the QApplication. Opens `dataFolder`'s data set and the sound
// device (a run without one shows sounds but cannot play them), shows the
// browser and waits on it. The export folder starts where `settings` says
// and a newly chosen one is remembered in `settingsPath` (nowhere when
// empty). Returns the exit status: 0, or 1 when the data cannot be loaded.
int browseAlone(const std::string& dataFolder, const Settings& settings, const std::string& settingsPath,
                QuitMessage& quit);

} // namespace qm
