#include "data/archive.h"
#include "data/archive_layout.h"
#include "data/data_set.h"
#include "data/missing_data.h"
#include "tests/assets/archive_fixture.h"
#include "tests/support/demo_data.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <sys/stat.h>
#include <string>

namespace qm {
namespace {

using test::Bytes;
using test::TempFolder;

struct Record {
    std::string name;
    uint32_t size;
    uint8_t spare = 0; // bytes 12, 13, 16 and 17 of the record
};

// An archive written byte by byte: count, data, index records.
Bytes archiveBytes(uint32_t count, const Bytes& data, const std::vector<Record>& records)
{
    Bytes file { static_cast<uint8_t>(count), static_cast<uint8_t>(count >> 8) };
    demo::append(file, data);
    for (const Record& r : records) {
        Bytes record(18, 0);
        std::memcpy(record.data(), r.name.data(), std::min<size_t>(12, r.name.size()));
        record[12] = record[13] = record[16] = record[17] = r.spare;
        record[14] = static_cast<uint8_t>(r.size);
        record[15] = static_cast<uint8_t>(r.size >> 8);
        demo::append(file, record);
    }
    return file;
}

void useImage(const Bytes& image)
{
    test::useDataFolder("/nonexistent-quellmar-data/");
    loadedArchive.image = image;
    loadedArchive.buildIndex();
}

std::string entryText(const char* name)
{
    const EntryBytes read = readEntry(name);
    return read.found() ? std::string(reinterpret_cast<const char*>(read.data()), read.size()) : std::string("<none>");
}

TEST(ArchiveIndex, EntriesFollowEachOtherFromOffsetTwo)
{
    useImage(archiveBytes(3, Bytes { 'a', 'a', 'b', 'c', 'c', 'c' },
                          { { "A.IMG", 2 }, { "B.SET", 1 }, { "ABCDEFGH.IJK", 3 } }));
    ASSERT_EQ(loadedArchive.count(), 3u);
    EXPECT_EQ(loadedArchive.index[0].offset, 2u);
    EXPECT_EQ(loadedArchive.index[1].offset, 4u);
    EXPECT_EQ(loadedArchive.index[2].offset, 5u);
    EXPECT_STREQ(loadedArchive.index[2].name, "ABCDEFGH.IJK"); // 12 characters, no terminator in the file
    EXPECT_EQ(std::string(loadedArchive.index[2].name, 16), std::string("ABCDEFGH.IJK\0\0\0\0", 16));
    EXPECT_EQ(entryText("A.IMG"), "aa");
    EXPECT_EQ(entryText("B.SET"), "b");
    EXPECT_EQ(entryText("ABCDEFGH.IJK"), "ccc");
}

TEST(ArchiveIndex, OnlyTheSizeFieldIsRead)
{
    const Bytes data { 'x', 'y', 'y', 'z' };
    const std::vector<Record> plain { { "X", 1 }, { "Y", 2 }, { "Z", 1 } };
    std::vector<Record> noisy = plain;
    for (Record& r : noisy)
        r.spare = 0xFF;
    for (const auto& records : { plain, noisy }) {
        useImage(archiveBytes(3, data, records));
        ASSERT_EQ(loadedArchive.count(), 3u);
        EXPECT_EQ(loadedArchive.index[1].size, 2u);
        EXPECT_EQ(loadedArchive.index[2].offset, 5u);
        EXPECT_EQ(entryText("Z"), "z");
    }
}

TEST(ArchiveIndex, DamagedArchivesKeepOnlyWhatLiesInsideTheFile)
{
    struct Case {
        const char* what;
        Bytes image;
        std::vector<std::pair<std::string, std::string>> entries; // name, bytes
    };
    const Bytes abc { 'a', 'b', 'c' };
    const Bytes two = archiveBytes(2, abc, { { "A", 1 }, { "B", 2 } });
    Case cases[] = {
        { "empty file", {}, {} },
        { "one byte", { 5 }, {} },
        { "count 0", archiveBytes(0, abc, {}), {} },
        { "count larger than the file can index", archiveBytes(65535, abc, { { "A", 1 } }), {} },
        { "index cut short", Bytes(two.begin(), two.begin() + 37), {} },
        { "second entry runs past the end", archiveBytes(3, abc, { { "A", 1 }, { "B", 60000 }, { "C", 1 } }), {} },
        { "entry of size 0", archiveBytes(2, abc, { { "A", 0 }, { "B", 3 } }), { { "A", "" }, { "B", "abc" } } },
    };
    // Entry B starts at 3 and is cut at the end of the file (it takes the
    // index bytes with it); C would start beyond the end and is dropped.
    const Bytes& cut = cases[5].image;
    cases[5].entries = { { "A", "a" }, { "B", std::string(cut.begin() + 3, cut.end()) } };

    for (const Case& c : cases) {
        useImage(c.image);
        ASSERT_EQ(loadedArchive.count(), c.entries.size()) << c.what;
        EXPECT_EQ(loadedArchive.index.size(), c.entries.size()) << c.what;
        for (const auto& [name, text] : c.entries)
            EXPECT_EQ(entryText(name.c_str()), text) << c.what;
        for (const ArchiveEntry& e : loadedArchive.index)
            EXPECT_LE(uint64_t { e.offset } + e.size, loadedArchive.image.size()) << c.what;
        EXPECT_EQ(findEntry("C"), -1) << c.what;
        EXPECT_EQ(findEntry(""), -1) << c.what;
    }
}

TEST(ArchiveIndex, AnEntryNameInAMessageIsEscaped)
{
    // A name is outside input: its control bytes must not reach the terminal.
    const Bytes abc { 'a', 'b', 'c' };
    ::testing::internal::CaptureStderr();
    useImage(archiveBytes(2, abc, { { "A", 1 }, { "\x1b[2J\\\xff", 60000 } }));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "Global.BSA: entry 1 (\\x1B[2J\\x5C\\xFF) runs past the end of the file; cut there, later entries dropped\n");
}

TEST(FindEntry, ExactSearchThenAScanIgnoringCase)
{
    // Stored out of order: the binary search misses, the scan still finds.
    useImage(archiveBytes(4, Bytes { '1', '2', '3', '4' }, { { "MID.IMG", 1 }, { "ZED.IMG", 1 }, { "ALPHA.IMG", 1 }, { "beta.img", 1 } }));
    EXPECT_EQ(findEntry("MID.IMG"), 0);
    EXPECT_EQ(findEntry("ZED.IMG"), 1);
    EXPECT_EQ(findEntry("ALPHA.IMG"), 2);
    EXPECT_EQ(findEntry("alpha.img"), 2);
    EXPECT_EQ(findEntry("BETA.IMG"), 3);
    EXPECT_EQ(findEntry("Beta.Img"), 3);
    EXPECT_EQ(findEntry("BETA.IM"), -1);
    EXPECT_EQ(findEntry("BETA.IMGX"), -1);
    EXPECT_EQ(findEntry(nullptr), -1);
    EXPECT_FALSE(readEntry("GAMMA.IMG").found());
    EXPECT_EQ(readEntry("GAMMA.IMG").size(), 0u);

    // Sorted with names that differ in case only: the exact spelling wins.
    test::useArchive({ { "CASE.IMG", { 'u' } }, { "case.img", { 'l' } } });
    EXPECT_EQ(entryText("case.img"), "l");
    EXPECT_EQ(entryText("CASE.IMG"), "u");
    EXPECT_EQ(entryText("Case.img"), "u"); // the scan takes the first
}

TEST(ReadEntry, LooseFilesComeFirstButNotForFindEntry)
{
    TempFolder folder;
    ASSERT_TRUE(test::loadArchiveFrom(folder, { { "OP.IMG", { 'a', 'r', 'c' } }, { "HAND.CIF", { 'h' } } }));
    test::writeFile(folder.file("op.img"), std::string("loose"));
    test::writeFile(folder.file("NEW.IMG"), std::string("new"));

    EXPECT_EQ(entryText("OP.IMG"), "loose");
    const int32_t index = findEntry("OP.IMG");
    ASSERT_GE(index, 0);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(entryData(index)), loadedArchive.index[static_cast<size_t>(index)].size), "arc");
    EXPECT_EQ(entryText("NEW.IMG"), "new"); // a loose file needs no archive entry
    EXPECT_EQ(findEntry("NEW.IMG"), -1);
    EXPECT_EQ(entryText("HAND.CIF"), "h");

    // Each read has bytes of its own: a second loose read leaves the first as it was.
    const EntryBytes first = readEntry("OP.IMG");
    const EntryBytes second = readEntry("NEW.IMG");
    EXPECT_NE(first.data(), second.data());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(first.data()), first.size()), "loose");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(second.data()), second.size()), "new");

    // Names that are paths are never loose files.
    ::mkdir(folder.file("sub").c_str(), 0755);
    test::writeFile(folder.file("sub/HAND.CIF"), std::string("deep"));
    EXPECT_EQ(entryText("sub/HAND.CIF"), "<none>");
    freeGlobalData();
}

