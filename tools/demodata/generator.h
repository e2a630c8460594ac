#pragma once
// The demo data generator: a complete data folder drawn and synthesised by
// our own code: the loose palettes, fonts, light files and water frames,
// and "Global.BSA" with every entry the program reads by name.

#include "tools/demodata/archive_writer.h"

#include <string>

namespace qm::demo {

struct DemoFile {
    std::string name;
    Bytes bytes;
};

struct DemoData {
    std::vector<DemoFile> looseFiles; // the files beside the archive
    ArchiveBuilder archive;           // "Global.BSA", sorted by name
};

// Builds every file in memory. Deterministic: the same bytes on every run.
// Throws DemoDataError naming the file when something does not fit its format.
DemoData buildDemoData();

// Writes the folder (created if missing, with its parents): the loose files
// and "Global.BSA". Throws DemoDataError on failure.
void generateDemoData(const std::string& outDir);

} // namespace qm::demo
