/*
 * Turns a folder name into a loaded DataSet. openDataSet checks the folder first and loads only if
 * it passes, while loadDataSet goes ahead regardless and leaves gaps in the set.
 */
#include "data/data_set.h"

#include "data/printable_text.h"
#include "platform/files.h"

namespace qm {

std::string DataSet::path(std::string_view name) const { return folder.empty() ? std::string() : resolvePath(folder, name); }

DataSet loadDataSet(std::string_view folder)
{
    DataSet set;
    // Set first because every loader below takes it. An empty name becomes "./", since an empty
    // folder would switch off loose files and path.
    set.folder = folder.empty() ? std::string("./") : withTrailingSeparator(std::string(folder));
    loadPalettes(set.folder, set.palettes);
    loadFonts(set.folder, set.fonts);
    loadLightTable(set.folder, "FOG", set.lightFog.data());
    loadLightTable(set.folder, "NORMAL", set.lightNormal.data());
    set.archiveRead = readArchive(set.folder, set.archive);
    return set;
}

Outcome checkDataFolder(std::string_view folder)
{
    const std::string path(folder);
    // An empty name passes unchecked, matching loadDataSet's use of the current folder.
    if (path.empty() || isFolder(path))
        return Outcome::success();
    return Outcome::failure((fileExists(path) ? "not a folder: " : "no such folder: ") + printablePath(path));
}

OutcomeOf<DataSet> openDataSet(std::string_view folder)
{
    if (Outcome usable = checkDataFolder(folder); !usable)
        return OutcomeOf<DataSet>::failure(std::move(usable.reason));
    return OutcomeOf<DataSet>::success(loadDataSet(folder));
}

} // namespace qm
