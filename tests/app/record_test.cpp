// A live run in the real window on the real clock, recorded as a script and
// replayed by build/quellmar --script --headless: the screenshots F12 took
// live are the replay's, byte for byte; a recording read while its program
// still runs, or cut off in the middle of a line, plays up to its last whole
// line.

#include "app/menu.h"
#include "app/program.h"
#include "app/script.h"
#include "platform/clock.h"
#include "tests/app/offscreen_application.h"
#include "tests/support/demo_data.h"
#include "tests/support/run_program.h"
#include "tests/support/small_disk.h"
#include "tests/support/test_support.h"

#include <QMainWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>

namespace qm {
namespace {

// Drives a Program through its window while its recorder writes a script, then plays that script
// back, mostly in a separate quellmar process, and compares what both left on disk. The fixture
// creates the recorder before the program starts and begins recording before the first pass, so
// the script holds the run from its beginning. Its tests share one walk, liveRun(), and one
// comparison, expectReplayGivesTheLiveShots(), tied together by shotsTaken and the shots folder.
// The remaining tests build their own Program or process to cover a full disk, recording from the
// menu, a killed recorder and refused options.
class Recording : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::offscreenApplication();
        ASSERT_TRUE(program.recorder.create(recordingPath()));
        // False goes with the real clock: passes() sleeps between passes, while the full-disk test
        // gives true and moves virtualNow itself. A failed ASSERT in SetUp() keeps the test body
        // from running.
        ASSERT_TRUE(program.start(test::demoDataFolder(), false));
        // The recording names each screenshot with its full path in this folder, so a replay
        // writes to the very same files.
        program.shell.outputFolder = shots.path();
        program.startRecording();
    }

    std::string recordingPath() const { return files.file("run.qs"); }

    // Passes of the main loop on the real clock, a few milliseconds apart.
    void passes(int count)
    {
        // The ASSERT below leaves only this helper when it fails; the calling test is marked as
        // failed but goes on.
        for (int i = 0; i < count; ++i) {
            sleepMicroseconds(3000);
            ASSERT_NE(program.loop.runPass(false), MainLoop::Pass::Quit);
        }
    }

    // A key as the system gives it, through Qt's shortcut handling.
    void press(Qt::Key key) { QTest::keyPress(program.window.widget(), key); }
    // Separate from press() so that a key can stay held over any number of passes, as the walk
    // does with Up and Left.
    void release(Qt::Key key) { QTest::keyRelease(program.window.widget(), key); }
    void click(int32_t x, int32_t y)
    {
        // The move gets a pass of its own before the button goes down. Press and release then
        // arrive together, ahead of the two passes that follow.
        program.window.injectMouseMove(x, y);
        passes(1);
        program.window.injectMouseButton(true, true);
        program.window.injectMouseButton(true, false);
        passes(2);
    }
    // Runs no pass itself. The walk ends with this call and two tests then go straight on to
    // rename the shots, so the file has to be on disk once the key events return. The count must
    // rise with each F12, as the comparison derives the file names from it.
    void shoot()
    {
        press(Qt::Key_F12);
        release(Qt::Key_F12);
        ++shotsTaken;
    }

