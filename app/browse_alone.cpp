#include "app/browse_alone.h"

#include "app/archive_browser.h"
#include "data/data_set.h"
#include "data/printable_text.h"
#include "platform/files.h"
#include "sound/sound_system.h"

#include <cstdio>
#include <memory>

namespace qm {

int browseAlone(const std::string& dataFolder, const Settings& settings, const std::string& settingsPath,
                QuitMessage& quit)
{
    OutcomeOf<DataSet> opened = openDataSet(dataFolder);
    if (!opened) {
        std::fprintf(stderr, "quellmar: %s\n", opened.reason.c_str());
        return 1;
    }
    const DataSet& data = *opened;
    // The loose files still show without an archive; the user hears why
    // the list is short.
    if (!data.archiveRead)
        std::fprintf(stderr, "quellmar: %s\n", data.archiveRead.reason.c_str());

    // No game sounds are loaded: the mixer plays only what the browser lends it.
    SoundSystem sound;
    if (const Outcome heard = sound.open(false); !heard)
        std::fprintf(stderr, "quellmar: %s\n", heard.reason.c_str());

    const BoxPolicy boxes { .quit = &quit };
    Settings remembered = settings;
    ArchiveBrowser browser(data, &sound, boxes);
    if (!settings.exportFolder.empty())
        browser.exportFolder = settings.exportFolder;
    browser.exportFolderChosen = [&](const std::string& folder) {
        remembered.exportFolder = withTrailingSeparator(absolutePath(folder));
        if (settingsPath.empty())
            return;
        if (const Outcome saved = saveSettings(settingsPath, remembered); !saved)
            std::fprintf(stderr, "quellmar: %s\n", saved.reason.c_str());
    };
    browser.show();
    while (browser.isOpen() && !quit.posted)
        waitForEvents();
    return quit.posted ? quit.exitCode : 0;
}

} // namespace qm
