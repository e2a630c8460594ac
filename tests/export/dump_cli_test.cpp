/*
 * Runs the dump commands from the command line side, first in process through
 * runDumpsFromCommandLine and then by starting the built program in a shell. The in-process tests
 * use the menu's own runDumpCommand as the reference: both routes must leave the same files with
 * the same bytes. The other tests cover the choice and order of commands, the output folder, the
 * summary lines and the error texts. Exit status 0 stands for success, 1 for a run that failed and
 * 2 for wrong usage. Most tests build a DumpFolder from the same entries, so file counts in the
 * expected lines depend on that list.
 */
#include "export/dump_cli.h"
#include "export/dump_commands.h"
#include "export/output_folder.h"
#include "tests/export/dump_fixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>

namespace qm {
namespace {

using test::Bytes;
using test::DumpFolder;

// At least one entry for each kind of dump. The file counts expected in the summary lines follow
// from this list, so adding an entry means updating them.
test::Entries someOfEverything()
{
    // Two frames of 3 x 2 pixels. The pattern is taken modulo 8 so that the values fit in the 3
    // bits given as the last argument.
    const Bytes cfa = demo::encodeCfa({ 3, 2, { test::pixelPattern(6, 1, 8), test::pixelPattern(6, 2, 8) } }, 3);
    return {
        { "TALK.INF", test::pixelPattern(50, 3) },
        { "START.MIF", demo::concat({ demo::mifChunk("MHDR", Bytes(24, 1)), demo::mifTextChunk("NAME", "start") }) },
        { "TORCH.DFA", demo::encodeDfa(4, 4, { test::pixelPattern(16, 4, 8), test::pixelPattern(16, 5, 8) }) },
        { "SWORD.CIF", demo::encodeCif({ { 0, 0, 2, 2, Bytes { 1, 2, 3, 4 }, demo::kCifRle } }) },
        { "RAT1.CFA", cfa },
        { "PIC.IMG", demo::encodeImg(3, 3, test::pixelPattern(9, 6)) },
        { "WALL.SET", test::pixelPattern(2 * 4096, 7) },
        { "BELL.VOC", demo::encodeVoc(Bytes(300, 140), demo::kVocRate8000) },
    };
}

// Every file below the folder except the fixture's own, with its bytes.
std::map<std::string, Bytes> writtenFiles(const DumpFolder& data)
{
    // Keyed by path relative to the folder, so results from two different temporary folders can be
    // compared directly, whatever order the directory iterator returns.
    std::map<std::string, Bytes> files;
    const std::filesystem::path root = data.folder.path();
    for (const auto& item : std::filesystem::recursive_directory_iterator(root)) {
        if (!item.is_regular_file())
            continue;
        const std::string name = std::filesystem::relative(item.path(), root).string();
        // Compares the whole relative path, so only the inputs at the top are left out; a dump
        // such as Images/FOG.gif is still counted.
        if (name == "Global.BSA" || name == "Pal.col" || name == "FONT4.DAT" || name == "FOG.LGT" || name == "NORMAL.LGT")
            continue;
        files[name] = test::readFile(item.path().string());
    }
    return files;
}

TEST(DumpCommandLine, WritesExactlyWhatTheMenuCommandsWrite)
{
    // Filled inside the block below and kept after that folder goes out of scope. The second run
    // gets a folder of its own, so it cannot pass on files left by the first.
    std::map<std::string, Bytes> fromMenu;
    {
        DumpFolder data(someOfEverything());
        for (const DumpCommand& command : kDumpCommands)
            runDumpCommand(command.id, data.data, data.output);
        fromMenu = writtenFiles(data);
    }
    DumpFolder data(someOfEverything());
    std::ostringstream out, err;
    EXPECT_EQ(runDumpsFromCommandLine(data.folder.path(), "all", data.output, out, err), 0);
    EXPECT_EQ(err.str(), "");
    EXPECT_EQ(writtenFiles(data), fromMenu);
    // The sizes are checked as well because two empty maps would also compare equal.
    EXPECT_EQ(fromMenu.size(), 1u + 1u + 1u + 1u + 1u + 1u + 3u + 1u + 1u); // index, info, map, anim, cif, creature, images (PIC, FOG, NORMAL), sound, sheet

    // One line per command in menu order: name, files, where, time.
    std::istringstream lines(out.str());
    std::string line;
    // Eight lines for nine kinds of output: the Animations command writes both the Anims and the
    // CIF folder, hence its 2 files.
    const char* expected[] = { "BSA Index: 1 file written to " , "Animations: 2 files written to ", "Creatures: 1 file written to ",
                               "Images: 3 files written to ", "Info: 1 file written to ", "Maps: 1 file written to ",
                               "Sounds: 1 file written to ", "Textures: 1 file written to " };
    for (const char* start : expected) {
        // Stops the test when a line is missing, as the checks below would otherwise examine the
        // previous line again.
        ASSERT_TRUE(std::getline(lines, line));
        EXPECT_EQ(line.rfind(start, 0), 0u) << line;
        EXPECT_NE(line.find(data.folder.path()), std::string::npos) << line;
        EXPECT_EQ(line.substr(line.size() - 3), " ms") << line;
        if (line.rfind("Animations", 0) == 0) { // both of its places, each in full
            EXPECT_NE(line.find(" to " + data.folder.path() + "Anims/, " + data.folder.path() + "CIF/ in "),
                      std::string::npos) << line;
        }
    }
    // A ninth line would mean that a command ran twice or printed something extra.
    EXPECT_FALSE(std::getline(lines, line));
}

TEST(DumpCommandLine, WritesBelowTheOutputFolderWhatItWouldWriteBelowTheData)
{
    // What a run without an output folder leaves, used as the reference for the redirected run.
    std::map<std::string, Bytes> below;
    {
        DumpFolder data(someOfEverything());
        std::ostringstream out, err;
        ASSERT_EQ(runDumpsFromCommandLine(data.folder.path(), "all", data.output, out, err), 0);
        below = writtenFiles(data);
    }
    DumpFolder data(someOfEverything());
    test::TempFolder elsewhere;
    const std::string output = elsewhere.file("new/dumps"); // made with its parents
    std::ostringstream out, err;
    EXPECT_EQ(runDumpsFromCommandLine(data.folder.path(), "all", OutputFolder(data.folder.path(), output), out, err), 0);
    EXPECT_EQ(writtenFiles(data), (std::map<std::string, Bytes> {})); // nothing below the data
    std::map<std::string, Bytes> moved;
    // The iterator throws if the folder was not created. Paths are taken relative to the output
    // folder so that the keys match those in below.
    for (const auto& item : std::filesystem::recursive_directory_iterator(output))
        if (item.is_regular_file())
            moved[std::filesystem::relative(item.path(), output).string()] = test::readFile(item.path().string());
    EXPECT_EQ(moved, below);
    // The output path was given without a closing slash, so the separator before Maps has to be
    // added by the code under test.
    EXPECT_NE(out.str().find("Maps: 1 file written to " + output + "/Maps/ in "), std::string::npos) << out.str();
}

TEST(DumpCommandLine, RunsOnlyTheChosenCommandsInMenuOrder)
{
    DumpFolder data(someOfEverything());
    std::ostringstream out, err;
    // Names maps twice and puts index last. The two newlines counted below show that the repeat is
    // dropped, and the position of the index line shows that menu order wins over the order given.
    EXPECT_EQ(runDumpsFromCommandLine(data.folder.path(), "maps,index,maps", data.output, out, err), 0);
    const std::string text = out.str();
    EXPECT_EQ(text.find("BSA Index: "), 0u);
    EXPECT_NE(text.find("\nMaps: "), std::string::npos);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2);
    EXPECT_TRUE(test::exists(data.file("GlobalIndex.txt")));
    EXPECT_FALSE(test::exists(data.file("Anims")));
}

TEST(DumpCommandLine, UnreadableArchiveExitsWithOneReason)
{
    test::TempFolder empty;
    std::ostringstream out, err;
    // An empty second argument places the output below the data folder. The folder has no archive,
    // so the run ends with status 1 before printing any summary.
    EXPECT_EQ(runDumpsFromCommandLine(empty.path(), "all", OutputFolder(empty.path(), ""), out, err), 1);
    EXPECT_EQ(out.str(), "");
    const std::string reason = err.str();
    EXPECT_EQ(std::count(reason.begin(), reason.end(), '\n'), 1);
    EXPECT_NE(reason.find("Global.BSA"), std::string::npos);
}

TEST(DumpList, ParsesNamesAndAll)
{
    std::vector<const DumpCommand*> commands;
    std::string message;
    // The list comes back in menu order, with index ahead of textures although it was named last.
    ASSERT_TRUE(parseDumpList("textures,index", commands, message));
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0]->id, kDumpBsaIndex);
    EXPECT_EQ(commands[1]->id, kDumpTextures);
    ASSERT_TRUE(parseDumpList("all", commands, message));
    // The same vector is passed again and holds 8 commands, not 10, so the parser replaces earlier
    // contents.
    EXPECT_EQ(commands.size(), 8u);
    // In turn: an empty list, a trailing comma, wrong case, an unknown name and an empty item
    // between commas. One bad item makes the whole list fail.
    for (const char* bad : { "", "index,", "Index", "bogus", "maps,,info" }) {
        EXPECT_FALSE(parseDumpList(bad, commands, message)) << bad;
        EXPECT_FALSE(message.empty());
    }
    // An id that no command has gives a null pointer from the lookup and zero files from the run.
    EXPECT_EQ(findDumpCommand(32906), nullptr);
    const DataSet none;
    EXPECT_EQ(runDumpCommand(32906, none, OutputFolder("", "")), 0u);
}