    // A walk with a little of everything the window takes.
    void liveRun()
    {
        passes(3);
        program.window.injectMouseMove(320, 146);
        passes(2);
        shoot();
        click(60, 360); // the character sheet
        shoot();
        press(Qt::Key_Escape);
        release(Qt::Key_Escape);
        passes(2);
        // Up stays down through the third shot and while Left is held too, so shot 3 shows the
        // walk and shot 4 the walk with a turn. Twenty passes take at least 60 ms of real time.
        press(Qt::Key_Up);
        passes(20);
        shoot();
        press(Qt::Key_Left);
        passes(10);
        release(Qt::Key_Left);
        release(Qt::Key_Up);
        passes(2);
        shoot();
        // Shots 5 and 6 come after this command, so the replay has to carry out the change of size
        // as well to match them.
        ASSERT_TRUE(program.window.injectMenuCommand(CommandRender960));
        passes(3);
        shoot();
        press(Qt::Key_D); // held while another window takes the keyboard
        passes(5);
        program.window.injectFocusLoss();
        passes(5);
        // The release arrives after the focus has gone, so the recording holds a key whose release
        // comes late.
        release(Qt::Key_D);
        // Steering with the mouse (a person's presses, through Qt's own
        // mouse handling), minimised with the button held: the program lets
        // go, and the late release and the next press replay as they came.
        QTest::mousePress(program.window.clientArea(), Qt::LeftButton, {}, QPoint(500, 300));
        passes(5);
        program.window.injectMinimize();
        passes(2);
        program.window.injectRestore();
        passes(3);
        QTest::mouseRelease(program.window.clientArea(), Qt::LeftButton, {}, QPoint(500, 300));
        // No pass runs between the late release and this press at the other side of the picture,
        // so both wait for the same next pass.
        QTest::mousePress(program.window.clientArea(), Qt::LeftButton, {}, QPoint(100, 300));
        passes(10);
        QTest::mouseRelease(program.window.clientArea(), Qt::LeftButton, {}, QPoint(100, 300));
        passes(2);
        shoot();
    }

    // The live shots moved aside, the recording replayed headless, and each
    // shot it wrote compared with the live one.
    void expectReplayGivesTheLiveShots(const std::string& recording, int32_t expectedShots,
                                       const std::string& expectedError = "")
    {
        // The replay writes under the same names. Without moving the live shots away, a shot the
        // replay failed to write would be found anyway and compared with itself.
        for (int32_t n = 1; n <= shotsTaken; ++n)
            ASSERT_EQ(std::rename(shot(n).c_str(), (shot(n) + ".live").c_str()), 0) << shot(n);
        const test::ProcessResult replay = test::runQuellmar({ "--headless", "--script", recording, test::demoDataFolder() }, false);
        EXPECT_EQ(replay.status, 0) << replay.err;
        // With no error expected, stderr must be completely empty; otherwise it only has to
        // contain the given text.
        if (expectedError.empty())
            EXPECT_EQ(replay.err, "");
        else
            EXPECT_NE(replay.err.find(expectedError), std::string::npos) << replay.err;
        // Runs over the shots taken live, not just those expected: with 6 taken and 5 expected,
        // shot 6 must not exist, which shows that the replay stopped at the cut.
        for (int32_t n = 1; n <= shotsTaken; ++n) {
            if (n > expectedShots) {
                EXPECT_FALSE(test::exists(shot(n))) << shot(n);
                continue;
            }
            ASSERT_TRUE(test::exists(shot(n))) << shot(n);
            EXPECT_TRUE(test::readFile(shot(n)) == test::readFile(shot(n) + ".live")) << shot(n) << " differs";
        }
    }

    std::string shot(int32_t n) const
    {
        // Numbers start at 1 and are padded to four digits: 1 gives quellmar-0001.gif. Even the
        // longest int32_t fits in the 32 bytes.
        char name[32];
        std::snprintf(name, sizeof name, "quellmar-%04d.gif", n);
        return shots.file(name);
    }

    // Members are destroyed in reverse order, so the program goes before the two folders it writes
    // to.
    test::TempFolder files;
    test::TempFolder shots;
    Program program;
    int32_t shotsTaken = 0;
};

