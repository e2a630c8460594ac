// quellmar --list and --extract as a user runs them: the real program on the
// demo data and on small archives of the test's own, its files read back by
// independent readers (giflib, Qt's PNG reader) and compared with the files
// the dumps write.

#include "data/data_set.h"
#include "tests/export/dump_fixture.h"
#include "tests/support/demo_data.h"
#include "tests/support/run_program.h"
#include "tests/writers/gif_read_back.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <regex>

namespace qm {
namespace {

using test::Bytes;
using test::ProcessResult;
using test::runQuellmar;
using Files = std::map<std::string, Bytes>;

// The name is a fixed-size field, and one that fills it has no terminator, so the length search is
// bounded by the size of the field.
std::string nameOf(const ArchiveEntry& entry) { return std::string(entry.name, ::strnlen(entry.name, sizeof entry.name)); }

bool endsWith(const std::string& text, const std::string& end)
{
    // The length is compared first because the subtraction is unsigned and would wrap for a text
    // shorter than the ending.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The files of one folder (hidden ones too), by name, with their bytes.
Files filesIn(const std::string& folder)
{
    // Subfolders are neither listed nor entered. With the error code overload, a folder that
    // cannot be opened gives an empty map and no exception.
    Files files;
    std::error_code error;
    for (const auto& item : std::filesystem::directory_iterator(folder, error))
        if (item.is_regular_file())
            files[item.path().filename().string()] = test::readFile(item.path().string());
    return files;
}

// The first entry of the demo archive whose name starts with `start`, ends
// in `extension` and that is (or is not) a stack of whole 64 x 64 tiles.
ArchiveEntry firstDemoEntry(const DataSet& demo, const std::string& extension, bool tiles, const std::string& start = "")
{
    // rfind with position 0 tests only the beginning of the name, and an empty start matches every
    // name. A 64 x 64 tile of one byte per pixel takes 4096 bytes, so 8192 counts as tiles and
    // 8193 does not.
    for (const ArchiveEntry& entry : demo.archive.index)
        if (nameOf(entry).rfind(start, 0) == 0 && endsWith(nameOf(entry), extension) && (entry.size % 4096 == 0) == tiles)
            return entry;
    // An ASSERT cannot be used in a function that returns a value, so the failure is recorded here
    // and the caller goes on with an empty entry.
    ADD_FAILURE() << "the demo data has no " << extension;
    return {};
}

std::string lowerCase(std::string text)
{
    // tolower is defined only for EOF and values that fit an unsigned char, so a negative char has
    // to be converted first.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Cuts at the first dot, so "A.B.C" gives "A". Without a dot find returns npos and the whole name
// is kept.
std::string baseOf(const ArchiveEntry& entry) { return nameOf(entry).substr(0, nameOf(entry).find('.')); }

TEST(ListCommandLine, PrintsEveryEntryInStoredOrderWithItsKindSizeAndOffset)
{
    // The demo data: every entry, in the order the data layer reads them.
    const DataSet demo = loadDataSet(test::demoDataFolder());
    const ProcessResult run = runQuellmar({ "--list", test::demoDataFolder() }, false);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const std::vector<std::string> lines = test::lines(run.out);
    // Has to end the test on a mismatch, since the loop uses one index for both the lines and the
    // archive entries.
    ASSERT_EQ(lines.size(), demo.archive.count());
    std::map<std::string, int> kinds;
    for (size_t i = 0; i < lines.size(); ++i) {
        const ArchiveEntry& entry = demo.archive.index[i];
        const std::string name = nameOf(entry);
        // The kind runs from the first dot to the end. This expression suits names that have a
        // dot: without one, npos + 1 is 0 and it would give the whole name, whereas the program
        // prints an empty kind, as the NOEXT line below expects.
        const std::string kind = name.substr(name.find('.') + 1);
        EXPECT_EQ(lines[i], name + "\t" + kind + "\t" + std::to_string(entry.size) + "\t" + std::to_string(entry.offset));
        ++kinds[kind];
    }
    // Makes sure the comparison above has met each of these kinds; a kind that never occurred is
    // created here with a count of 0 and fails.
    for (const char* kind : { "CFA", "CIF", "DFA", "IMG", "INF", "MIF", "SET", "VOC" })
        EXPECT_GT(kinds[kind], 0) << kind;

    // Stored order is not name order; other names keep their extension as
    // written, a name without one has no kind, and a control byte is shown.
    const test::DumpFolder odd({ { "ZED.COL", Bytes(3, 1) },
                                 { "lower.img", Bytes(5, 2) },
                                 { "NOEXT", Bytes(7, 3) },
                                 { "A.B.C", Bytes(1, 4) },
                                 { std::string("TAB\tX.VOC"), Bytes(2, 5) } },
                               false);
    const ProcessResult listed = runQuellmar({ "--list", odd.folder.path() }, false);
    EXPECT_EQ(listed.status, 0) << listed.err;
    // The last column follows from the sizes: 2, 2 + 3 = 5, 5 + 5 = 10, 10 + 7 = 17, 17 + 1 = 18.
    // The tab inside the last name has to be printed as the four characters \x09, because a real
    // one would read as a column separator.
    EXPECT_EQ(listed.out, "ZED.COL\tCOL\t3\t2\n"
                          "lower.img\timg\t5\t5\n"
                          "NOEXT\t\t7\t10\n"
                          "A.B.C\tB.C\t1\t17\n"
                          "TAB\\x09X.VOC\tVOC\t2\t18\n");
}

TEST(ExtractCommandLine, WritesWhatTheMatchingDumpWritesForEachKind)
{
    const DataSet demo = loadDataSet(test::demoDataFolder());
    // One full dump serves all the cases below; each takes from it only the files that belong to
    // its own entry.
    test::TempFolder dumped;
    ASSERT_EQ(runQuellmar({ "--dump", "all", "--output", dumped.path(), test::demoDataFolder() }, false).status, 0);

    struct Case {
        const char* extension;
        const char* dumpFolder;
        const char* fileEnd; // a CIF's images are numbered: "<base><nn>.tga"
    };
    for (const Case& c : { Case { ".INF", "Info", ".txt" }, Case { ".MIF", "Maps", ".txt" },
                           Case { ".DFA", "Anims", ".gif" }, Case { ".CIF", "CIF", ".tga" },
                           Case { ".CFA", "Creatures", ".gif" }, Case { ".IMG", "Images", ".gif" },
                           Case { ".VOC", "Sounds", ".wav" } }) {
        const ArchiveEntry entry = firstDemoEntry(demo, c.extension, false);
        const std::string base = baseOf(entry);
        // The base name goes into a pattern, so characters with a meaning there get a backslash:
        // in the replacement, $& stands for the matched character. The backslash before fileEnd
        // does the same for its leading dot. For a CIF entry named AXE.CIF the pattern becomes
        // AXE[0-9][0-9]\.tga, which takes AXE00.tga and AXE01.tga. As regex_match needs the whole
        // name to fit, a longer name that merely contains the base is left out.
        const std::regex ownFile(std::regex_replace(base, std::regex(R"([.^$|()\[\]{}*+?\\#])"), R"(\$&)")
                                 + (std::string(c.extension) == ".CIF" ? "[0-9][0-9]" : "") + "\\" + c.fileEnd);
        Files expected;
        for (const auto& [name, bytes] : filesIn(dumped.file(c.dumpFolder)))
            if (std::regex_match(name, ownFile))
                expected[name] = bytes;
        // An empty set would mean the pattern or the folder is wrong, and the comparison below
        // would then prove nothing about the contents.
        ASSERT_FALSE(expected.empty()) << base;

        // Names are found whatever their letter case.
        test::TempFolder out;
        const ProcessResult run = runQuellmar({ "--extract", lowerCase(nameOf(entry)), "--output", out.path(),
                                                test::demoDataFolder() }, false);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        // The report uses the name as stored in the archive, not the lower-case one from the
        // command line, and the singular for exactly one file.
        EXPECT_EQ(run.out, nameOf(entry) + ": " + std::to_string(expected.size())
                      + (expected.size() == 1 ? " file" : " files") + " written to " + out.path() + "\n");
        // Comparing the maps checks names and bytes together, so a missing or an additional file
        // fails as well as a changed one.
        EXPECT_EQ(filesIn(out.path()), expected) << nameOf(entry);
    }
}

TEST(ExtractCommandLine, ATextureEntryIsTheSheetItsDumpWritesForItAlone)
{
    // A data folder of the demo's palette, font and one texture entry: its
    // Textures dump is the one sheet of that entry.
    const DataSet demo = loadDataSet(test::demoDataFolder());
    // Asks for whole tiles, the opposite of the choice made for the other kinds, so that the entry
    // is one the textures dump turns into a sheet.
    const ArchiveEntry entry = firstDemoEntry(demo, ".SET", true);
    test::TempFolder alone;
    for (const char* loose : { "Pal.col", "FONT4.DAT" })
        test::writeFile(alone.file(loose), test::readFile(demo.path(loose)));
    demo::ArchiveBuilder archive;
    // Copies the entry's stored bytes, from its start to start plus size, into a new archive under
    // the same name.
    archive.add(nameOf(entry), Bytes(demo.archive.entryData(demo.find(entry.name)),
                                     demo.archive.entryData(demo.find(entry.name)) + entry.size));
    archive.writeTo(alone.file("Global.BSA"));
    test::TempFolder dumped;
    ASSERT_EQ(runQuellmar({ "--dump", "textures", "--output", dumped.path(), alone.path() }, false).status, 0);

    test::TempFolder out;
    const ProcessResult run = runQuellmar({ "--extract", nameOf(entry), "--output", out.path(), test::demoDataFolder() }, false);
    EXPECT_EQ(run.status, 0) << run.err;
    // The bytes must agree while the names differ: the dump numbers its sheets, and extraction
    // names the file after the entry.
    EXPECT_EQ(filesIn(out.path()), (Files { { baseOf(entry) + ".gif", test::readFile(dumped.file("Walls/dump01.gif")) } }));
}

TEST(ExtractCommandLine, RawWritesTheStoredBytesAndKindsNoDumpWritesAreWrittenAsStored)
{
    const Bytes picture = demo::encodeImg(3, 2, test::pixelPattern(6, 1));
    const Bytes sound = demo::encodeVoc(Bytes(40, 150), demo::kVocRate8000);
    const Bytes colours = test::pixelPattern(776, 2);
    const Bytes bare = test::pixelPattern(9, 3);
    // Two kinds that a dump converts, one it does not, and a name with no extension at all, so
    // that both ways of reaching stored bytes are covered.
    const test::DumpFolder data({ { "PIC.IMG", picture }, { "BELL.VOC", sound }, { "EXTRA.COL", colours }, { "BARE", bare } });

    test::TempFolder raw;
    // One comma-separated argument names several entries, in letter cases that differ from the
    // archive's; the files still get the stored names.
    const ProcessResult stored =
        runQuellmar({ "--extract", "pic.img,Bell.Voc,extra.col,bare", "--raw", "--output", raw.path(), data.folder.path() }, false);
    EXPECT_EQ(stored.status, 0) << stored.err;
    EXPECT_EQ(filesIn(raw.path()), (Files { { "PIC.IMG", picture }, { "BELL.VOC", sound }, { "EXTRA.COL", colours }, { "BARE", bare } }));

    // Without --raw in the current folder: the kinds no dump writes as stored.
    test::TempFolder here;
    // There is no --output here, so the files go to the current folder. Running the program
    // through env -C makes that the temporary folder, and keeps the test from writing wherever it
    // was started.
    const ProcessResult plain =
        runQuellmar({ "--extract", "EXTRA.COL,BARE", data.folder.path() }, false, "", { "/usr/bin/env", "-C", here.path() });
    EXPECT_EQ(plain.status, 0) << plain.err;
    // The reports come in the order the names were given, one line for each entry.
    EXPECT_EQ(plain.out, "EXTRA.COL: 1 file written to ./\nBARE: 1 file written to ./\n");
    EXPECT_EQ(filesIn(here.path()), (Files { { "EXTRA.COL", colours }, { "BARE", bare } }));
}

// The RGB colours of a picture's pixels, every one opaque.
std::vector<QRgb> pngColours(const std::string& path)
{
    // An unreadable picture is reported, then yields no colours, since a null image has width and
    // height 0. Pixels are gathered row by row from the top, the order in which the callers list
    // theirs. pixel() includes the alpha value and qRgb sets it to 255, so a transparent pixel
    // would fail the comparison.
    const QImage image(QString::fromStdString(path));
    EXPECT_FALSE(image.isNull()) << path;
    std::vector<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colours.push_back(image.pixel(x, y));
    return colours;
}

std::vector<QRgb> frameColours(const test::DecodedGif& gif, const test::DecodedFrame& frame)
{
    // A frame's own palette comes before the file's global one. Colours take three bytes each, red
    // first, so index 5 reads bytes 15, 16 and 17.
    const std::vector<uint8_t>& palette = frame.palette.empty() ? gif.globalPalette : frame.palette;
    std::vector<QRgb> colours;
    for (uint8_t index : frame.pixels)
        colours.push_back(qRgb(palette[3 * index], palette[3 * index + 1], palette[3 * index + 2]));
    return colours;
}

TEST(ExtractCommandLine, PngPicturesHoldTheGifsPixels)
{
    const DataSet demo = loadDataSet(test::demoDataFolder());
    struct Case {
        const char* extension;
        bool tiles;
        bool animated; // one PNG per frame: "<base><nn>.png"
        const char* start = "";
    };
    // A ghost's animation has a palette of its own.
    for (const Case& c : { Case { ".IMG", false, false }, Case { ".SET", true, false }, Case { ".DFA", false, true },
                           Case { ".CFA", false, true }, Case { ".CFA", false, true, "GHOST" } }) {
        const ArchiveEntry entry = firstDemoEntry(demo, c.extension, c.tiles, c.start);
        test::TempFolder gifs, pngs;
        // The same entry is extracted twice, into separate folders, so that the GIF read by giflib
        // can serve as the reference for the PNG files.
        ASSERT_EQ(runQuellmar({ "--extract", nameOf(entry), "--output", gifs.path(), test::demoDataFolder() }, false).status, 0);
        const ProcessResult run = runQuellmar({ "--extract", nameOf(entry), "--png", "--output", pngs.path(), test::demoDataFolder() }, false);
        EXPECT_EQ(run.status, 0) << run.err;

        const test::DecodedGif gif = test::decodeWithGiflib(gifs.file(baseOf(entry) + ".gif"));
        ASSERT_TRUE(gif.ok) << gif.error;
        // A still picture has one frame and must give one PNG; an animation must give one for each
        // frame, with no other file beside them.
        EXPECT_EQ(filesIn(pngs.path()).size(), gif.frames.size()) << nameOf(entry);
        for (size_t f = 0; f < gif.frames.size(); ++f) {
            char number[32];
            // Numbers start at 0 and have at least two digits: the fourth frame of an animation
            // ends in "03.png".
            std::snprintf(number, sizeof number, "%02zu", f);
            const std::string png = pngs.file(baseOf(entry) + (c.animated ? number : "") + ".png");
            EXPECT_EQ(pngColours(png), frameColours(gif, gif.frames[f])) << png;
            // The colours are compared as a flat list, which a 2 x 6 and a 6 x 2 picture could
            // share, so the dimensions need a check of their own.
            EXPECT_EQ(QImage(QString::fromStdString(png)).size(), QSize(gif.frames[f].width, gif.frames[f].height));
        }
    }

    // A weapon's images: the TGA files' pixels, through their colour maps.
    const ArchiveEntry weapon = firstDemoEntry(demo, ".CIF", false);
    test::TempFolder tgas, pngs;
    ASSERT_EQ(runQuellmar({ "--extract", nameOf(weapon), "--output", tgas.path(), test::demoDataFolder() }, false).status, 0);
    ASSERT_EQ(runQuellmar({ "--extract", nameOf(weapon), "--png", "--output", pngs.path(), test::demoDataFolder() }, false).status, 0);
    const Files images = filesIn(tgas.path());
    EXPECT_EQ(filesIn(pngs.path()).size(), images.size());
    for (const auto& [name, tga] : images) {
        std::vector<QRgb> colours;
        // The pixels start after an 18-byte header and a colour map of 256 entries of 3 bytes, at
        // byte 786. Everything from there to the end is taken as one index per pixel, in file
        // order, so this relies on rows stored from the top and on nothing following the pixels.
        for (size_t at = 18 + 768; at < tga.size(); ++at) {
            // The map stores blue, green, red, which is why the bytes are passed on in reverse.
            // Index 2 starts at 18 + 6 = 24, so its red is byte 26, green 25 and blue 24.
            const size_t map = 18 + 3 * size_t { tga[at] };
            colours.push_back(qRgb(tga[map + 2], tga[map + 1], tga[map]));
        }
        // Replaces the four characters of ".tga"; the base and the image number before them are
        // the same in both formats.
        const std::string png = pngs.file(name.substr(0, name.size() - 4) + ".png");
        EXPECT_EQ(pngColours(png), colours) << png;
    }
}

TEST(ExtractCommandLine, FailuresExitWithOneAndOneLineAndWriteNothing)
{
    // Three entries that exist but cannot be written as asked: one with no sound to convert, one
    // whose name holds a path separator, and one whose picture has no pixels.
    const test::DumpFolder odd({ { "MUTE.VOC", test::pixelPattern(40, 4) },
                                 { "A/B.IMG", Bytes(9, 1) },
                                 { "NONE.CIF", Bytes(12, 0) } }); // one image header of 0 x 0
    test::TempFolder empty;
    // The file name is appended directly because a temporary folder's path ends in a slash. The
    // text lists every absent file in a fixed order, and --extract and --list must both give it.
    const std::string missingData = "quellmar: no readable Global.BSA in " + empty.path() + ": cannot open '" + empty.path()
        + "Global.BSA': No such file or directory; also missing: Pal.col, Charsht.col, FONT_B.DAT, FONT4.DAT, "
          "MIROKFNT.DAT, CHARFNT.DAT, TEENYFNT.DAT, NORMAL.LGT, FOG.LGT, WATERANI.RCI; the dungeon stays dark and "
          "silent; run.sh without a DATAFOLDER starts on the demo data\n";
    struct Case {
        std::vector<std::string> arguments;
        std::string line;
    };
    // Each line is the complete error output, including its line end. "OUT/" marks the place of
    // the output folder, whose path is known only once the loop has created it.
    const Case cases[] = {
        { { "--extract", "FOO.IMG", test::demoDataFolder() }, "quellmar: --extract: no entry named 'FOO.IMG'\n" },
        // Every name is looked up first: the one before a missing one is not written either.
        { { "--extract", "ACID.CFA,NOPE.IMG", test::demoDataFolder() }, "quellmar: --extract: no entry named 'NOPE.IMG'\n" },
        { { "--extract", "ACID.CFA", empty.path() }, missingData },
        { { "--list", empty.path() }, missingData },
        { { "--extract", "a/b.img", odd.folder.path() }, "quellmar: --extract: 'A/B.IMG': its name cannot be a file name\n" },
        { { "--extract", "MUTE.VOC", odd.folder.path() },
          "quellmar: --extract: 'MUTE.VOC': skipping \"MUTE\": it holds no sound block; --raw writes the entry as stored\n" },
        // A weapon image of no pixels is a TGA of none, but no PNG.
        { { "--extract", "NONE.CIF", "--png", odd.folder.path() },
          "quellmar: --extract: 'NONE.CIF': cannot write 'OUT/NONE00.png': a PNG holds at least one pixel\n" },
    };
    for (const Case& c : cases) {
        test::TempFolder out;
        std::vector<std::string> arguments = c.arguments;
        // Put in front so that the data folder stays the last argument, as the cases list it.
        arguments.insert(arguments.begin(), { "--output", out.path() });
        const ProcessResult run = runQuellmar(arguments, false);
        EXPECT_EQ(run.status, 1) << c.line;
        EXPECT_EQ(run.err, std::regex_replace(c.line, std::regex("OUT/"), out.path()));
        EXPECT_EQ(run.out, "");
        // The folder must stay empty even where the failure comes late, as for the image without
        // pixels, so no partly written file may be left behind.
        EXPECT_EQ(filesIn(out.path()), Files {}) << c.line;
    }
}

} // namespace
} // namespace qm