// Outcome of one program run. The status is the exit code, or -1 if the pipe could not be opened
// or the process did not exit normally; the output holds standard output and standard error
// together.
struct ProgramRun {
    int status;
    std::string output;
};

// The arguments are pasted into a shell command without quotes, so the shell splits them at spaces
// and a path with a space in it would arrive in pieces.
ProgramRun runProgram(const std::string& arguments)
{
    // Both display variables are removed from the environment so that a dump which tried to open a
    // window would fail here even on a desktop. The redirection at the end lets one pipe carry
    // both streams.
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY " + std::string(QM_BINARY_DIR) + "/quellmar " + arguments + " 2>&1";
    ProgramRun run { -1, "" };
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr)
        return run;
    char buffer[512];
    // A line longer than 511 characters arrives in several pieces, which the appending joins
    // again. The pipe is read to its end before pclose waits for the process.
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr)
        run.output += buffer;
    const int status = ::pclose(pipe);
    // The exit code is meaningful only after a normal exit; a process ended by a signal is
    // reported as -1.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(DumpCommandLine, ProgramDumpsWithoutADisplay)
{
    DumpFolder data(someOfEverything());
    const ProgramRun run = runProgram("--dump sounds,textures " + data.folder.path());
    EXPECT_EQ(run.status, 0) << run.output;
    // Found at position 0, so no warning or other text comes before the first summary line.
    EXPECT_EQ(run.output.find("Sounds: 1 file written to " + data.folder.path() + "Sounds/ in "), 0u) << run.output;
    EXPECT_TRUE(test::exists(data.file("Sounds/BELL.wav")));
    EXPECT_TRUE(test::exists(data.file("Walls/dump01.gif")));

    test::TempFolder elsewhere;
    // With --output given, the same data folder must stay without an index file.
    const ProgramRun moved = runProgram("--output " + elsewhere.path() + " --dump index,maps " + data.folder.path());
    EXPECT_EQ(moved.status, 0) << moved.output;
    EXPECT_TRUE(test::exists(elsewhere.file("GlobalIndex.txt")));
    EXPECT_TRUE(test::exists(elsewhere.file("Maps/START.txt")));
    EXPECT_FALSE(test::exists(data.file("GlobalIndex.txt")));

    // A folder that is not there is a usage error; one without an archive
    // is named with what it lacks.
    const ProgramRun missing = runProgram("--dump all /nonexistent-quellmar-data/");
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.output, "quellmar: no such folder: /nonexistent-quellmar-data/\n");
    test::TempFolder empty;
    const ProgramRun bare = runProgram("--dump all " + empty.path());
    EXPECT_EQ(bare.status, 1);
    EXPECT_EQ(bare.output, "quellmar: no readable Global.BSA in " + empty.path() + ": cannot open '" + empty.path()
                  + "Global.BSA': No such file or directory; also missing: Pal.col, Charsht.col, FONT_B.DAT, "
                  + "FONT4.DAT, MIROKFNT.DAT, CHARFNT.DAT, TEENYFNT.DAT, NORMAL.LGT, FOG.LGT, WATERANI.RCI; "
                  + "the dungeon stays dark and silent; run.sh without a DATAFOLDER starts on the demo data\n");
    // The word is not a command name, so it is a usage error with status 2, unlike the unreadable
    // archive above with status 1.
    EXPECT_EQ(runProgram("--dump nothing").status, 2);
}