TEST_F(Recording, ALiveRunReplaysHeadlessToTheSameScreenshots)
{
    liveRun();
    // Finishing comes before the file is read because it ends the recording with the `quit` line
    // checked below.
    ASSERT_EQ(program.finish(), 0);
    const std::vector<uint8_t> bytes = test::readFile(recordingPath());
    const std::vector<std::string> lines = test::lines(std::string(bytes.begin(), bytes.end()));
    ASSERT_GE(lines.size(), 3u);
    // rfind with position 0 can match only at the very start, so this tests for a prefix.
    EXPECT_EQ(lines.front().rfind(kRecordingMark, 0), 0u) << lines.front();
    EXPECT_EQ(lines.back(), "quit");
    // What a person's window received, as the script says it.
    for (const char* expected : { "mouse move 320 146", "mouse down left", "key down escape", "key down up",
                                  "key up left", "menu 32822", "resize 960 600", "key down d", "focus lost",
                                  "minimize", "restore" })
        EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end()) << expected;
    EXPECT_NE(std::find(lines.begin(), lines.end(), "screenshot " + shot(1)), lines.end());
    EXPECT_EQ(shotsTaken, 6);
    expectReplayGivesTheLiveShots(recordingPath(), shotsTaken);
    // The walk and the turn show: the shots are no still picture.
    EXPECT_FALSE(test::readFile(shot(3)) == test::readFile(shot(4)));
    // Shot 2 follows the click for the character sheet, shot 3 the walk after Escape.
    EXPECT_FALSE(test::readFile(shot(2)) == test::readFile(shot(3)));
}

TEST_F(Recording, ARecordingReadWhileItsProgramRunsPlaysUpToItsLastLine)
{
    // There is no finish() here: the recorder still has its file open when the copy is made, so
    // lines count only if they have already reached the disk, the sixth shot's included.
    liveRun();
    // As a killed program leaves it: no `quit`, every line whole.
    std::filesystem::copy_file(recordingPath(), files.file("killed.qs"));
    std::vector<uint8_t> text = test::readFile(files.file("killed.qs"));
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n');
    expectReplayGivesTheLiveShots(files.file("killed.qs"), shotsTaken);
}

TEST_F(Recording, ARecordingCutOffMidLinePlaysUpToTheLineBefore)
{
    liveRun();
    // Cut in the middle of the line after the fifth shot's: the first five
    // shots are played, and one line says where the recording was cut.
    std::vector<uint8_t> text = test::readFile(recordingPath());
    std::string all(text.begin(), text.end());
    // The line end is part of the search text, so at plus its length is the first byte of the next
    // line.
    const std::string fifth = "screenshot " + shot(5) + "\n";
    const size_t at = all.find(fifth);
    ASSERT_NE(at, std::string::npos);
    // Three bytes of the next line are kept, without its line end.
    const size_t cut = at + fifth.size() + 3;
    const int32_t cutLine = 1 + static_cast<int32_t>(std::count(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(cut), '\n'));
    test::writeFile(files.file("cut.qs"), all.substr(0, cut));
    expectReplayGivesTheLiveShots(files.file("cut.qs"), 5,
                                  "quellmar: script line " + std::to_string(cutLine)
                                      + " is cut off: the recording plays up to the line before it\n");
}

// The stand-ins for the dialogs of the rough cases below.
std::string saveFileAnswer;
bool standInSaveFileDialog(const char*, const std::string&, bool, std::string& chosen)
{
    chosen = saveFileAnswer;
    return true;
}
std::string folderAnswer;
bool standInFolderDialog(const char*, const std::string&, std::string& chosen)
{
    chosen = folderAnswer;
    return true;
}

