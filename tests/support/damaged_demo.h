#pragma once
// The demo data copied into a folder with part of its archive overwritten
// by noise and its end cut off, for the tests that a damaged archive shows
// what it can and never crashes. Tests that use it link qm_demodata.

#include "tests/support/demo_data.h"
#include "tests/support/test_support.h"

#include <filesystem>
#include <string>
#include <vector>

namespace qm::test {

struct ArchiveDamage {
    double from = 0.0, to = 0.0; // the part overwritten, as fractions of the archive's length
    uint32_t seed = 1;           // of the noise
    double kept = 1.0;           // the part left, the rest cut off
};

inline void copyDemoWithDamagedArchive(const std::string& folder, const ArchiveDamage& damage)
{
    for (const auto& file : std::filesystem::directory_iterator(demoDataFolder()))
        if (file.is_regular_file())
            std::filesystem::copy_file(file.path(), folder + file.path().filename().string());
    std::vector<uint8_t> archive = readFile(folder + "Global.BSA");
    uint32_t state = damage.seed;
    for (size_t i = static_cast<size_t>(damage.from * archive.size()); i < static_cast<size_t>(damage.to * archive.size()); ++i) {
        state = state * 1664525u + 1013904223u;
        archive[i] = static_cast<uint8_t>(state >> 24);
    }
    archive.resize(static_cast<size_t>(damage.kept * archive.size()));
    writeFile(folder + "Global.BSA", archive);
}

} // namespace qm::test
