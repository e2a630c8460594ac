#pragma once
// The demo data set for the benchmarks, generated once per run into a
// temporary folder that is removed at exit.

#include "tools/demodata/generator.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace qm::bench {

// The folder's path, ending in '/'.
inline const std::string& demoFolder()
{
    static const std::string folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "quellmar-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            std::abort();
        demo::generateDemoData(pattern);
        std::atexit([] { std::filesystem::remove_all(demoFolder()); });
        return pattern + "/";
    }();
    return folder;
}

} // namespace qm::bench
