#include "data/data_set.h"

#include "platform/files.h"

namespace qm {

EntryBytes DataSet::read(const char* name) const
{
    if (!folder.empty())
        return archive.read(folder, name);
    const int32_t entry = archive.find(name);
    return entry < 0 ? EntryBytes() : EntryBytes(archive.entryData(entry), archive.index[static_cast<size_t>(entry)].size);
}

std::string DataSet::path(std::string_view name) const { return folder.empty() ? std::string() : resolvePath(folder, name); }

const DataSet& emptyDataSet()
{
    static const DataSet none;
    return none;
}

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
