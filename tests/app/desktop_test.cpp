// The window's comforts in the real window: a data folder and an output
// folder chosen from the File menu (a stand-in answers the folder dialog),
// numbered screenshots on F12, dumps that say where their files went, and a
// window that keeps to its screen's refresh rate.

#include "app/desktop_commands.h"
#include "app/menu.h"
#include "app/screenshot_names.h"
#include "app/settings.h"
#include "data/data_set.h"
#include "data/missing_data.h"
#include "export/output_folder.h"
#include "platform/files.h"
#include "render/frame_buffer.h"
#include "tests/app/window_fixture.h"
#include "tests/support/demo_data.h"
#include "world/game_context.h"

#include <algorithm>
#include <sstream>

namespace qm {
namespace {

// What the stand-in folder dialog answers, and what it was asked.
std::string answer;
std::string askedCaption;
int askedCount = 0;

bool standInDialog(const char* caption, const std::string&, std::string& chosen)
{
    askedCaption = caption;
    ++askedCount;
    if (answer.empty())
        return false; // cancelled
    chosen = answer;
    return true;
}

// What the stand-in question box answers, and what it was asked.
bool openAnyway = false;
std::string askedQuestion;
int questionCount = 0;

bool standInQuestion(const char* caption, const char* text, const char* yes, const char* no)
{
    ++questionCount;
    askedQuestion = std::string(caption) + "|" + text + "|" + yes + "|" + no;
    return openAnyway;
}

class Desktop : public test::ProgramWindow {
protected:
    void SetUp() override
    {
        ProgramWindow::SetUp();
        start();
        program.shell.chooseFolder = standInDialog;
        program.settingsPath = config.file("quellmar.conf");
        answer.clear();
        askedCount = 0;
        questionCount = 0;
    }

    Settings remembered() const
    {
        Settings settings;
        std::ostringstream err;
        EXPECT_TRUE(loadSettings(program.settingsPath, settings, err)) << err.str();
        return settings;
    }

