// A disk that fills up under the real program: dumps, screen shots and the
// settings fail with one line that names the file and the system's reason,
// the program goes on, and every file left under a name is whole.

#include "app/menu.h"
#include "app/program.h"
#include "app/settings.h"
#include "data/data_set.h"
#include "export/dump_commands.h"
#include "export/output_folder.h"
#include "tests/app/window_fixture.h"
#include "tests/support/demo_data.h"
#include "tests/support/run_program.h"
#include "tests/support/small_disk.h"
#include "tests/writers/gif_read_back.h"

#include <QImage>

#include <gtest/gtest.h>
#include <sndfile.h>

#include <filesystem>
#include <regex>
#include <sstream>

namespace qm {
namespace {

using test::ProcessResult;
using test::runQuellmar;
using test::SmallDisk;

// Whole files: GIFs that giflib decodes, WAVs that libsndfile opens with
// every frame their header promises, PNGs that Qt reads.
bool isWhole(const std::filesystem::path& file)
{
    if (file.extension() == ".png")
        return !QImage(QString::fromStdString(file.string())).isNull();
    if (file.extension() == ".gif")
        return test::decodeWithGiflib(file.string()).ok;
    // The header can promise more than the file holds, so the samples are really read.
    if (file.extension() == ".wav") {
        SF_INFO info {};
        SNDFILE* sound = sf_open(file.string().c_str(), SFM_READ, &info);
        if (sound == nullptr)
            return false;
        // One sample more than promised is asked for, so the buffer is not empty even with zero
        // frames. sf_read_short counts samples rather than frames, so the comparison below holds
        // for mono sounds: 8000 frames must give exactly 8000 samples.
        std::vector<short> samples(static_cast<size_t>(info.frames) + 1);
        const sf_count_t read = sf_read_short(sound, samples.data(), static_cast<sf_count_t>(samples.size()));
        sf_close(sound);
        return read == info.frames;
    }
    if (file.extension() == ".tga") {
        const std::vector<uint8_t> bytes = test::readFile(file.string());
        // Width and height are little-endian 16-bit values at bytes 12 and 14. A whole file is 786
        // fixed bytes plus one byte per pixel, so 64x64 must be 786 + 4096 = 4882 bytes. The
        // length test comes first because the rest reads up to byte 15.
        return bytes.size() >= 18 && bytes.size() == 786u + (bytes[12] | bytes[13] << 8) * (bytes[14] | bytes[15] << 8);
    }
    // Any other extension counts as not whole, so a leftover under a temporary name fails the
    // tests that call this.
    return false;
}

// The files below `folder` (hidden ones too), whole or not.
std::vector<std::filesystem::path> filesBelow(const std::string& folder)
{
    std::vector<std::filesystem::path> files;
    // With an error code a folder that was never made gives an empty list instead of an exception,
    // as when a run fails before it creates its output folder.
    std::error_code error;
    for (const auto& item : std::filesystem::recursive_directory_iterator(folder, error))
        if (item.is_regular_file())
            files.push_back(item.path());
    return files;
}

// Runs each dump as its own process on a disk too small for it, then holds the number in the error
// line against the files really left behind.
TEST(FullDisk, ADumpStopsAtItsFirstFailureSaysWhyAndCountsOnlyWholeFiles)
{
    struct Case {
        const char* option;
        const char* menuName;
        const char* folder; // the first file that does not fit is in here
    };
    // An empty folder leaves the place open: the pattern's [^']* also matches slashes, so the
    // failing file may be anywhere below the output folder.
    for (const Case& c : { Case { "creatures", "Creatures", "Creatures" }, Case { "animations", "Animations", "" },
                           Case { "sounds", "Sounds", "Sounds" } }) {
        // A new 1 MiB disk (1048576 bytes) for each case, so that no dump starts with the files of
        // the one before.
        SmallDisk disk(1 << 20);
        if (!disk.mounted())
            GTEST_SKIP() << disk.why();
        const std::string out = disk.file("out/");
        const ProcessResult run = runQuellmar({ "--dump", c.option, "--output", out, test::demoDataFolder() }, false);
        // Signal 0 with status 1 tells an orderly failure from a process that was killed.
        EXPECT_EQ(run.signal, 0) << c.option;
        EXPECT_EQ(run.status, 1) << c.option << run.err;
        EXPECT_EQ(run.out, "") << c.option;

        // "quellmar: Creatures: cannot write 'OUT/Creatures/X.gif': No space left on device (N files written before)"
        const std::regex line("quellmar: " + std::string(c.menuName) + ": cannot write '" + out + c.folder
                              + "[^']*': No space left on device(?: \\(([0-9]+) files? written before\\))?\n");
        // regex_match must cover all of the error text, so a second line would fail here. The
        // count in brackets is optional: "(3 files written before)" gives 3, and no brackets means
        // 0.
        std::smatch found;
        ASSERT_TRUE(std::regex_match(run.err, found, line)) << run.err;
        const size_t written = found[1].matched ? std::stoul(found[1].str()) : 0;

        const std::vector<std::filesystem::path> files = filesBelow(out);
        // Equal numbers mean that the file that failed is neither counted nor left on the disk.
        EXPECT_EQ(files.size(), written) << c.option;
        for (const std::filesystem::path& file : files)
            EXPECT_TRUE(isWhole(file)) << file;
    }
}

TEST(FullDisk, AnExtractThatDoesNotFitNamesTheEntryAndLeavesOnlyWholeFiles)
{
    // The largest creature: more than the disk has room for in each form.
    const DataSet demo = loadDataSet(test::demoDataFolder());
    // The strict comparison keeps the first of several entries of the same size. The pointer
    // refers into demo's index, so demo must outlive it.
    const ArchiveEntry* largest = nullptr;
    for (const ArchiveEntry& entry : demo.archive.index)
        if (std::string_view(entry.name).ends_with(".CFA") && (largest == nullptr || entry.size > largest->size))
            largest = &entry;
    ASSERT_NE(largest, nullptr);
    const std::string name = largest->name;
    for (const char* form : { "", "--raw", "--png" }) {
        SmallDisk disk(1 << 20);
        if (!disk.mounted())
            GTEST_SKIP() << disk.why();
        // Leaves 4096 bytes, so that the failure comes during the extract and not at the disk's
        // own size.
        disk.leaveFree(4096);
        const std::string out = disk.file("out/");
        std::vector<std::string> arguments = { "--extract", name, "--output", out, test::demoDataFolder() };
        // The first form passes no option and so tests the default output.
        if (form[0] != '\0')
            arguments.push_back(form);
        const ProcessResult run = runQuellmar(arguments, false);
        EXPECT_EQ(run.signal, 0) << form;
        EXPECT_EQ(run.status, 1) << form << run.err;
        EXPECT_EQ(run.out, "") << form;
        const std::regex line("quellmar: --extract: '" + name + "': cannot write '" + out + "[^']*': No space left on device\n");
        EXPECT_TRUE(std::regex_match(run.err, line)) << form << run.err;
        // Nothing half: no hidden part, and what is there is whole (PNG
        // frames written before the disk filled up).
        for (const std::filesystem::path& file : filesBelow(out))
            EXPECT_TRUE(isWhole(file)) << form << " " << file;
        // Compared as a std::string, because two const char* would compare addresses. Only --png
        // may leave files, since it writes several; the other forms must leave none.
        if (form != std::string("--png")) {
            EXPECT_TRUE(filesBelow(out).empty()) << form;
        }
    }
}

// The screenshot is the script's second line, which the message must name. A script error ends
// with status 2, where a failed dump or extract ends with 1.
TEST(FullDisk, AScriptsScreenshotThatDoesNotFitIsAScriptError)
{
    SmallDisk disk(1 << 20);
    if (!disk.mounted())
        GTEST_SKIP() << disk.why();
    disk.leaveFree(4096);
    const std::string shot = disk.file("x.gif");
    const ProcessResult run = runQuellmar({ "--headless", "--script", "-", test::demoDataFolder() }, false,
                                          "frame\nscreenshot " + shot + "\nframe\n");
    EXPECT_EQ(run.signal, 0);
    EXPECT_EQ(run.status, 2) << run.err;
    EXPECT_NE(run.err.find("quellmar: script line 2: cannot write the screen shot '" + shot
                           + "': No space left on device\n"),
              std::string::npos)
        << run.err;
    EXPECT_FALSE(test::exists(shot));
}

// The window: F12, Screen Shot, a dump and the settings on a full disk.
class FullDiskWindow : public test::ProgramWindow {
protected:
    // Stands in for the box that offers another folder. It keeps the text for the test and answers
    // no, so the dump ends instead of starting again elsewhere. Being static, it has no object to
    // store into, hence the static string.
    static bool refuseAnotherFolder(const char*, const char* text)
    {
        offered = text;
        return false;
    }
    static inline std::string offered;
};

TEST_F(FullDiskWindow, ShotsDumpsAndSettingsSayWhyAndTheProgramGoesOn)
{
    SmallDisk disk(1 << 20);
    if (!disk.mounted())
        GTEST_SKIP() << disk.why();
    dataFolder = test::demoDataFolder();
    start();
    const std::string settingsPath = disk.file("quellmar.conf");
    // Written while there is still room; leaveFree below must come after it, or these settings
    // might not fit themselves.
    test::writeFile(settingsPath, std::string("[quality]\nrender=960x600\n"));
    program.settingsPath = settingsPath;
    program.shell.offerAnotherFolder = refuseAnotherFolder;
    program.shell.outputFolder = disk.file("out/");
    disk.leaveFree(2048);
    EXPECT_EQ(frame(), MainLoop::Pass::Frame);

    // Capture spans all the failures up to remember(), whose line is looked for in the text at the
    // end.
    testing::internal::CaptureStderr();
    program.window.injectKey(KeyCode::F12, true);
    program.window.injectKey(KeyCode::F12, false);
    // The number is 0001 because the output folder holds no earlier numbered shot.
    EXPECT_NE(program.window.title().find("cannot write the screen shot '" + disk.file("out/quellmar-0001.gif")
                                          + "': No space left on device"),
              std::string::npos)
        << program.window.title();
    ASSERT_TRUE(program.window.injectMenuCommand(CommandScreenShot));
    EXPECT_NE(program.window.title().find("cannot write the screen shot '" + disk.file("out/screen.gif")
                                          + "': No space left on device"),
              std::string::npos)
        << program.window.title();

    ASSERT_TRUE(program.window.injectMenuCommand(kDumpCreatures));
    EXPECT_NE(program.window.title().find("Creatures stopped: cannot write '" + disk.file("out/Creatures/")),
              std::string::npos)
        << program.window.title();
    EXPECT_NE(offered.find("The dump \"Creatures\" stopped: cannot write '" + disk.file("out/Creatures/")),
              std::string::npos)
        << offered;
    // Zero files: the 2048 bytes left do not hold even the first creature.
    EXPECT_NE(offered.find("': No space left on device.\n0 files written below " + disk.file("out/")
                           + ".\nChoose another output folder?"),
              std::string::npos)
        << offered;

    EXPECT_FALSE(program.remember());
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("quellmar: cannot write the settings '" + settingsPath + "': No space left on device\n"),
              std::string::npos)
        << said;
    // The old settings stand; nothing else was left on the disk.
    const std::vector<uint8_t> kept = test::readFile(settingsPath);
    // The same bytes as before show that the failed save did not cut short or empty the old file.
    EXPECT_EQ(std::string(kept.begin(), kept.end()), "[quality]\nrender=960x600\n");
    // Searches the whole disk, not just out/, so a partial shot, dump or settings file left
    // anywhere fails. Only the file taking up the room and the settings may remain.
    for (const std::filesystem::path& file : filesBelow(disk.path()))
        EXPECT_TRUE(file.filename() == ".filler" || file.filename() == "quellmar.conf") << file;

    // And the program goes on.
    EXPECT_EQ(frame(), MainLoop::Pass::Frame);
}

} // namespace
} // namespace qm