TEST_F(Recording, LoadsSavesAnotherOutputFolderAndALateReleaseReplayToo)
{
    test::TempFolder home; // the quick slot's
    ::setenv("XDG_DATA_HOME", home.path().c_str(), 1);
    program.shell.chooseSaveFile = standInSaveFileDialog;
    program.shell.chooseFolder = standInFolderDialog;
    QWidget* client = program.window.clientArea();
    std::vector<std::string> shotsLive;
    auto shootInto = [&](const std::string& folder) { // numbered in each folder
        shoot();
        const auto before = std::count_if(shotsLive.begin(), shotsLive.end(),
                                          [&](const std::string& shot) { return shot.starts_with(folder); });
        char name[32];
        std::snprintf(name, sizeof name, "quellmar-%04d.gif", static_cast<int>(before + 1));
        shotsLive.push_back(folder + name);
    };
    // Passes a quarter second apart: the world moves on as far as a pass may.
    auto slowPasses = [&](int count) {
        for (int i = 0; i < count; ++i) {
            sleepMicroseconds(250000);
            ASSERT_NE(program.loop.runPass(false), MainLoop::Pass::Quit);
        }
    };

    passes(2);
    // F5 while walking; F9 while turning: the game goes on from the slot
    // with the keys held at the load.
    press(Qt::Key_Up);
    passes(10);
    press(Qt::Key_F5);
    release(Qt::Key_F5);
    passes(10);
    release(Qt::Key_Up);
    press(Qt::Key_Left);
    press(Qt::Key_F9);
    release(Qt::Key_F9);
    passes(6);
    release(Qt::Key_Left);
    passes(2);
    shootInto(shots.path());

    // Save Game... and, after a walk, Load Game... through the dialog.
    saveFileAnswer = files.file("mine.qmsave");
    ASSERT_TRUE(program.window.injectMenuCommand(CommandSaveGame));
    press(Qt::Key_Up);
    passes(10);
    release(Qt::Key_Up);
    ASSERT_TRUE(program.window.injectMenuCommand(CommandLoadGame));
    passes(3);
    shootInto(shots.path());

    // Another output folder, its name with a space and a '#'.
    folderAnswer = shots.file("more #2 shots");
    ASSERT_TRUE(program.window.injectMenuCommand(CommandChooseOutputFolder));
    passes(2);
    shootInto(folderAnswer + "/");

    // The sword drawn; the left button held in the view when another window
    // takes the keyboard, the right one pressed, then the left one's late
    // release, which ends the right button's gesture: the drag swings nothing.
    program.window.injectMouseMove(201, 321);
    QTest::mouseClick(client, Qt::LeftButton, {}, QPoint(201, 321));
    slowPasses(4);
    program.window.injectMouseMove(320, 150);
    QTest::mousePress(client, Qt::LeftButton, {}, QPoint(320, 150));
    passes(2);
    program.window.injectFocusLoss();
    passes(2);
    QTest::mousePress(client, Qt::RightButton, {}, QPoint(320, 150));
    passes(2);
    QTest::mouseRelease(client, Qt::LeftButton, {}, QPoint(320, 150));
    program.window.injectMouseMove(380, 150);
    slowPasses(1);
    QTest::mouseRelease(client, Qt::RightButton, {}, QPoint(380, 150));
    slowPasses(1);
    shootInto(folderAnswer + "/");
    ASSERT_EQ(program.finish(), 0);

    const std::vector<uint8_t> bytes = test::readFile(recordingPath());
    const std::vector<std::string> lines = test::lines(std::string(bytes.begin(), bytes.end()));
    const auto lineAt = [&](const std::string& line) { return std::find(lines.begin(), lines.end(), line); };
    for (const char* expected : { "load run-1.qmsave", "load run-2.qmsave" })
        EXPECT_NE(lineAt(expected), lines.end()) << expected;
    EXPECT_NE(lineAt("# the game was saved to " + files.file("mine.qmsave")), lines.end());
    EXPECT_NE(lineAt("screenshot \"" + folderAnswer + "/quellmar-0001.gif\""), lines.end());
    for (const std::string& line : lines)
        EXPECT_TRUE(!line.starts_with("key down f") && !line.starts_with("key up f") && !line.starts_with("menu 3277"))
            << line; // the keys and commands that ask for files are written as what they did

    // Played where nobody saved a quick slot, it writes none and loads what
    // the run loaded.
    test::TempFolder replayHome;
    for (const std::string& shot : shotsLive)
        ASSERT_EQ(std::rename(shot.c_str(), (shot + ".live").c_str()), 0) << shot;
    const test::ProcessResult replay = test::runQuellmar({ "--headless", "--script", recordingPath(), test::demoDataFolder() },
                                                         false, "", {}, { "XDG_DATA_HOME=" + replayHome.path() });
    EXPECT_EQ(replay.status, 0) << replay.err;
    EXPECT_EQ(replay.err, "");
    for (const std::string& shot : shotsLive)
        EXPECT_TRUE(test::readFile(shot) == test::readFile(shot + ".live")) << shot << " differs";
    EXPECT_FALSE(test::exists(replayHome.file("quellmar")));
    ::unsetenv("XDG_DATA_HOME");
}

