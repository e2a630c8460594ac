#pragma once
// The demo data set, generated once per test program into a temporary
// folder that is removed at exit. Tests that use it link qm_demodata.

#include "tests/support/test_support.h"
#include "tools/demodata/generator.h"

#include <string>

namespace qm::test {

// The folder's path, ending in '/'.
inline const std::string& demoDataFolder()
{
    static const TempFolder folder;
    static const bool generated = (demo::generateDemoData(folder.path()), true);
    (void)generated;
    return folder.path();
}

} // namespace qm::test
