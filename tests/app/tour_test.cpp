// The whole program's output held still: a scripted tour of the dungeon
// (tour.txt: every screen, spell, swing, door, the hall from eight sides and
// every render size) with its recorded sound, `--dump all` and the sound
// cache, each file compared with the fingerprint it had when the table was
// made. Reshaping the code must leave every one of them as it is; a change
// that means to alter what the program draws, plays or writes updates the
// table (a failure prints the whole new table).

#include "numerics/fnv1a.h"
#include "tests/support/demo_data.h"
#include "tests/support/run_program.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace qm {
namespace {

struct Fingerprint {
    const char* name;
    uint64_t value;
};

// Tour files by name; dump folders and the cache as one value each, over
// their files' names and bytes in name order.
constexpr Fingerprint kExpected[] = {
#include "tests/app/tour_fingerprints.inc"
};

uint64_t fingerprintOf(const std::string& path)
{
    const std::vector<uint8_t> bytes = test::readFile(path);
    Fnv1a hash;
    for (const uint8_t b : bytes)
        hash.add(b);
    return hash.value;
}

// Every file below `folder`, by its path there, names and bytes together.
uint64_t fingerprintOfFolder(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& item : std::filesystem::recursive_directory_iterator(folder))
        if (item.is_regular_file())
            names.push_back(std::filesystem::relative(item.path(), folder).string());
    std::sort(names.begin(), names.end());
    Fnv1a hash;
    for (const std::string& name : names) {
        hash.add(name);
        hash.add(static_cast<uint8_t>(0));
        for (const uint8_t b : test::readFile((folder / name).string()))
            hash.add(b);
    }
    return hash.value;
}

std::string tourScript(const std::string& out)
{
    const std::vector<uint8_t> bytes = test::readFile(std::string(QM_SOURCE_DIR) + "/tests/app/tour.txt");
    std::string script(bytes.begin(), bytes.end());
    for (size_t at = script.find("$OUT/"); at != std::string::npos; at = script.find("$OUT/", at))
        script.replace(at, 5, out);
    return script;
}

void expectFingerprints(const std::map<std::string, uint64_t>& found)
{
    std::map<std::string, uint64_t> expected;
    for (const Fingerprint& f : kExpected)
        expected[f.name] = f.value;
    bool same = true;
    for (const auto& [name, value] : found) {
        if (expected.count(name) == 0 || expected[name] != value) {
            ADD_FAILURE() << name << " is not as it was";
            same = false;
        }
    }
    for (const auto& [name, value] : expected) {
        if (found.count(name) == 0) {
            ADD_FAILURE() << name << " was not written";
            same = false;
        }
    }
    if (!same) {
        std::printf("The fingerprints of this run (tests/app/tour_fingerprints.inc):\n");
        for (const auto& [name, value] : found)
            std::printf("{ \"%s\", 0x%016llxull },\n", name.c_str(), static_cast<unsigned long long>(value));
    }
}

// The tour's own files, by name.
std::map<std::string, uint64_t> runTour(const std::string& data, const char* threads)
{
    test::TempFolder out;
    const test::ProcessResult tour = test::runQuellmar(
        { "--headless", "--script", "-", "--audio-out", out.file("tour.wav"), "--threads", threads, data }, false,
        tourScript(out.path()));
    EXPECT_EQ(tour.status, 0) << tour.err;
    std::map<std::string, uint64_t> files;
    for (const auto& item : std::filesystem::directory_iterator(out.path()))
        files[item.path().filename().string()] = fingerprintOf(item.path().string());
    return files;
}

TEST(Tour, FramesSoundDumpsAndCacheStayAsTheyWere)
{
    // A data folder of its own: the tour's start-up writes its sound cache.
    test::TempFolder data;
    std::filesystem::copy(test::demoDataFolder(), data.path(), std::filesystem::copy_options::recursive);
    std::filesystem::remove_all(data.path() + "Cache");

    std::map<std::string, uint64_t> found = runTour(data.path(), "1");
    // Drawn on two, three and eight threads, each recording its share of the
    // 3D view's cells: the very same files.
    for (const char* threads : { "2", "3", "8" })
        EXPECT_TRUE(runTour(data.path(), threads) == found) << "on " << threads << " threads";

    found["Cache/"] = fingerprintOfFolder(data.path() + "Cache");
    test::TempFolder dumps;
    const test::ProcessResult dump = test::runQuellmar({ "--dump", "all", "--output", dumps.path(), data.path() }, false);
    ASSERT_EQ(dump.status, 0) << dump.err;
    for (const auto& item : std::filesystem::directory_iterator(dumps.path())) {
        const std::string name = item.path().filename().string();
        found[name + (item.is_directory() ? "/" : "")] =
            item.is_directory() ? fingerprintOfFolder(item.path()) : fingerprintOf(item.path().string());
    }
    expectFingerprints(found);
}

} // namespace
} // namespace qm