TEST_F(Recording, EndsWhereADataFolderIsOpenedAndReplaysUpToThere)
{
    program.shell.chooseFolder = standInFolderDialog;
    folderAnswer = test::demoDataFolder();
    press(Qt::Key_Up);
    passes(10);
    shoot();
    release(Qt::Key_Up);
    testing::internal::CaptureStderr();
    ASSERT_TRUE(program.window.injectMenuCommand(CommandOpenDataFolder));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "quellmar: the recording '" + recordingPath() + "' ended: a data folder was opened\n");
    EXPECT_FALSE(program.recorder.isOpen());
    EXPECT_FALSE(program.window.menuCheck(CommandRecord));
    passes(3);
    shoot(); // after the recording's end
    ASSERT_EQ(program.finish(), 0);
    const std::vector<uint8_t> bytes = test::readFile(recordingPath());
    const std::vector<std::string> lines = test::lines(std::string(bytes.begin(), bytes.end()));
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines.back(), "quit");
    EXPECT_EQ(lines[lines.size() - 2].rfind("# the data folder ", 0), 0u) << lines[lines.size() - 2];
    expectReplayGivesTheLiveShots(recordingPath(), 1);
}

TEST(RecordingOnAFullDisk, StopsWithOneLineKeepingItsWholeLinesAndTheRunGoesOn)
{
    test::offscreenApplication();
    test::SmallDisk disk(1 << 20);
    if (!disk.mounted())
        GTEST_SKIP() << disk.why();
    // The small remainder makes the recording hit the end of the disk early in the loop below.
    disk.leaveFree(4096);
    const std::string path = disk.file("run.qs");
    Program program;
    ASSERT_TRUE(program.recorder.create(path));
    ASSERT_TRUE(program.start(test::demoDataFolder(), true));
    program.startRecording();
    testing::internal::CaptureStderr();
    // The loop normally ends when the recorder gives up. The limit of 20000 passes lets a recorder
    // that never stops fail the check below instead of hanging the test.
    for (int32_t i = 0; i < 20000 && program.recorder.recording(); ++i) {
        // The position differs from one pass to the next, so there is always something new to
        // record: pass 640 gives (0, 240).
        program.window.injectMouseMove(i % 640, i % 400);
        program.loop.clock.virtualNow += 16;
        ASSERT_NE(program.loop.runPass(false), MainLoop::Pass::Quit);
    }
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(program.recorder.recording());
    EXPECT_EQ(err, "quellmar: the recording '" + path + "' stopped: No space left on device\n");
    program.loop.clock.virtualNow += 16;
    // An ordinary frame after the failure shows that losing the recording does not end the run.
    EXPECT_EQ(program.loop.runPass(false), MainLoop::Pass::Frame);
    EXPECT_EQ(program.finish(), 0);
    // Whole lines, every one a script's.
    const std::vector<uint8_t> bytes = test::readFile(path);
    std::string text(bytes.begin(), bytes.end());
    ASSERT_GT(text.size(), 1000u);
    EXPECT_EQ(text.back(), '\n');
    // Zero means there was no partial last line to drop, in keeping with the line end checked just
    // above.
    EXPECT_EQ(dropCutOffLine(text), 0);
    std::vector<ScriptCommand> commands;
    ScriptError error;
    EXPECT_TRUE(parseScript(text, commands, error)) << error.line << ": " << error.reason;
}

// The answer standInSaveDialog() gives next; it must be set before each CommandRecord, and empty
// means the user cancelled.
std::string chosenRecordFile;

bool standInSaveDialog(const std::string& start, std::string& chosen)
{
    EXPECT_TRUE(start.ends_with("/quellmar-recording.qs")) << start;
    chosen = chosenRecordFile;
    return !chosen.empty();
}

