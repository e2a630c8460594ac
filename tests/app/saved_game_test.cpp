// Saved games through the real program on the demo data: a walk saved at
// several points (a door in its motion, a fireball in flight, the spell
// list open, the sword mid-swing) and loaded into a fresh program draws
// every later frame as the walk that was never interrupted; every kind of
// bad save is refused with its reason and leaves the running world as it was.

#include "app/game_files.h"
#include "app/menu.h"
#include "app/program.h"
#include "app/save_game.h"
#include "app/script.h"
#include "data/data_set.h"
#include "numerics/fnv1a.h"
#include "platform/event_loop.h"
#include "sound/sound_mixer.h"
#include "tests/app/offscreen_application.h"
#include "tests/support/demo_data.h"
#include "tests/support/run_program.h"
#include "tests/support/test_support.h"
#include "world/game_context.h"
#include "world/saved_game.h"
#include "writers/wav_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qm {
namespace {

void run(Program& program, const std::string& script, std::vector<uint64_t>* digests = nullptr)
{
    std::vector<ScriptCommand> commands;
    ScriptError error;
    ASSERT_TRUE(parseScript(script, commands, error)) << error.line << ": " << error.reason;
    ASSERT_TRUE(runScript(program, commands, error, digests)) << error.line << ": " << error.reason;
}

std::unique_ptr<Program> startedProgram()
{
    test::offscreenApplication();
    auto program = std::make_unique<Program>();
    EXPECT_TRUE(program->start(test::demoDataFolder(), true));
    return program;
}

// Clicks at a screen-unit position of the 640 x 400 frame.
std::string clickAt(int x, int y)
{
    return "mouse move " + std::to_string(2 * x) + " " + std::to_string(2 * y) + "\nframe\nmouse down left\nmouse up left\n";
}

// From the start (15.5, 16.5) facing south: east one cell, north three, then
// facing the door half a cell away.
const std::string kToTheDoor = "key down left\nwait 819\nkey up left\n"
                               "key down up\nwait 1024\nkey up up\n"
                               "key down left\nwait 819\nkey up left\n"
                               "key down up\nwait 3072\nkey up up\n"
                               "key down right\nwait 819\nkey up right\n";

// One walk in stretches; after each the game is saved, and the world is
// checked to be in the state that stretch means to save it in.
struct Stretch {
    const char* name;
    std::string script;
    std::function<bool(const GameContext&)> saved;
};

std::vector<Stretch> walk()
{
    return {
        { "a door in its motion", kToTheDoor + "mouse move 320 146\nframe\nmouse down left\nmouse up left\nwait 500\n",
          [](const GameContext& w) { return (w.level.doors[1].state & Door::Opening) != 0; } },
        { "a fireball in flight",
          "wait 1200\n" + clickAt(100, 185) + clickAt(260, 188) + clickAt(260, 188) + "frame\nwait 96\n",
          [](const GameContext& w) { return w.level.projectiles[0].state == ProjectileState::Flying; } },
        { "the spell list open", "wait 300\n" + clickAt(100, 185) + "frame\n",
          [](const GameContext& w) { return w.screens.listMode == ListMode::Spells; } },
        { "the sword mid-swing",
          clickAt(100, 185) + "frame\nwait 2000\n" + clickAt(100, 160)
              + "wait 700\nmouse move 320 200\nframe\nmouse down right\nwait 100\nmouse move 320 180\nframe\n"
                "mouse up right\nframe\nwait 64\n",
          [](const GameContext& w) { return isSwing(w.hands.weaponState); } },
        { "walking, the up key held", "wait 1200\nkey down up\nwait 400\n",
          [](const GameContext& w) { return w.held.walk == HeldInput::WalkForward; } },
    };
}

// After the last save: the key held is let go, the player walks on and turns.
const std::string kWalkOn = "wait 300\nkey up up\nwait 1200\nkey down up\nwait 900\nkey up up\nkey down right\nwait 600\nkey up right\n"
                            "mouse move 400 150\nwait 500\n";

TEST(SavedGame, ALoadedSaveDrawsEveryLaterFrameAsTheWalkNeverInterrupted)
{
    test::TempFolder saves;
    const std::vector<Stretch> stretches = walk();
    // The walk never interrupted: each save's frames from there on.
    std::vector<uint64_t> digests;
    std::vector<size_t> savedAt;
    {
        const std::unique_ptr<Program> walker = startedProgram();
        for (size_t i = 0; i < stretches.size(); ++i) {
            run(*walker, stretches[i].script, &digests);
            ASSERT_TRUE(stretches[i].saved(*walker->world)) << stretches[i].name;
            run(*walker, "save " + saves.file(std::to_string(i) + ".save") + "\n");
            savedAt.push_back(digests.size());
        }
        run(*walker, kWalkOn, &digests);
    }
    for (size_t i = 0; i < stretches.size(); ++i) {
        SCOPED_TRACE(stretches[i].name);
        const std::unique_ptr<Program> loaded = startedProgram();
        std::vector<uint64_t> after;
        run(*loaded, "load " + saves.file(std::to_string(i) + ".save") + "\n");
        EXPECT_TRUE(stretches[i].saved(*loaded->world));
        for (size_t j = i + 1; j < stretches.size(); ++j)
            run(*loaded, stretches[j].script, &after);
        run(*loaded, kWalkOn, &after);
        const std::vector<uint64_t> expected(digests.begin() + static_cast<std::ptrdiff_t>(savedAt[i]), digests.end());
        ASSERT_EQ(after.size(), expected.size());
        for (size_t f = 0; f < after.size(); ++f)
            ASSERT_EQ(after[f], expected[f]) << "frame " << f << " after the load";
    }

    // A person's load (F9, Load Game...) takes the keys they hold now, not the save's.
    const std::string walking = saves.file(std::to_string(stretches.size() - 1) + ".save");
    const std::unique_ptr<Program> person = startedProgram();
    ASSERT_TRUE(loadGameFile(*person, walking, HeldAfterLoad::AsHeldNow));
    EXPECT_FALSE(person->shell.input.keyUp);
    ASSERT_TRUE(loadGameFile(*person, walking, HeldAfterLoad::AsSaved));
    EXPECT_TRUE(person->shell.input.keyUp);
}

// A save's bytes with its checksum made right again after a change.
std::vector<uint8_t> resealed(std::vector<uint8_t> bytes)
{
    Fnv1a hash;
    for (size_t i = 0; i + 8 < bytes.size(); ++i)
        hash.add(bytes[i]);
    for (size_t i = 0; i < 8; ++i)
        bytes[bytes.size() - 8 + i] = static_cast<uint8_t>(hash.value >> (8 * i));
    return bytes;
}

TEST(SavedGame, EveryKindOfBadSaveIsRefusedWithItsReasonAndTheWorldGoesOnAsItWas)
{
    test::TempFolder files;
    const std::string good = files.file("good.save");
    const std::string start = kToTheDoor + "mouse move 320 146\nframe\nmouse down left\nmouse up left\nwait 300\n";
    const std::string goOn = "wait 900\nkey down up\nwait 700\nkey up up\n";

    std::vector<uint64_t> untouched;
    {
        const std::unique_ptr<Program> program = startedProgram();
        run(*program, start + "save " + good + "\nwait 400\n");
        run(*program, goOn, &untouched);
    }
    const std::vector<uint8_t> bytes = test::readFile(good);
    ASSERT_GT(bytes.size(), 64u);
    const size_t middle = bytes.size() / 2;

    std::vector<uint8_t> flipped = bytes;
    flipped[middle] ^= 0x5A;
    std::vector<uint8_t> newer = bytes;
    newer[8] = static_cast<uint8_t>(kSaveVersion + 1);
    std::vector<uint8_t> otherData = bytes;
    otherData[12] ^= 1;
    std::vector<uint8_t> outOfRange = bytes;
    outOfRange[24 + 1 + 3] = 0x7F; // after the header and the fog: the cursor's picture

    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        std::string reason;
    };
    const Case cases[] = {
        { "cut.save", std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(middle)), "cut short" },
        { "header.save", std::vector<uint8_t>(bytes.begin(), bytes.begin() + 14), "cut short" },
        { "flipped.save", flipped, "damaged: its checksum does not match" },
        { "newer.save", resealed(newer), "made by a newer Quellmar (version " + std::to_string(kSaveVersion + 1) + ")" },
        { "other.save", resealed(otherData), "made from other data" },
        { "range.save", resealed(outOfRange), "damaged: a value of its cursor is out of range" },
        { "text.save", { 'h', 'e', 'l', 'l', 'o', '\n' }, "not a Quellmar save" },
        { "empty.save", {}, "not a Quellmar save" },
    };
    const std::unique_ptr<Program> program = startedProgram();
    run(*program, start + "save " + files.file("before.save") + "\nwait 400\n");
    for (const Case& c : cases) {
        test::writeFile(files.file(c.name), c.bytes);
        const Outcome loaded = loadGameFile(*program, files.file(c.name), HeldAfterLoad::AsSaved);
        EXPECT_FALSE(loaded.ok) << c.name;
        EXPECT_EQ(loaded.reason, "cannot load '" + files.file(c.name) + "': " + c.reason);
    }
    EXPECT_EQ(loadGameFile(*program, files.file("missing.save"), HeldAfterLoad::AsSaved).reason,
              "cannot load '" + files.file("missing.save") + "': No such file or directory");
    EXPECT_EQ(loadGameFile(*program, files.path(), HeldAfterLoad::AsSaved).reason, "cannot load '" + files.path() + "': it is a folder");
    std::vector<uint64_t> after;
    run(*program, goOn, &after);
    EXPECT_EQ(after, untouched);
}