    test::TempFolder config;
};

TEST_F(Desktop, OpenDataFolderStartsAfreshThereAndRemembersIt)
{
    EXPECT_EQ(program.data->archive.count(), 0u); // the empty folder: no archive
    ASSERT_TRUE(program.window.injectMenuCommand(CommandRender960));
    ASSERT_TRUE(program.window.injectMenuCommand(CommandSmoothBlit));
    const FrameBuffer* before = program.frameBuffer.get();

    // Cancelled: nothing changes.
    ASSERT_TRUE(program.window.injectMenuCommand(CommandOpenDataFolder));
    EXPECT_EQ(askedCount, 1);
    EXPECT_EQ(askedCaption, "Open Data Folder");
    EXPECT_EQ(program.frameBuffer.get(), before);
    EXPECT_FALSE(test::exists(program.settingsPath));

    const std::string demo = test::demoDataFolder();
    answer = demo.substr(0, demo.size() - 1); // as a dialog gives it, without the '/'
    ASSERT_TRUE(program.window.injectMenuCommand(CommandOpenDataFolder));
    EXPECT_EQ(dataFolderOf(program.shell), demo);
    EXPECT_GT(program.data->archive.count(), 0u);
    ASSERT_NE(program.world, nullptr);
    EXPECT_EQ(program.shell.world, program.world.get());
    EXPECT_EQ(program.shell.frameBuffer, program.frameBuffer.get());
    // The window's choices stay as they were.
    EXPECT_EQ(program.frameBuffer->width(), 960u);
    EXPECT_EQ(program.shell.picture.stretch, StretchMode::Smooth);
    EXPECT_TRUE(program.window.menuCheck(CommandRender960));
    EXPECT_NE(program.window.title().find("data from " + absolutePath(demo)), std::string::npos)
        << program.window.title();
    // The world runs on the new data: walking moves the player.
    const int32_t z = program.world->player.z;
    const int32_t x = program.world->player.x;
    program.window.injectKey(KeyCode::Up, true);
    for (int i = 0; i < 20; ++i)
        ASSERT_EQ(frame(), MainLoop::Pass::Frame);
    program.window.injectKey(KeyCode::Up, false);
    EXPECT_TRUE(program.world->player.z != z || program.world->player.x != x);

    EXPECT_EQ(remembered().dataFolder, absolutePath(demo) + "/");
    EXPECT_EQ(remembered().renderWidth, 960u);
}

// A folder without a readable archive would replace a working dungeon with
// a dark one: it is checked first, and opened (and remembered) only when the
// user says so. Nobody can answer in an unattended run: the current folder
// stays, and one line says why.
TEST_F(Desktop, OpenDataFolderAsksBeforeGivingUpTheCurrentFolderForOneWithoutArchive)
{
    const std::string demo = test::demoDataFolder();
    answer = demo;
    ASSERT_TRUE(program.window.injectMenuCommand(CommandOpenDataFolder));
    ASSERT_EQ(dataFolderOf(program.shell), demo);
    const uint32_t entries = program.data->archive.count();
    ASSERT_GT(entries, 0u);
    const std::string demoRemembered = absolutePath(demo) + "/";
    EXPECT_EQ(remembered().dataFolder, demoRemembered);
    // A step into the dungeon, so that a fresh start would show.
    program.window.injectKey(KeyCode::Up, true);
    for (int i = 0; i < 10; ++i)
        ASSERT_EQ(frame(), MainLoop::Pass::Frame);
    program.window.injectKey(KeyCode::Up, false);
    const int32_t x = program.world->player.x;
    const int32_t z = program.world->player.z;
    auto keptTheDemoData = [&](const char* when) {
        EXPECT_EQ(dataFolderOf(program.shell), demo) << when;
        EXPECT_EQ(program.data->archive.count(), entries) << when;
        ASSERT_NE(program.world, nullptr) << when;
        EXPECT_EQ(program.world->player.x, x) << when;
        EXPECT_EQ(program.world->player.z, z) << when;
        EXPECT_EQ(remembered().dataFolder, demoRemembered) << when;
        EXPECT_EQ(frame(), MainLoop::Pass::Frame) << when;
    };

    // The demo data cut short, its loose files beside it.
    test::TempFolder damaged;
    for (const std::string& name : looseDataFiles())
        test::writeFile(damaged.file(name), test::readFile(demo + name));
    const std::vector<uint8_t> archive = test::readFile(demo + "Global.BSA");
    test::writeFile(damaged.file("Global.BSA"), std::vector<uint8_t>(archive.begin(), archive.begin() + 2000000));
    const std::string damagedShown = absolutePath(damaged.path()) + "/";
    answer = damaged.path();

    // Unattended and nobody to answer: one line, and nothing changes.
    testing::internal::CaptureStderr();
    ASSERT_TRUE(program.window.injectMenuCommand(CommandOpenDataFolder));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.rfind("quellmar: Open Data Folder: no readable Global.BSA in " + damagedShown
                            + ": its index of 375 entries needs ",
                        0),
              0u)
        << err;
    EXPECT_NE(err.find("; keeping " + demoRemembered + "\n"), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    keptTheDemoData("unattended");

    // The user keeps the current folder.
    program.shell.ask = standInQuestion;
    openAnyway = false;
    ASSERT_TRUE(program.window.injectMenuCommand(CommandOpenDataFolder));
    EXPECT_EQ(questionCount, 1);
    EXPECT_EQ(askedQuestion.rfind("Open Data Folder|No readable Global.BSA in " + damagedShown
                                      + "\nReason: its index of 375 entries needs ",
                                  0),
              0u)
        << askedQuestion;
    EXPECT_NE(askedQuestion.find("keep the current data folder " + demoRemembered + "?|Open Anyway|Keep Current Folder"),
              std::string::npos)
        << askedQuestion;
    keptTheDemoData("kept");

    // The user opens it anyway: the program starts afresh there, dark, and remembers it.
    openAnyway = true;
    ASSERT_TRUE(program.window.injectMenuCommand(CommandOpenDataFolder));
    EXPECT_EQ(questionCount, 2);
    EXPECT_EQ(dataFolderOf(program.shell), damaged.path());
    EXPECT_EQ(program.data->archive.count(), 0u);
    ASSERT_NE(program.world, nullptr);
    EXPECT_EQ(frame(), MainLoop::Pass::Frame);
    EXPECT_EQ(remembered().dataFolder, damagedShown);

    // A folder whose archive can be read opens without a question.
    answer = demo;
    ASSERT_TRUE(program.window.injectMenuCommand(CommandOpenDataFolder));
    EXPECT_EQ(questionCount, 2);
    EXPECT_EQ(dataFolderOf(program.shell), demo);
    EXPECT_EQ(program.data->archive.count(), entries);
}

// The new data and world are made beside the running ones, which go only
// once the new world stands: a folder gone by the time it is opened leaves
// the running world, its frame, data and remembered folder as they were.
TEST_F(Desktop, OpenDataFolderThatCannotBeLoadedKeepsTheRunningWorld)
{
    const std::string demo = test::demoDataFolder();
    answer = demo;
    ASSERT_TRUE(program.window.injectMenuCommand(CommandOpenDataFolder));
    ASSERT_EQ(dataFolderOf(program.shell), demo);
    program.window.injectKey(KeyCode::Up, true);
    for (int i = 0; i < 10; ++i)
        ASSERT_EQ(frame(), MainLoop::Pass::Frame);
    program.window.injectKey(KeyCode::Up, false);
    ASSERT_EQ(frame(), MainLoop::Pass::Frame);
    const GameContext* world = program.world.get();
    const FrameBuffer* frameBuffer = program.frameBuffer.get();
    const DataSet* data = program.data.get();
    const int32_t z = program.world->player.z;
    const uint64_t shown = frameDigest(*program.frameBuffer);

    std::string gone;
    {
        test::TempFolder vanishing;
        gone = vanishing.path();
    }
    testing::internal::CaptureStderr();
    EXPECT_FALSE(program.openDataFolder(gone));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "quellmar: Open Data Folder: no such folder: " + gone + "; keeping " + demo + "\n");

