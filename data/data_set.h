#pragma once
// One data set: the files of one data folder as the program uses them (the
// archive, its palettes, fonts and light tables), made by one load. Data sets are values:
// two can live side by side, and nothing of one is shared with another.

#include "data/archive.h"
#include "data/font.h"
#include "data/light_table.h"
#include "data/palette.h"
#include "core/outcome.h"

#include <string>
#include <string_view>

namespace qm {

struct DataSet {
    std::string folder;  // always ends with a separator
    Archive archive;     // empty when it could not be read
    Outcome archiveRead; // why the archive could not be read, for the start-up reports
    Palettes palettes;   // all zero where a file is missing
    Fonts fonts;         // empty where a file is missing
    LightTable lightNormal {}; // "NORMAL.LGT", unshaded where the file lacks rows
    LightTable lightFog {};    // "FOG.LGT", likewise

    // Lookup and reading as Archive's, loose files from this set's folder
    // (a set of no folder has none).
    int32_t find(const char* name) const { return archive.find(name); }
    EntryBytes read(const char* name) const { return archive.read(folder, name); }
    // The path of a file or folder of this set's folder, each part matched
    // ignoring letter case when the exact spelling does not exist; `name`
    // uses '/' between folders. Empty for a set of no folder.
    std::string path(std::string_view name) const;
};

// Loads the data set of `folder` (empty: the current folder, and a folder
// without a trailing separator gets one). A missing
// archive, palette or font does not stop the load: the set then lacks it, and
// the archive's reason is kept in archiveRead.
DataSet loadDataSet(std::string_view folder);

// Whether a data set can be loaded from `folder` at all: it is a folder
// (empty: the current one), else "no such folder: ..." or "not a folder: ...".
Outcome checkDataFolder(std::string_view folder);

// loadDataSet of a folder that may not be there: the set, or why there is
// none (checkDataFolder).
OutcomeOf<DataSet> openDataSet(std::string_view folder);

} // namespace qm
