#include "export/output_folder.h"

#include "data/archive.h"
#include "platform/files.h"

namespace qm {

bool makeOutputFolder(const char* name)
{
    if (name == nullptr || name[0] == '\0')
        return false;
    // dataPath finds an existing folder whatever its letter case, so the files
    // written later through dataPath land in the same folder.
    return makeFolder(dataPath(name));
}

} // namespace qm
