/*
 * Builds small archives from name and byte pairs, runs one text dump over each and compares what
 * it writes with text spelled out in the test. The tests share one path: DumpFolder supplies the
 * data set and the output place, the dump's result goes through test::written for the file count,
 * and the file is then read back from the same folder. Expected sizes, offsets and hex rows are
 * worked out by hand from the input bytes, so changing an input means changing its expected text
 * too. Lines in the dumps end in CR LF.
 */
#include "assets/inf.h"
#include "export/dumps.h"
#include "tests/export/dump_fixture.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

using test::Bytes;
using test::DumpFolder;

// Copies the characters alone and adds no terminating NUL, so a text chunk made from the result
// ends with its last character.
Bytes textBytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

TEST(ArchiveIndexDump, ListsEveryEntryWithOffsetSizeAndName)
{
    // A size with four hex digits fills the size column and moves the next offset well along: the
    // entries start at 2, 2 + 10 = 0x0C and 0x0C + 0x1234 = 0x1240.
    Bytes big(0x1234, 1);
    DumpFolder data({ { "ZED.INF", Bytes(10, 2) }, { "A.IMG", big }, { "NODOT", Bytes(3, 0) } }, false);
    EXPECT_EQ(test::written(dumpArchiveIndex(data.data, data.output)), 1u);
    EXPECT_EQ(data.text("GlobalIndex.txt"),
              "       Offset   Size   File Name\r\n"
              "      -------- ------ -----------\r\n"
              "   0: 0x000002 0x000A ZED.INF\r\n"
              "   1: 0x00000C 0x1234 A.IMG\r\n"
              "   2: 0x001240 0x0003 NODOT\r\n");
}

TEST(InfoDump, WritesTheArchiveCopyDescrambledFromItsFirstByte)
{
    Bytes scrambled = test::pixelPattern(600, 4);
    DumpFolder data({ { "TALK.INF", scrambled }, { "LOWER.inf", Bytes(5, 1) }, { "INF", Bytes(5, 1) } });
    // A loose file of the same name is not consulted.
    test::writeFile(data.file("TALK.INF"), Bytes(600, 0x41));
    // One file from three entries: the extension must be an upper-case ".INF", so "LOWER.inf" is
    // passed over, and so is "INF", which has no dot.
    EXPECT_EQ(test::written(dumpInfoRecords(data.data, data.output)), 1u);
    Bytes expected = scrambled;
    // Works in place on the copy, over the whole entry, so the dump must hold all 600 bytes and
    // not start after some header.
    descrambleInf(expected.data(), expected.size());
    EXPECT_EQ(test::readFile(data.file("Info/TALK.txt")), expected);
    EXPECT_FALSE(test::exists(data.file("Info/LOWER.txt")));
    EXPECT_FALSE(test::exists(data.file("Info/INF.txt")));
}

// "    0000:" then 16 hex bytes with a wider gap after the eighth, then the characters.
TEST(MapDump, ListsChunksWithTheirHexDumps)
{
    // Byte k holds 0x40 + k, which makes the printed size traceable: byte 21 is 0x55 = 85 and byte
    // 23 is 0x57 = 87, hence "(85x87)". Each is read as a single byte.
    Bytes header(30);
    for (size_t k = 0; k < header.size(); ++k)
        header[k] = static_cast<uint8_t>(0x40 + k);
    // Seventeen bytes, one more than a row holds, so a second row with a single byte is needed.
    // 0x00, 0x01, 0x7F and 0x80 are not printable ASCII and appear as dots.
    const Bytes flat = { 'H', 'e', 'l', 'l', 'o', ',', ' ', 'w', 'o', 'r', 'l', 'd', '!', 0x00, 0x01, 0x7F, 0x80 };
    // NUMF prints its first byte as the number, here 5, and gets no hex rows; FLAT stands for the
    // chunks that do.
    const Bytes inner = demo::concat({ demo::mifTextChunk("NAME", "Test Map"), demo::mifTextChunk("INFO", "hello"),
                                       demo::mifChunk("NUMF", { 5, 9 }), demo::mifChunk("FLAT", flat) });
    // The closing NAME lies outside LEVL's bytes yet is indented like those within. Its 16
    // characters have no terminator, so the text must stop at the chunk's size.
    const Bytes map = demo::concat({ demo::mifChunk("MHDR", header), demo::mifChunk("LEVL", inner),
                                     demo::mifChunk("NAME", Bytes(16, 'x')) });
    DumpFolder data({ { "START.MIF", map }, { "OTHER.mif", map } });
    EXPECT_EQ(test::written(dumpMaps(data.data, data.output)), 1u);
    // The width of one absent byte, two digits and a space, which keeps the character column
    // aligned in a short row.
    const std::string gap = "   ";
    EXPECT_EQ(data.text("Maps/START.txt"),
              "MHDR: 30 bytes (85x87)\r\n"
              "    0000: 40 41 42 43 44 45 46 47  48 49 4A 4B 4C 4D 4E 4F   @ABCDEFGHIJKLMNO\r\n"
              "    0010: 50 51 52 53 54 55 56 57  58 59 5A 5B 5C 5D" + gap + gap + "   PQRSTUVWXYZ[\\]\r\n"
              "LEVL: " + std::to_string(inner.size()) + " bytes\r\n"
              "  NAME: \"Test Map\"\r\n"
              "  INFO: \"hello\"\r\n"
              "  NUMF: #5, 2 bytes\r\n"
              "  FLAT: 17 bytes\r\n"
              "    0000: 48 65 6C 6C 6F 2C 20 77  6F 72 6C 64 21 00 01 7F   Hello, world!...\r\n"
              "    0010: 80" + gap + gap + gap + gap + gap + gap + gap + " " + gap + gap + gap + gap + gap + gap + gap + gap
                  + "   .\r\n"
              "  NAME: \"xxxxxxxxxxxxxxxx\"\r\n");
    EXPECT_FALSE(test::exists(data.file("Maps/OTHER.txt")));
}