    EXPECT_EQ(program.world.get(), world);
    EXPECT_EQ(program.frameBuffer.get(), frameBuffer);
    EXPECT_EQ(program.data.get(), data);
    EXPECT_EQ(program.shell.world, world);
    EXPECT_EQ(program.shell.data, data);
    EXPECT_EQ(program.world->player.z, z);
    EXPECT_EQ(frameDigest(*program.frameBuffer), shown);
    EXPECT_EQ(remembered().dataFolder, absolutePath(demo) + "/");
    // The running world goes on.
    EXPECT_EQ(frame(), MainLoop::Pass::Frame);
    EXPECT_EQ(program.world.get(), world);
}

TEST_F(Desktop, ChooseOutputFolderSetsWhatOutputSetsAndIsRemembered)
{
    test::TempFolder out;
    answer = out.file("shots");
    ASSERT_TRUE(program.window.injectMenuCommand(CommandChooseOutputFolder));
    EXPECT_EQ(askedCaption, "Choose Output Folder");
    EXPECT_EQ(program.shell.outputFolder, out.file("shots/"));
    EXPECT_EQ(remembered().outputFolder, out.file("shots/"));
    // Screen Shot writes there, as with --output.
    ASSERT_EQ(frame(), MainLoop::Pass::Frame);
    ASSERT_TRUE(program.window.injectMenuCommand(CommandScreenShot));
    EXPECT_TRUE(test::exists(out.file("shots/screen.gif")));
}

TEST(ScreenshotNames, NumberedPastTheHighestThere)
{
    test::TempFolder folder;
    EXPECT_EQ(nextScreenshotPath(folder.path()), folder.file("quellmar-0001.gif"));
    for (const char* name : { "quellmar-0002.gif", "quellmar-0010.gif", "quellmar-x.gif", "quellmar-0099.png",
                              "quellmar-.gif", "quellmar--5.gif", "Quellmar-0500.gif", "quellmar-0011.gif.part" })
        test::writeFile(folder.file(name), std::string("x"));
    EXPECT_EQ(highestScreenshotNumber(folder.path()), 10u);
    EXPECT_EQ(nextScreenshotPath(folder.path()), folder.file("quellmar-0011.gif"));
    test::writeFile(folder.file("quellmar-12345.gif"), std::string("x"));
    EXPECT_EQ(nextScreenshotPath(folder.path()), folder.file("quellmar-12346.gif"));
    EXPECT_EQ(screenshotName(7), "quellmar-0007.gif");
    EXPECT_EQ(highestScreenshotNumber(folder.file("absent/")), 0u);
}

TEST_F(Desktop, F12SavesNumberedScreenshotsThatNeverOverwrite)
{
    test::TempFolder out;
    program.shell.outputFolder = out.path();
    test::writeFile(out.file("quellmar-0003.gif"), std::string("an older one"));
    ASSERT_EQ(frame(), MainLoop::Pass::Frame);
    for (const char* expected : { "quellmar-0004.gif", "quellmar-0005.gif" }) {
        program.window.injectKey(KeyCode::F12, true);
        program.window.injectKey(KeyCode::F12, false);
        EXPECT_GT(test::fileSize(out.file(expected)), 0u) << expected;
        EXPECT_NE(program.window.title().find("saved " + out.file(expected)), std::string::npos)
            << program.window.title();
    }
    EXPECT_EQ(test::readFile(out.file("quellmar-0003.gif")).size(), 12u);
    // Screen Shot still writes screen.gif.
    ASSERT_TRUE(program.window.injectMenuCommand(CommandScreenShot));
    EXPECT_TRUE(test::exists(out.file("screen.gif")));
    EXPECT_FALSE(test::exists(out.file("quellmar-0006.gif")));
}

TEST_F(Desktop, ADumpSaysWhereItsFilesWent)
{
    test::TempFolder out;
    program.shell.outputFolder = out.path();
    ASSERT_TRUE(program.window.injectMenuCommand(32900)); // BSA Index
    EXPECT_TRUE(test::exists(out.file("GlobalIndex.txt")));
    const std::string note = program.window.title();
    EXPECT_NE(note.find("BSA Index: "), std::string::npos) << note;
    EXPECT_NE(note.find(" in " + out.path() + " (GlobalIndex.txt)"), std::string::npos) << note;

    // One that cannot write: unattended, nobody is asked, and the title says why.
    test::writeFile(out.file("blocked"), std::string("a file where the folder should be"));
    program.shell.outputFolder = out.file("blocked/inside/");
    ASSERT_TRUE(program.window.injectMenuCommand(32903)); // Images
    EXPECT_EQ(askedCount, 0);
    EXPECT_NE(program.window.title().find("Images stopped: cannot write " + out.file("blocked/inside/")),
              std::string::npos)
        << program.window.title();

    // Someone to answer: the box names the folder once, with one separator.
    static std::string offered;
    program.shell.offerAnotherFolder = [](const char*, const char* text) {
        offered = text;
        return false;
    };
    ASSERT_TRUE(program.window.injectMenuCommand(32903));
    EXPECT_EQ(offered, "The dump \"Images\" stopped: cannot write " + out.file("blocked/inside/")
                           + ": Not a directory.\n0 files written below " + out.file("blocked/inside/")
                           + ".\nChoose another output folder?");
}

TEST_F(Desktop, AWindowKeepsToItsScreensRefreshRate)
{
    struct StandIn {
        uint64_t now = 1000000;
        std::vector<uint64_t> sleeps;
    } standIn;
    PaceClock pace;
    pace.now = [](void* self) { return static_cast<StandIn*>(self)->now; };
    pace.sleep = [](void* self, uint64_t microseconds) {
        static_cast<StandIn*>(self)->sleeps.push_back(microseconds);
        static_cast<StandIn*>(self)->now += microseconds;
    };
    pace.context = &standIn;
    program.loop.clock.virtualTime = false;
    program.loop.paceClock = pace;
    program.loop.paceToScreen = true;
    program.loop.start();

    const uint32_t rate = program.window.screenRefreshRate();
    EXPECT_GE(rate, 1u);
    EXPECT_LE(rate, 1000u);
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(program.loop.runPass(false), MainLoop::Pass::Frame);
    EXPECT_EQ(program.loop.pacer.framesPerSecond, rate);
    ASSERT_EQ(standIn.sleeps.size(), 3u);
    for (const uint64_t sleep : standIn.sleeps)
        EXPECT_NEAR(static_cast<double>(sleep), 1e6 / rate, 1.0);

    // On a virtual clock (a script) it never sleeps.
    program.loop.clock.virtualTime = true;
    ASSERT_EQ(frame(), MainLoop::Pass::Frame);
    EXPECT_EQ(standIn.sleeps.size(), 3u);
}

} // namespace
} // namespace qm
