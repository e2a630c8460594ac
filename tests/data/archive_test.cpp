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

// A data set of no folder (no loose files) with this archive image.
void useImage(DataSet& data, const Bytes& image)
{
    data = DataSet {};
    data.archive.image = image;
    data.archive.buildIndex();
}

std::string entryText(const DataSet& data, const char* name)
{
    const EntryBytes read = data.read(name);
    return read.found() ? std::string(reinterpret_cast<const char*>(read.data()), read.size()) : std::string("<none>");
}

TEST(ArchiveIndex, EntriesFollowEachOtherFromOffsetTwo)
{
    DataSet data;
    useImage(data, archiveBytes(3, Bytes { 'a', 'a', 'b', 'c', 'c', 'c' },
                          { { "A.IMG", 2 }, { "B.SET", 1 }, { "ABCDEFGH.IJK", 3 } }));
    ASSERT_EQ(data.archive.count(), 3u);
    EXPECT_EQ(data.archive.index[0].offset, 2u);
    EXPECT_EQ(data.archive.index[1].offset, 4u);
    EXPECT_EQ(data.archive.index[2].offset, 5u);
    EXPECT_STREQ(data.archive.index[2].name, "ABCDEFGH.IJK"); // 12 characters, no terminator in the file
    EXPECT_EQ(std::string(data.archive.index[2].name, 16), std::string("ABCDEFGH.IJK\0\0\0\0", 16));
    EXPECT_EQ(entryText(data, "A.IMG"), "aa");
    EXPECT_EQ(entryText(data, "B.SET"), "b");
    EXPECT_EQ(entryText(data, "ABCDEFGH.IJK"), "ccc");
}

TEST(ArchiveIndex, OnlyTheSizeFieldIsRead)
{
    DataSet data;
    const Bytes bytes { 'x', 'y', 'y', 'z' };
    const std::vector<Record> plain { { "X", 1 }, { "Y", 2 }, { "Z", 1 } };
    std::vector<Record> noisy = plain;
    for (Record& r : noisy)
        r.spare = 0xFF;
    for (const auto& records : { plain, noisy }) {
        useImage(data, archiveBytes(3, bytes, records));
        ASSERT_EQ(data.archive.count(), 3u);
        EXPECT_EQ(data.archive.index[1].size, 2u);
        EXPECT_EQ(data.archive.index[2].offset, 5u);
        EXPECT_EQ(entryText(data, "Z"), "z");
    }
}

TEST(ArchiveIndex, DamagedArchivesKeepOnlyWhatLiesInsideTheFile)
{
    DataSet data;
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
        useImage(data, c.image);
        ASSERT_EQ(data.archive.count(), c.entries.size()) << c.what;
        EXPECT_EQ(data.archive.index.size(), c.entries.size()) << c.what;
        for (const auto& [name, text] : c.entries)
            EXPECT_EQ(entryText(data, name.c_str()), text) << c.what;
        for (const ArchiveEntry& e : data.archive.index)
            EXPECT_LE(uint64_t { e.offset } + e.size, data.archive.image.size()) << c.what;
        EXPECT_EQ(data.find("C"), -1) << c.what;
        EXPECT_EQ(data.find(""), -1) << c.what;
    }
}

TEST(ArchiveIndex, AnEntryNameInAMessageIsEscaped)
{
    DataSet data;
    // A name is outside input: its control bytes must not reach the terminal.
    const Bytes abc { 'a', 'b', 'c' };
    ::testing::internal::CaptureStderr();
    useImage(data, archiveBytes(2, abc, { { "A", 1 }, { "\x1b[2J\\\xff", 60000 } }));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "Global.BSA: entry 1 (\\x1B[2J\\x5C\\xFF) runs past the end of the file; cut there, later entries dropped\n");
}