TEST(ReadEntry, OversizedLooseFileIsRefusedForTheArchiveCopy)
{
    TempFolder folder;
    ASSERT_TRUE(test::loadArchiveFrom(folder, { { "BIG.CIF", { 'a' } } }));
    test::writeFile(folder.file("BIG.CIF"), Bytes(kLargestLooseFile + 1, 7));
    test::writeFile(folder.file("FULL.CIF"), Bytes(kLargestLooseFile, 8));
    testing::internal::CaptureStderr();
    EXPECT_EQ(entryText("BIG.CIF"), "a");
    const std::string message = testing::internal::GetCapturedStderr();
    EXPECT_NE(message.find("BIG.CIF"), std::string::npos);
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1);

    const EntryBytes full = readEntry("FULL.CIF");
    ASSERT_TRUE(full.found());
    EXPECT_EQ(full.size(), kLargestLooseFile);
    EXPECT_EQ(full.data()[full.size() - 1], 8);
    freeGlobalData();
}

// Two archives live side by side: each answers lookups and reads from its own
// bytes and its own folder's loose files, and neither touches the program's.
TEST(Archive, TwoArchivesAnswerEachFromItsOwn)
{
    TempFolder first;
    TempFolder second;
    for (const auto& [folder, bytes] : { std::pair { &first, Bytes { '1' } }, std::pair { &second, Bytes { '2', '2' } } }) {
        demo::ArchiveBuilder builder;
        builder.add("SAME.IMG", bytes);
        builder.add(folder == &first ? "ONLY1.IMG" : "ONLY2.IMG", { 'o' });
        builder.sortByName();
        builder.writeTo(folder->file("Global.BSA"));
    }
    test::writeFile(second.file("LOOSE.IMG"), std::string("loose"));
    test::useArchive("OTHER.IMG", { 'x' });

    Archive one;
    Archive two;
    ASSERT_TRUE(readArchive(first.path(), one));
    ASSERT_TRUE(readArchive(second.path(), two));
    const auto text = [](const EntryBytes& read) {
        return read.found() ? std::string(reinterpret_cast<const char*>(read.data()), read.size()) : std::string("<none>");
    };
    EXPECT_EQ(text(one.read(first.path(), "SAME.IMG")), "1");
    EXPECT_EQ(text(two.read(second.path(), "SAME.IMG")), "22");
    EXPECT_GE(one.find("ONLY1.IMG"), 0);
    EXPECT_EQ(one.find("ONLY2.IMG"), -1);
    EXPECT_EQ(two.find("ONLY1.IMG"), -1);
    EXPECT_EQ(text(one.read(first.path(), "LOOSE.IMG")), "<none>");
    EXPECT_EQ(text(two.read(second.path(), "LOOSE.IMG")), "loose");
    EXPECT_EQ(one.find("OTHER.IMG"), -1);
    EXPECT_EQ(entryText("OTHER.IMG"), "x"); // the program's own archive is untouched
    EXPECT_EQ(entryText("SAME.IMG"), "<none>");

    // A folder without an archive gives an empty one and the reason.
    Archive none = one;
    EXPECT_FALSE(readArchive(first.path() + "missing/", none));
    EXPECT_EQ(none.count(), 0u);
    EXPECT_EQ(text(one.read(first.path(), "SAME.IMG")), "1");
}