TEST(SavedGame, TheProgramStartsFromASaveWithLoadAndSaysWhyABadOneIsRefused)
{
    test::TempFolder files;
    const std::string save = files.file("door.save");
    const std::string start = kToTheDoor + "mouse move 320 146\nframe\nmouse down left\nmouse up left\nwait 500\n";
    const std::string goOn = "wait 700\nkey down up\nwait 900\nkey up up\nframe\n";
    const test::ProcessResult walked = test::runQuellmar(
        { "--headless", "--script", "-", test::demoDataFolder() }, false,
        start + "save " + save + "\n" + goOn + "screenshot " + files.file("walked.gif") + "\n");
    ASSERT_EQ(walked.status, 0) << walked.err;
    const test::ProcessResult loaded = test::runQuellmar(
        { "--headless", "--script", "-", "--load", save, test::demoDataFolder() }, false,
        goOn + "screenshot " + files.file("loaded.gif") + "\n");
    ASSERT_EQ(loaded.status, 0) << loaded.err;
    EXPECT_EQ(loaded.err, "");
    EXPECT_EQ(test::readFile(files.file("loaded.gif")), test::readFile(files.file("walked.gif")));

    test::writeFile(files.file("bad.save"), std::string("QMSAVE"));
    const test::ProcessResult bad = test::runQuellmar(
        { "--headless", "--script", "-", "--load", files.file("bad.save"), test::demoDataFolder() }, false,
        "frame\nload " + files.file("bad.save") + "\nframe\n");
    EXPECT_EQ(bad.status, 0) << bad.err;
    EXPECT_EQ(bad.err, "quellmar: cannot load '" + files.file("bad.save") + "': cut short\n"
                       "quellmar: script line 2: cannot load '" + files.file("bad.save") + "': cut short\n");
}