TEST(FindEntry, ExactSearchThenAScanIgnoringCase)
{
    DataSet data;
    // Stored out of order: the binary search misses, the scan still finds.
    useImage(data, archiveBytes(4, Bytes { '1', '2', '3', '4' }, { { "MID.IMG", 1 }, { "ZED.IMG", 1 }, { "ALPHA.IMG", 1 }, { "beta.img", 1 } }));
    EXPECT_EQ(data.find("MID.IMG"), 0);
    EXPECT_EQ(data.find("ZED.IMG"), 1);
    EXPECT_EQ(data.find("ALPHA.IMG"), 2);
    EXPECT_EQ(data.find("alpha.img"), 2);
    EXPECT_EQ(data.find("BETA.IMG"), 3);
    EXPECT_EQ(data.find("Beta.Img"), 3);
    EXPECT_EQ(data.find("BETA.IM"), -1);
    EXPECT_EQ(data.find("BETA.IMGX"), -1);
    EXPECT_EQ(data.find(nullptr), -1);
    EXPECT_FALSE(data.read("GAMMA.IMG").found());
    EXPECT_EQ(data.read("GAMMA.IMG").size(), 0u);

    // Sorted with names that differ in case only: the exact spelling wins.
    data = test::archiveData({ { "CASE.IMG", { 'u' } }, { "case.img", { 'l' } } });
    EXPECT_EQ(entryText(data, "case.img"), "l");
    EXPECT_EQ(entryText(data, "CASE.IMG"), "u");
    EXPECT_EQ(entryText(data, "Case.img"), "u"); // the scan takes the first
}

TEST(ReadEntry, LooseFilesComeFirstButNotForFindEntry)
{
    DataSet data;
    TempFolder folder;
    data = test::loadArchiveFrom(folder, { { "OP.IMG", { 'a', 'r', 'c' } }, { "HAND.CIF", { 'h' } } });
    ASSERT_TRUE(data.archiveRead);
    test::writeFile(folder.file("op.img"), std::string("loose"));
    test::writeFile(folder.file("NEW.IMG"), std::string("new"));

    EXPECT_EQ(entryText(data, "OP.IMG"), "loose");
    const int32_t index = data.find("OP.IMG");
    ASSERT_GE(index, 0);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(data.archive.entryData(index)), data.archive.index[static_cast<size_t>(index)].size), "arc");
    EXPECT_EQ(entryText(data, "NEW.IMG"), "new"); // a loose file needs no archive entry
    EXPECT_EQ(data.find("NEW.IMG"), -1);
    EXPECT_EQ(entryText(data, "HAND.CIF"), "h");

    // Each read has bytes of its own: a second loose read leaves the first as it was.
    const EntryBytes first = data.read("OP.IMG");
    const EntryBytes second = data.read("NEW.IMG");
    EXPECT_NE(first.data(), second.data());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(first.data()), first.size()), "loose");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(second.data()), second.size()), "new");

    // Names that are paths are never loose files.
    ::mkdir(folder.file("sub").c_str(), 0755);
    test::writeFile(folder.file("sub/HAND.CIF"), std::string("deep"));
    EXPECT_EQ(entryText(data, "sub/HAND.CIF"), "<none>");
}

TEST(ReadEntry, OversizedLooseFileIsRefusedForTheArchiveCopy)
{
    DataSet data;
    TempFolder folder;
    data = test::loadArchiveFrom(folder, { { "BIG.CIF", { 'a' } } });
    ASSERT_TRUE(data.archiveRead);
    test::writeFile(folder.file("BIG.CIF"), Bytes(kLargestLooseFile + 1, 7));
    test::writeFile(folder.file("FULL.CIF"), Bytes(kLargestLooseFile, 8));
    testing::internal::CaptureStderr();
    EXPECT_EQ(entryText(data, "BIG.CIF"), "a");
    const std::string message = testing::internal::GetCapturedStderr();
    EXPECT_NE(message.find("BIG.CIF"), std::string::npos);
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1);

    const EntryBytes full = data.read("FULL.CIF");
    ASSERT_TRUE(full.found());
    EXPECT_EQ(full.size(), kLargestLooseFile);
    EXPECT_EQ(full.data()[full.size() - 1], 8);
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
    const DataSet other = test::archiveData("OTHER.IMG", { 'x' });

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
    EXPECT_EQ(entryText(other, "OTHER.IMG"), "x"); // a third one is untouched
    EXPECT_EQ(entryText(other, "SAME.IMG"), "<none>");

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
    const DataSet other = test::archiveData("OTHER.IMG", { 'x' });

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

    // A third set is untouched by either.
    EXPECT_EQ(other.find("SWORD.CIF"), -1);
    EXPECT_EQ(entryText(other, "OTHER.IMG"), "x");

    // A folder without an archive still gives a set, with the reason.
    const DataSet none = loadDataSet(fixture.file("nothing"));
    EXPECT_FALSE(none.archiveRead);
    EXPECT_NE(none.archiveRead.reason.find("Global.BSA"), std::string::npos) << none.archiveRead.reason;
    EXPECT_EQ(none.archive.count(), 0u);
    EXPECT_EQ(none.folder.back(), '/');
    EXPECT_EQ(small.read("SWORD.CIF").data()[0], 'f');
}

