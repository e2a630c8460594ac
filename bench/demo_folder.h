#pragma once
// The demo data set for the benchmarks, generated once per run into a
// temporary folder that is removed at exit.

#include "data/data_set.h"
#include "tools/demodata/generator.h"

#include <cstdio>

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

// The demo folder's data set: a benchmark without its data would measure
// nothing, so a failure ends the run.
inline DataSet loadDemoData()
{
    DataSet data = loadDataSet(demoFolder());
    if (!data.archiveRead) {
        std::fprintf(stderr, "%s\n", data.archiveRead.reason.c_str());
        std::abort();
    }
    return data;
}

} // namespace qm::bench