TEST(MapDump, ShortChunksPrintZerosAndTheWalkStopsAtTheEndOfTheFile)
{
    // Too short to reach bytes 21 and 23, so the size must print as 0x0 and not be taken from the
    // NUMF chunk behind it.
    const Bytes shortHeader = demo::mifChunk("MHDR", Bytes(10, 0x11));
    // The next chunk's bytes lie where a full header's bytes 21 and 23 would be.
    const Bytes emptyCount = demo::mifChunk("NUMF", {});
    // The printed text stops at 255 characters, but the walk must still step over all 300 bytes to
    // find INFO.
    const Bytes longName = demo::mifChunk("NAME", Bytes(300, 'a'));
    const Bytes afterName = demo::mifChunk("INFO", textBytes("after\0"));
    Bytes cut = { 'X', 'Y', 'Z', 'W', 100, 0, 1, 2, 3, 4, 5 }; // 100 bytes declared, 5 present
    const Bytes map = demo::concat({ shortHeader, emptyCount, longName, afterName, cut });
    // The three bytes after NUMF cannot hold a six-byte chunk header (four for the tag, two for
    // the size), so they are dumped as a remainder.
    DumpFolder data({ { "EDGE.MIF", map }, { "TAIL.MIF", demo::concat({ emptyCount, Bytes { 'A', 'B', 'C' } }) } });
    EXPECT_EQ(test::written(dumpMaps(data.data, data.output)), 2u);
    const std::string text = data.text("Maps/EDGE.txt");
    EXPECT_EQ(text.substr(0, text.find("\r\n") + 2), "MHDR: 10 bytes (0x0)\r\n");
    EXPECT_NE(text.find("  NUMF: #0, 0 bytes\r\n"), std::string::npos);
    EXPECT_NE(text.find("  NAME: \"" + std::string(255, 'a') + "\"\r\n"), std::string::npos);
    EXPECT_NE(text.find("  INFO: \"after\"\r\n"), std::string::npos); // the walk went on 300 bytes further
    const std::string tail = "  XYZW: 100 bytes\r\n"
                             "    0000: 01 02 03 04 05" + std::string(3 * 3, ' ') + " " + std::string(8 * 3, ' ')
        + "   .....\r\n"
          "  (the file ends 5 bytes into this chunk)\r\n";
    // Without this check a shorter text would make the unsigned subtraction below wrap, and substr
    // would throw instead of reporting a failure.
    ASSERT_GE(text.size(), tail.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);

    EXPECT_EQ(data.text("Maps/TAIL.txt"),
              "  NUMF: #0, 0 bytes\r\n"
              "  (3 bytes, too short for a chunk header)\r\n"
              "    0000: 41 42 43" + std::string(5 * 3, ' ') + " " + std::string(8 * 3, ' ') + "   ABC\r\n");
}

TEST(MapDump, LooseMapFileTakesTheArchiveEntrysPlace)
{
    DumpFolder data({ { "TOWN.MIF", demo::mifTextChunk("NAME", "archive") } });
    // Maps differ here from the info records, which ignore a loose file. The count stays at 1
    // because the loose file replaces the entry and is not dumped beside it.
    test::writeFile(data.file("TOWN.MIF"), demo::mifTextChunk("NAME", "loose"));
    EXPECT_EQ(test::written(dumpMaps(data.data, data.output)), 1u);
    EXPECT_EQ(data.text("Maps/TOWN.txt"), "  NAME: \"loose\"\r\n");
}

} // namespace
} // namespace qm