TEST(LoadDataSet, FindsTheArchiveWhateverItsCase)
{
    TempFolder folder;
    demo::ArchiveBuilder builder;
    builder.add("ONE.IMG", { 1 });
    builder.writeTo(folder.file("global.bsa"));
    const DataSet data = loadDataSet(folder.path());
    ASSERT_TRUE(data.archiveRead);
    EXPECT_EQ(data.archive.count(), 1u);
    EXPECT_EQ(entryText(data, "ONE.IMG"), std::string(1, '\1'));
}

TEST(LoadDataSet, MissingArchiveLeavesAnEmptyIndex)
{
    TempFolder folder;
    const DataSet data = loadDataSet(folder.path());
    const Outcome& loaded = data.archiveRead;
    EXPECT_FALSE(loaded);
    EXPECT_NE(loaded.reason.find("cannot open '" + folder.path()), std::string::npos) << loaded.reason;
    EXPECT_NE(loaded.reason.find("Global.BSA"), std::string::npos) << loaded.reason;
    EXPECT_EQ(data.archive.count(), 0u);
    EXPECT_TRUE(data.archive.index.empty());
    EXPECT_EQ(data.find("ANY.IMG"), -1);
    test::writeFile(folder.file("LOOSE.IMG"), std::string("x"));
    EXPECT_EQ(entryText(data, "LOOSE.IMG"), "x"); // the loose files are read regardless
}

// A file whose index as a whole cannot be placed in it is no archive: it is
// as unreadable as a missing one, with the reason, for a folder being loaded
// and for one only looked at. An archive of no entries is readable and holds
// nothing.
TEST(LoadDataSet, AnArchiveWhoseIndexCannotBePlacedIsUnreadable)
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
        const DataSet data = loadDataSet(folder.path());
        const Outcome& loaded = data.archiveRead;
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
        EXPECT_EQ(data.archive.count(), c.entries) << c.what;
        EXPECT_EQ(data.find("A"), c.entries == 2 ? 0 : -1) << c.what;
    }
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
    EXPECT_FALSE(findMissingData(folder.path(), Outcome::success()).any());

    ASSERT_EQ(std::remove(folder.file("Charsht.col").c_str()), 0);
    ASSERT_EQ(std::remove(folder.file("FOG.LGT").c_str()), 0);
    ::mkdir(folder.file("FOG.LGT").c_str(), 0755); // a folder is no file
    const MissingData missing = findMissingData(folder.path(), Outcome::success());
    EXPECT_EQ(missing.looseFiles, (std::vector<std::string> { "Charsht.col", "FOG.LGT" }));
    EXPECT_EQ(missingDataLine(missing),
              "missing in " + folder.path() + ": Charsht.col, FOG.LGT; the program runs without them");
    EXPECT_EQ(missingDataBoxText(missing), "Missing in " + folder.path() + ": Charsht.col, FOG.LGT\nThe program runs without them.");
}

TEST(DataFolder, AlwaysEndsWithASeparator)
{
    EXPECT_EQ(loadDataSet("").folder, "./");
    EXPECT_EQ(loadDataSet("/some/where").folder, "/some/where/");
    EXPECT_EQ(loadDataSet("rel/").folder, "rel/");
}

} // namespace
} // namespace qm