// The demo data and a small fixture folder loaded as two data sets in one
// process: each answers from its own archive, folder, palettes and fonts, and
// neither touches the other or the program's archive.
TEST(DataSet, TwoDataSetsLiveSideBySide)
{
    TempFolder fixture;
    demo::ArchiveBuilder builder;
    builder.add("SWORD.CIF", { 'f' });
    builder.writeTo(fixture.file("Global.BSA"));
    test::writeFile(fixture.file("LOOSE.IMG"), std::string("loose"));
    test::useArchive("OTHER.IMG", { 'x' });

    const DataSet demoSet = loadDataSet(test::demoDataFolder());
    const DataSet small = loadDataSet(fixture.path());
    ASSERT_TRUE(demoSet.archiveRead) << demoSet.archiveRead.reason;
    ASSERT_TRUE(small.archiveRead) << small.archiveRead.reason;

    EXPECT_GT(demoSet.archive.count(), 1u);
    EXPECT_EQ(small.archive.count(), 1u);
    EXPECT_GT(demoSet.read("SWORD.CIF").size(), 1u);
    const EntryBytes sword = small.read("SWORD.CIF");
    ASSERT_EQ(sword.size(), 1u);
    EXPECT_EQ(sword.data()[0], 'f');
    EXPECT_TRUE(small.read("LOOSE.IMG").found());
    EXPECT_FALSE(demoSet.read("LOOSE.IMG").found());

    // The demo's palettes and fonts; the fixture has none, so its are empty.
    EXPECT_NE(demoSet.palettes.main, Palette {});
    EXPECT_EQ(small.palettes.main, Palette {});
    EXPECT_GT(demoSet.fonts.font[FontB].glyph('A').width, 0);
    EXPECT_EQ(small.fonts.font[FontB].glyph('A').width, 0);
    LightTable unshaded {};
    loadLightTable(fixture.path(), "NORMAL", unshaded.data());
    EXPECT_EQ(small.lightNormal, unshaded);
    EXPECT_NE(demoSet.lightNormal, unshaded);
    EXPECT_NE(demoSet.lightFog, demoSet.lightNormal);

    // The program's own archive is untouched by either.
    EXPECT_EQ(findEntry("SWORD.CIF"), -1);
    EXPECT_EQ(entryText("OTHER.IMG"), "x");

    // A folder without an archive still gives a set, with the reason.
    const DataSet none = loadDataSet(fixture.file("nothing"));
    EXPECT_FALSE(none.archiveRead);
    EXPECT_NE(none.archiveRead.reason.find("Global.BSA"), std::string::npos) << none.archiveRead.reason;
    EXPECT_EQ(none.archive.count(), 0u);
    EXPECT_EQ(none.folder.back(), '/');
    EXPECT_EQ(small.read("SWORD.CIF").data()[0], 'f');
}