TEST(RecordingFromTheMenu, BegunMidRunItLoadsTheGameAsItStoodAndReplaysToTheSameScreenshots)
{
    test::offscreenApplication();
    test::TempFolder files;
    test::TempFolder shots;
    std::vector<std::string> lines;
    {
        Program program;
        ASSERT_TRUE(program.start(test::demoDataFolder(), false));
        program.shell.outputFolder = shots.path();
        program.shell.chooseRecordFile = standInSaveDialog;
        auto passes = [&](int count) {
            for (int i = 0; i < count; ++i) {
                sleepMicroseconds(3000);
                ASSERT_NE(program.loop.runPass(false), MainLoop::Pass::Quit);
            }
        };
        chosenRecordFile.clear(); // cancelled: nothing is recorded
        ASSERT_TRUE(program.window.injectMenuCommand(CommandRecord));
        EXPECT_FALSE(program.recorder.isOpen());
        EXPECT_FALSE(program.window.menuCheck(CommandRecord));

        // The world moves on before the recording: a walk and a turn, the
        // walk still held when Record... is chosen.
        passes(3);
        QTest::keyPress(program.window.widget(), Qt::Key_Up);
        QTest::keyPress(program.window.widget(), Qt::Key_Left);
        passes(10);
        QTest::keyRelease(program.window.widget(), Qt::Key_Left);
        passes(5);
        chosenRecordFile = files.file("menu.qs");
        ASSERT_TRUE(program.window.injectMenuCommand(CommandRecord));
        EXPECT_TRUE(program.window.menuCheck(CommandRecord));
        program.window.injectMouseMove(201, 321); // onto the sword's button, before the recording's first pass
        passes(1);
        EXPECT_TRUE(program.recorder.recording());
        // A click there with no move in the recording before it: the replay
        // has the cursor where the saved game had it.
        QTest::mouseClick(program.window.clientArea(), Qt::LeftButton, {}, QPoint(201, 321));
        passes(15);
        QTest::keyClick(program.window.widget(), Qt::Key_F12);
        passes(5);
        QTest::keyRelease(program.window.widget(), Qt::Key_Up);
        passes(2);
        QTest::keyClick(program.window.widget(), Qt::Key_F12);
        ASSERT_TRUE(program.window.injectMenuCommand(CommandStopRecording));
        EXPECT_FALSE(program.recorder.recording());
        EXPECT_FALSE(program.window.menuCheck(CommandRecord));
        passes(2);
        QTest::keyClick(program.window.widget(), Qt::Key_F12); // after the recording
        const std::vector<uint8_t> bytes = test::readFile(files.file("menu.qs"));
        lines = test::lines(std::string(bytes.begin(), bytes.end()));
        program.finish();
    }
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front().rfind(kRecordingMark, 0), 0u);
    EXPECT_EQ(lines.back(), "quit");
    for (const std::string& line : lines)
        EXPECT_FALSE(line.starts_with("menu 3278")) << line; // its own commands stay out
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& line) { return line.starts_with("screenshot "); }), 2);
    // It starts from the game as it stood, saved beside it under its name.
    const auto load = std::find(lines.begin(), lines.end(), "load menu-1.qmsave");
    ASSERT_NE(load, lines.end());
    EXPECT_TRUE(std::none_of(lines.begin(), load, [](const std::string& line) { return line.starts_with("frame"); }));
    EXPECT_TRUE(std::none_of(lines.begin(), lines.end(), [](const std::string& line) { return line.starts_with("mouse move"); }));
    EXPECT_TRUE(test::exists(files.file("menu-1.qmsave")));
    for (const char* name : { "quellmar-0001.gif", "quellmar-0002.gif" })
        ASSERT_EQ(std::rename(shots.file(name).c_str(), shots.file(std::string(name) + ".live").c_str()), 0);
    // Played from another folder than the recording's, it finds the save beside it.
    const test::ProcessResult replay = test::runQuellmar({ "--headless", "--script", files.file("menu.qs"), test::demoDataFolder() }, false);
    EXPECT_EQ(replay.status, 0) << replay.err;
    EXPECT_EQ(replay.err, "");
    for (const char* name : { "quellmar-0001.gif", "quellmar-0002.gif" })
        EXPECT_TRUE(test::readFile(shots.file(name)) == test::readFile(shots.file(std::string(name) + ".live"))) << name;
    EXPECT_FALSE(test::readFile(shots.file("quellmar-0001.gif")) == test::readFile(shots.file("quellmar-0002.gif")));
}