// The save fuzzer's seeds in the tree were made by the program on the demo
// data: a change of the layout that leaves them behind shows here, and
// they are made again with its version.
TEST(SavedGame, TheFuzzSeedsAreSavesOfThisVersionOnTheDemoData)
{
    const std::unique_ptr<Program> program = startedProgram();
    const uint64_t demo = indexFingerprint(program->data->archive);
    size_t seeds = 0;
    for (const auto& item : std::filesystem::directory_iterator(std::string(QM_SOURCE_DIR) + "/fuzz/seeds/save")) {
        const std::vector<uint8_t> bytes = test::readFile(item.path().string());
        const OutcomeOf<SavedGame> read = readSavedGame(bytes, demo);
        EXPECT_TRUE(read.value.has_value()) << item.path() << ": " << read.reason;
        ++seeds;
    }
    EXPECT_GE(seeds, 4u);
}

TEST(SavedGame, ALoadedRecordedRunRecordsTheSamplesOfTheWalkFromTheBlockItSavedIn)
{
    test::TempFolder files;
    const std::string save = files.file("door.save");
    // Saved while the door's sound plays, 130 ms into a block of 50.
    const std::string start = kToTheDoor + "mouse move 320 146\nframe\nmouse down left\nmouse up left\nwait 130\n";
    // Through the doorway, past the first ambient sound at 10 s.
    const std::string goOn = "wait 1500\nkey down up\nwait 2000\nkey up up\nwait 3000\n";
    const test::ProcessResult walked = test::runQuellmar(
        { "--headless", "--script", "-", "--audio-out", files.file("walked.wav"), test::demoDataFolder() }, false,
        start + "save " + save + "\n" + goOn);
    ASSERT_EQ(walked.status, 0) << walked.err;
    const test::ProcessResult loaded = test::runQuellmar(
        { "--headless", "--script", "-", "--load", save, "--audio-out", files.file("loaded.wav"), test::demoDataFolder() },
        false, goOn);
    ASSERT_EQ(loaded.status, 0) << loaded.err;

    const std::vector<uint8_t> whole = test::readFile(files.file("walked.wav"));
    const std::vector<uint8_t> after = test::readFile(files.file("loaded.wav"));
    const size_t block = kBlockSamples * 2;
    ASSERT_EQ((whole.size() - kWavHeaderSize) % block, 0u);
    ASSERT_EQ((after.size() - kWavHeaderSize) % block, 0u);
    // The loaded run's two silent blocks of start-up, then the blocks the
    // walk mixed from the one it saved in on: the walk's blocks before it
    // are all the loaded run lacks.
    ASSERT_GT(whole.size(), after.size());
    const size_t before = (whole.size() - after.size()) / block;
    // Saved at 6,699 ms: 6,553 ms to the door, a frame and 130 ms.
    EXPECT_EQ(before, 6699u / 50u);
    const std::vector<uint8_t> silence(2 * block, 0);
    EXPECT_TRUE(std::equal(silence.begin(), silence.end(), after.begin() + kWavHeaderSize));
    const auto walkedFrom = whole.begin() + static_cast<std::ptrdiff_t>(kWavHeaderSize + (2 + before) * block);
    const auto loadedFrom = after.begin() + static_cast<std::ptrdiff_t>(kWavHeaderSize + 2 * block);
    ASSERT_TRUE(std::equal(loadedFrom, after.end(), walkedFrom));
    // The door's sound goes on in the first block mixed after the load.
    EXPECT_FALSE(std::equal(loadedFrom, loadedFrom + static_cast<std::ptrdiff_t>(block), silence.begin()));
}