TEST(LoadGlobalData, FindsTheArchiveWhateverItsCase)
{
    TempFolder folder;
    demo::ArchiveBuilder builder;
    builder.add("ONE.IMG", { 1 });
    builder.writeTo(folder.file("global.bsa"));
    test::useDataFolder(folder.path());
    ASSERT_TRUE(loadGlobalData());
    EXPECT_EQ(loadedArchive.count(), 1u);
    EXPECT_EQ(entryText("ONE.IMG"), std::string(1, '\1'));
    freeGlobalData();
    EXPECT_EQ(loadedArchive.image.capacity(), 0u); // the archive's memory is given back
    EXPECT_EQ(loadedArchive.count(), 0u);
    EXPECT_EQ(findEntry("ONE.IMG"), -1);
    freeGlobalData(); // safe to repeat
}

TEST(LoadGlobalData, MissingArchiveLeavesAnEmptyIndex)
{
    TempFolder folder;
    test::useDataFolder(folder.path());
    const Outcome loaded = loadGlobalData();
    EXPECT_FALSE(loaded);
    EXPECT_NE(loaded.reason.find("cannot open '" + folder.path()), std::string::npos) << loaded.reason;
    EXPECT_NE(loaded.reason.find("Global.BSA"), std::string::npos) << loaded.reason;
    EXPECT_EQ(loadedArchive.count(), 0u);
    EXPECT_TRUE(loadedArchive.index.empty());
    EXPECT_EQ(findEntry("ANY.IMG"), -1);
    test::writeFile(folder.file("LOOSE.IMG"), std::string("x"));
    EXPECT_EQ(entryText("LOOSE.IMG"), "x"); // the loose files are read regardless
    freeGlobalData();
}

