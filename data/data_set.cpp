#include "data/data_set.h"

#include "platform/files.h"

namespace qm {

DataSet loadDataSet(std::string_view folder)
{
    DataSet set;
    set.folder = folder.empty() ? std::string("./") : withTrailingSeparator(std::string(folder));
    loadPalettes(set.folder, set.palettes);
    loadFonts(set.folder, set.fonts);
    loadLightTable(set.folder, "FOG", set.lightFog.data());
    loadLightTable(set.folder, "NORMAL", set.lightNormal.data());
    set.archiveRead = readArchive(set.folder, set.archive);
    return set;
}

} // namespace qm
