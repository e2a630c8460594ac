// Damaged animations as a user meets them: build/quellmar on the demo data
// with two scenery animations whose headers do not hold together. A walk
// and a dump each say so once per damaged entry, naming it.

#include "data/data_set.h"
#include "tests/support/demo_data.h"
#include "tests/support/run_program.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace qm {
namespace {

constexpr const char* kDamaged[] = { "CANDLE.DFA", "BRAZIER.DFA" };

// The demo data, sound cache included, with the CompressedSize of each
// damaged animation two bytes larger than its base picture's runs: the
// frames still decode, the check fails.
void makeDamagedData(const test::TempFolder& folder)
{
    std::filesystem::copy(test::demoDataFolder(), folder.path(), std::filesystem::copy_options::recursive);
    const DataSet data = loadDataSet(folder.path());
    ASSERT_TRUE(data.archiveRead);
    std::vector<uint8_t> archive = test::readFile(folder.file("Global.BSA"));
    for (const char* name : kDamaged) {
        const int32_t entry = data.find(name);
        ASSERT_GE(entry, 0) << name;
        uint8_t* compressedSize = archive.data() + data.archive.index[static_cast<size_t>(entry)].offset + 10;
        const uint32_t size = compressedSize[0] + compressedSize[1] * 256u + 2;
        compressedSize[0] = static_cast<uint8_t>(size);
        compressedSize[1] = static_cast<uint8_t>(size >> 8);
    }
    test::writeFile(folder.file("Global.BSA"), archive);
}

std::vector<std::string> linesWith(const std::string& text, const std::string& part)
{
    std::vector<std::string> found;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (line.find(part) != std::string::npos)
            found.push_back(line);
    return found;
}

// One line for each damaged entry, naming it and the check that failed, and
// nothing that reads like a crash.
void expectOneLinePerEntry(const std::string& err)
{
    const std::vector<std::string> reports = linesWith(err, "compressedSize == pHeader->CompressedSize");
    ASSERT_EQ(reports.size(), std::size(kDamaged)) << err;
    for (const char* name : kDamaged)
        EXPECT_EQ(linesWith(err, std::string("\"") + name + "\"").size(), 1u) << name << '\n' << err;
    for (const std::string& report : reports)
        EXPECT_EQ(report.rfind("quellmar: ", 0), 0u) << report;
    EXPECT_TRUE(linesWith(err, "Assertion failed").empty()) << err;
}

TEST(DamageReport, AWalkSaysOncePerDamagedEntry)
{
    test::TempFolder data;
    makeDamagedData(data);
    // Into the hall and back, where the damaged animations stand.
    test::QuellmarProcess walk({ "--headless", "--script", "-", data.path() }, { "SDL_AUDIODRIVER=dummy" },
                               "key down up\nwait 3000\nkey up up\nkey down left\nwait 1000\nkey up left\n");
    ASSERT_EQ(walk.wait(), 0) << walk.err();
    expectOneLinePerEntry(walk.err());
}

TEST(DamageReport, ADumpSaysOncePerDamagedEntry)
{
    test::TempFolder data;
    makeDamagedData(data);
    test::TempFolder output;
    for (const char* list : { "animations", "all" }) {
        test::QuellmarProcess dump({ "--dump", list, "--output", output.path(), data.path() }, {});
        ASSERT_EQ(dump.wait(), 0) << list << '\n' << dump.err();
        expectOneLinePerEntry(dump.err());
        for (const char* name : kDamaged) {
            const std::string gif = output.file("Anims/" + std::string(name).substr(0, std::string(name).find('.')) + ".gif");
            EXPECT_TRUE(test::exists(gif)) << gif; // written as decoded
        }
    }
}

} // namespace
} // namespace qm