// A file whose index as a whole cannot be placed in it is no archive: it is
// as unreadable as a missing one, with the reason, for a folder being loaded
// and for one only looked at. An archive of no entries is readable and holds
// nothing.
TEST(LoadGlobalData, AnArchiveWhoseIndexCannotBePlacedIsUnreadable)
{
    const Bytes demo = test::readFile(test::demoDataFolder() + "Global.BSA");
    ASSERT_GT(demo.size(), 2000000u);
    Bytes noise(5000);
    std::mt19937 random(7);
    for (uint8_t& byte : noise)
        byte = static_cast<uint8_t>(random());
    noise[0] = 0xAA; // 31402 entries
    noise[1] = 0x7A;
    const Bytes abc { 'a', 'b', 'c' };
    struct Case {
        const char* what;
        Bytes image;
        const char* reason; // empty: readable
        uint32_t entries;
    };
    const Case cases[] = {
        { "empty file", {}, "it is empty", 0 },
        { "one byte", { 5 }, "it is 1 byte long, too short for an archive", 0 },
        { "random bytes", noise, "its index of 31402 entries does not fit the file", 0 },
        { "cut short", Bytes(demo.begin(), demo.begin() + 2000000), "its index of 375 entries needs ", 0 },
        { "two entries", archiveBytes(2, abc, { { "A", 1 }, { "B", 2 } }), "", 2 },
        { "entries need more than lies before the index", archiveBytes(2, abc, { { "A", 1 }, { "B", 3 } }),
          "its index of 2 entries needs 4 bytes of data, more than the file holds", 0 },
        { "count 0", archiveBytes(0, {}, {}), "", 0 },
        { "the demo data", demo, "", 375 },
    };
    for (const Case& c : cases) {
        TempFolder folder;
        test::writeFile(folder.file("Global.BSA"), c.image);
        test::useDataFolder(folder.path());
        const Outcome loaded = loadGlobalData();
        const Outcome looked = checkArchiveFile(folder.path());
        if (c.reason[0] == '\0') {
            EXPECT_TRUE(loaded) << c.what << ": " << loaded.reason;
            EXPECT_TRUE(looked) << c.what << ": " << looked.reason;
        } else {
            EXPECT_FALSE(loaded) << c.what;
            EXPECT_NE(loaded.reason.find(c.reason), std::string::npos) << c.what << ": " << loaded.reason;
            EXPECT_EQ(looked.reason, loaded.reason) << c.what;
            // Named as a missing one is, with the folder and the reason.
            const std::string line = missingDataLine(findMissingData(folder.path(), loaded));
            EXPECT_EQ(line.rfind("no readable Global.BSA in " + folder.path() + ": " + loaded.reason + "; ", 0), 0u)
                << line;
            const std::string box = missingDataBoxText(findMissingData(folder.path(), loaded));
            EXPECT_NE(box.find(folder.path()), std::string::npos) << box;
            EXPECT_NE(box.find(loaded.reason), std::string::npos) << box;
        }
        EXPECT_EQ(loadedArchive.count(), c.entries) << c.what;
        EXPECT_EQ(findEntry("A"), c.entries == 2 ? 0 : -1) << c.what;
        freeGlobalData();
    }
    test::useDataFolder("./");
}

// Every loose file the program reads is named when it is missing, and
// nothing is named for a complete folder.
TEST(MissingData, NamesEveryMissingLooseFile)
{
    const std::vector<std::string> all { "Pal.col", "Charsht.col", "FONT_B.DAT", "FONT4.DAT", "MIROKFNT.DAT",
                                         "CHARFNT.DAT", "TEENYFNT.DAT", "NORMAL.LGT", "FOG.LGT", "WATERANI.RCI" };
    EXPECT_EQ(looseDataFiles(), all);
    TempFolder folder;
    for (const std::string& name : all)
        test::writeFile(folder.file(name), test::readFile(test::demoDataFolder() + name));
    test::useDataFolder(folder.path());
    EXPECT_FALSE(findMissingData(folder.path(), Outcome::success()).any());

    ASSERT_EQ(std::remove(folder.file("Charsht.col").c_str()), 0);
    ASSERT_EQ(std::remove(folder.file("FOG.LGT").c_str()), 0);
    ::mkdir(folder.file("FOG.LGT").c_str(), 0755); // a folder is no file
    const MissingData missing = findMissingData(folder.path(), Outcome::success());
    EXPECT_EQ(missing.looseFiles, (std::vector<std::string> { "Charsht.col", "FOG.LGT" }));
    EXPECT_EQ(missingDataLine(missing),
              "missing in " + folder.path() + ": Charsht.col, FOG.LGT; the program runs without them");
    EXPECT_EQ(missingDataBoxText(missing), "Missing in " + folder.path() + ": Charsht.col, FOG.LGT\nThe program runs without them.");
    test::useDataFolder("./");
}

TEST(DataFolder, AlwaysEndsWithASeparator)
{
    setDataFolder("");
    EXPECT_EQ(dataFolder, "./");
    setDataFolder("/some/where");
    EXPECT_EQ(dataFolder, "/some/where/");
    setDataFolder("rel/");
    EXPECT_EQ(dataFolder, "rel/");
}

} // namespace
} // namespace qm