// build/quellmar as a user runs it, its window on the offscreen platform.
const std::vector<std::string> kOffscreenWindow = { "QT_QPA_PLATFORM=offscreen", "DISPLAY=:0", "SDL_AUDIODRIVER=dummy" };

TEST(RecordingProgram, AKilledRecorderLeavesAScriptThatPlaysAndTheOptionsSayWhatTheyCannotDo)
{
    test::TempFolder files;
    const std::string path = files.file("run.qs");
    {
        test::QuellmarProcess live({ "--no-settings", "--record", path, test::demoDataFolder() }, kOffscreenWindow);
        ASSERT_TRUE(live.started());
        // More than 20 line ends in the file show that the running program writes its lines out as
        // it goes, and leave something to replay.
        const auto frames = [&] {
            const std::vector<uint8_t> bytes = test::readFile(path);
            return std::count(bytes.begin(), bytes.end(), '\n') > 20;
        };
        ASSERT_TRUE(live.waitFor(frames)) << live.err();
        // SIGKILL cannot be caught, so the program has no chance to write `quit` or close the
        // recording in order.
        live.signal(SIGKILL);
        // A death by signal is reported the way a shell does it: 128 + 9 = 137.
        EXPECT_EQ(live.wait(), 128 + SIGKILL);
    }
    const std::vector<uint8_t> bytes = test::readFile(path);
    const std::string text(bytes.begin(), bytes.end());
    EXPECT_EQ(text.rfind(kRecordingMark, 0), 0u) << text;
    EXPECT_NE(text.find("\nframe "), std::string::npos) << text;
    // Played in real time, as a window would, and headless as fast as it can.
    for (const bool headless : { false, true }) {
        const test::ProcessResult replay = test::runQuellmar(
            { headless ? "--headless" : "--realtime", "--script", path, test::demoDataFolder() }, !headless, "", {},
            headless ? std::vector<std::string> {} : kOffscreenWindow);
        EXPECT_EQ(replay.status, 0) << replay.err;
        // The kill may fall between two lines or inside one, so both a silent replay and the note
        // about a cut-off line are right.
        EXPECT_TRUE(replay.err.empty() || replay.err.ends_with("is cut off: the recording plays up to the line before it\n"))
            << replay.err;
    }

    const struct {
        std::vector<std::string> arguments;
        std::string err;
    } errors[] = {
        { { "--headless", "--record", path }, "quellmar: --record cannot be used with --headless; try 'quellmar --help'\n" },
        { { "--script", path, "--record", path }, "quellmar: --record cannot be used with --script; try 'quellmar --help'\n" },
        { { "--realtime" }, "quellmar: --realtime needs --script; try 'quellmar --help'\n" },
        { { "--no-settings", "--record", files.file("no/such/folder/run.qs"), test::demoDataFolder() },
          "quellmar: cannot write the recording to '" + files.file("no/such/folder/run.qs") + "': No such file or directory\n" },
    };
    // Each of these runs must end with status 2 and print exactly its one line, whether the
    // options clash or the file cannot be created.
    for (const auto& [arguments, err] : errors) {
        const test::ProcessResult run = test::runQuellmar(arguments, true, "", {}, kOffscreenWindow);
        EXPECT_EQ(run.status, 2) << err;
        EXPECT_EQ(run.err, err);
    }
}

} // namespace
} // namespace qm