TEST(DumpCommandLine, AFolderThatCannotBeWrittenIsNamedAndNothingOfThatDumpIsWritten)
{
    DumpFolder data(someOfEverything());
    // A plain file where a folder is needed makes the creation fail for every user. Removing write
    // permission would not do, since root can write regardless.
    test::writeFile(data.file("Maps"), std::string("in the way"));
    test::writeFile(data.file("CIF"), std::string("in the way"));
    const ProgramRun run = runProgram("--dump index,animations,maps,info " + data.folder.path());
    // One failed dump is enough for status 1, although the index and info dumps still complete.
    EXPECT_EQ(run.status, 1) << run.output;
    for (const std::string& line :
         { "quellmar: Animations: cannot write " + data.folder.path()
               + "CIF/: Not a directory; use --output DIR to write the dumps elsewhere\n",
           "quellmar: Maps: cannot write " + data.folder.path()
               + "Maps/: Not a directory; use --output DIR to write the dumps elsewhere\n" })
        EXPECT_NE(run.output.find(line), std::string::npos) << run.output;
    // Nothing half: not even the Anims folder the Animations dump also writes.
    EXPECT_FALSE(test::exists(data.file("Anims")));
    // The blocking text is 10 characters long, so the file was neither replaced nor extended.
    EXPECT_EQ(test::readFile(data.file("Maps")).size(), 10u);
    // The others are written as usual.
    EXPECT_TRUE(test::exists(data.file("GlobalIndex.txt")));
    EXPECT_TRUE(test::exists(data.file("Info/TALK.txt")));
    // No summary lines for the two that wrote nothing.
    EXPECT_EQ(run.output.find("\nMaps: "), std::string::npos) << run.output;
    // A summary starts its line with the command name, while the error has "quellmar: " in front.
    // The newline in the pattern keeps the error from matching.
    EXPECT_EQ(run.output.find("\nAnimations: "), std::string::npos) << run.output;

    // With --output the line names the folder and suggests nothing.
    test::TempFolder elsewhere;
    test::writeFile(elsewhere.file("Maps"), std::string("in the way"));
    const ProgramRun given = runProgram("--output " + elsewhere.path() + " --dump maps " + data.folder.path());
    EXPECT_EQ(given.status, 1);
    // Compared in full, unlike the mixed run above, because maps is the only command and prints no
    // summary when it fails.
    EXPECT_EQ(given.output, "quellmar: Maps: cannot write " + elsewhere.path() + "Maps/: Not a directory\n");
}

} // namespace
} // namespace qm