// What the stand-in file dialog answers, and what it was asked.
std::string fileAnswer;
std::string fileAskedIn;
bool fileAskedForSaving = false;

bool standInFileDialog(const char*, const std::string& folder, bool forSaving, std::string& chosen)
{
    fileAskedIn = folder;
    fileAskedForSaving = forSaving;
    if (fileAnswer.empty())
        return false; // cancelled
    chosen = fileAnswer;
    return true;
}

void press(Program& program, KeyCode key)
{
    program.window.injectKey(key, true);
    program.window.injectKey(key, false);
    processPendingEvents();
}

TEST(SavedGame, TheFileMenuAndTheQuickSlotOfF5AndF9SaveAndLoadTheGame)
{
    test::TempFolder home;
    const char* old = std::getenv("XDG_DATA_HOME");
    const std::string oldValue = old != nullptr ? old : "";
    ::setenv("XDG_DATA_HOME", home.path().c_str(), 1);
    EXPECT_EQ(savesFolder(), home.path() + "quellmar/saves/");

    const std::unique_ptr<Program> program = startedProgram();
    program->shell.chooseSaveFile = standInFileDialog;
    const GameContext& world = *program->world;
    const std::string walkOn = "key down up\nwait 700\nkey up up\n";
    run(*program, kToTheDoor);
    const int32_t x = world.player.x;
    const int32_t z = world.player.z;

    // F9 before any F5 says so, and the game goes on.
    testing::internal::CaptureStderr();
    press(*program, KeyCode::F9);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("no game is in the quick slot of this data folder yet: F5 saves one"),
              std::string::npos);
    EXPECT_EQ(world.player.z, z);
    // F5 writes the data folder's quick slot; F9 takes it back.
    press(*program, KeyCode::F5);
    const std::string quick = quickSavePath(savesFolder(), test::demoDataFolder());
    EXPECT_EQ(quick.rfind(home.path() + "quellmar/saves/quick-", 0), 0u) << quick;
    EXPECT_TRUE(test::exists(quick));
    run(*program, walkOn);
    EXPECT_NE(world.player.z, z);
    press(*program, KeyCode::F9);
    EXPECT_EQ(world.player.x, x);
    EXPECT_EQ(world.player.z, z);
    // Another data folder has a slot of its own.
    EXPECT_NE(quickSavePath(savesFolder(), home.path()), quick);

    // File -> Save Game... and Load Game... through the dialog, in the saves folder.
    fileAnswer = home.file("named.qmsave");
    ASSERT_TRUE(program->window.injectMenuCommand(CommandSaveGame));
    processPendingEvents();
    EXPECT_TRUE(fileAskedForSaving);
    EXPECT_EQ(fileAskedIn, savesFolder());
    EXPECT_TRUE(test::exists(fileAnswer));
    run(*program, walkOn);
    ASSERT_TRUE(program->window.injectMenuCommand(CommandLoadGame));
    processPendingEvents();
    EXPECT_FALSE(fileAskedForSaving);
    EXPECT_EQ(world.player.z, z);

    // A cancelled dialog, and a file that is no save: the game goes on.
    run(*program, walkOn);
    const int32_t walkedTo = world.player.z;
    fileAnswer.clear();
    ASSERT_TRUE(program->window.injectMenuCommand(CommandLoadGame));
    processPendingEvents();
    EXPECT_EQ(world.player.z, walkedTo);
    fileAnswer = home.file("not.qmsave");
    test::writeFile(fileAnswer, std::string("no save at all\n"));
    ASSERT_TRUE(program->window.injectMenuCommand(CommandLoadGame));
    processPendingEvents();
    EXPECT_EQ(world.player.z, walkedTo);

    if (old != nullptr)
        ::setenv("XDG_DATA_HOME", oldValue.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
}

} // namespace
} // namespace qm
