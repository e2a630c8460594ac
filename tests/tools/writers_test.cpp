// Byte layouts of the format writers, checked against small hand-worked
// cases, and the loud failures when something does not fit a format.

#include "tools/demodata/writers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace qm::demo {
namespace {

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

// Runs `body` and returns the message of the DemoDataError it throws.
template <typename Body>
std::string failureOf(Body body)
{
    // Another exception type is not caught here and fails the test by itself. When nothing is
    // thrown, ADD_FAILURE records the failure without leaving the function, since the function
    // must still return a string, and the empty result then fails the caller's HasSubstr as well.
    try {
        body();
    } catch (const DemoDataError& error) {
        return error.what();
    }
    ADD_FAILURE() << "no DemoDataError thrown";
    return {};
}

// Decodes a run-length stream exactly as the program's decoder walks it.
Bytes decodeRuns(const Bytes& stream)
{
    Bytes out;
    size_t i = 0;
    while (i < stream.size()) {
        // The control byte alone tells the two kinds of run apart: 0x80 to 0xFF repeats the one
        // byte that follows, 0x00 to 0x7F copies the bytes that follow.
        const uint8_t k = stream[i++];
        if (k >= 0x80) {
            // The count is k - 127, so 0x80 gives one copy, 0x83 four and 0xFF 128. The at() call
            // throws on a stream that ends after its control byte instead of reading past it.
            out.insert(out.end(), k - 127u, stream.at(i));
            ++i;
        } else {
            // The loop includes k itself, so a literal holds k + 1 bytes: 0x00 is followed by one
            // and 0x7F by 128.
            for (int n = 0; n <= k; ++n)
                out.push_back(stream.at(i++));
        }
    }
    return out;
}

// ---- run-length code ----

TEST(RleWriter, RepeatsAndLiteralsUseTheControlBytesOfTheFormat)
{
    // Four fives give 4 + 127 = 131 = 0x83, and six sixes give 133 = 0x85. The three distinct
    // bytes below give a literal with control byte 3 - 1 = 2.
    EXPECT_THAT(encodeRle(Bytes { 5, 5, 5, 5, 6, 6, 6, 6, 6, 6 }), ElementsAre(0x83, 5, 0x85, 6));
    EXPECT_THAT(encodeRle(Bytes { 1, 2, 3 }), ElementsAre(0x02, 1, 2, 3));
    // A pair inside a literal stays in the literal; a pair at a run start repeats.
    EXPECT_THAT(encodeRle(Bytes { 1, 2, 2, 3 }), ElementsAre(0x03, 1, 2, 2, 3));
    // The pair opens the data, so it becomes a repeat of two, 0x81. The single 3 left over is
    // written as a literal of one, 0x00.
    EXPECT_THAT(encodeRle(Bytes { 2, 2, 3 }), ElementsAre(0x81, 2, 0x00, 3));
    EXPECT_TRUE(encodeRle(Bytes {}).empty());
}

TEST(RleWriter, RunsAreCutAt128Bytes)
{
    // 300 = 128 + 128 + 44, and the last run's control byte is 44 + 127 = 171 = 0xAB.
    const Bytes same(300, 9);
    EXPECT_THAT(encodeRle(same), ElementsAre(0xFF, 9, 0xFF, 9, 0xAB, 9));

    // No two neighbours in the ramp are equal, so only literals can come out: one of 128 bytes and
    // one of 2.
    Bytes ramp(130);
    for (size_t i = 0; i < ramp.size(); ++i)
        ramp[i] = static_cast<uint8_t>(i);
    const Bytes stream = encodeRle(ramp);
    ASSERT_EQ(stream.size(), 1 + 128 + 1 + 2u);
    // The first literal takes bytes 0 to 128, control byte included, so the second control byte
    // stands at 129. It is 0x01 for the two bytes still to come.
    EXPECT_EQ(stream[0], 0x7F);
    EXPECT_EQ(stream[129], 0x01);
    EXPECT_EQ(decodeRuns(stream), ramp);
}

TEST(RleWriter, MixedDataDecodesBackToItself)
{
    Bytes data;
    // The fixed seed and the wrapping unsigned arithmetic give the same data on each run, so a
    // failure can be repeated.
    uint32_t seed = 12345;
    for (int i = 0; i < 5000; ++i) {
        seed = seed * 1103515245u + 12345u;
        // With only four values, neighbouring groups often share one and merge into longer runs. A
        // repeat of 0 adds nothing, and a repeat of 1 leads to literals.
        const uint8_t value = static_cast<uint8_t>((seed >> 16) % 4);
        const int repeat = static_cast<int>((seed >> 24) % 7);
        data.insert(data.end(), static_cast<size_t>(repeat), value);
    }
    EXPECT_EQ(decodeRuns(encodeRle(data)), data);
}

TEST(RleWriter, SingleRunsForExactFixtures)
{
    EXPECT_THAT(rleLiteral(Bytes { 7 }), ElementsAre(0x00, 7));
    EXPECT_THAT(rleRepeat(4, 128), ElementsAre(0xFF, 4));
    // A repeat of one is valid in the format, though encodeRle chose a literal for the single 3
    // above. This helper lets a fixture ask for the form it wants.
    EXPECT_THAT(rleRepeat(4, 1), ElementsAre(0x80, 4));
    // 129 has no control byte in either form: a repeat would need 129 + 127 = 256, which overflows
    // the byte, and a literal would need 128 = 0x80, which already means a repeat.
    EXPECT_THAT(failureOf([] { rleRepeat(1, 129); }), HasSubstr("1 to 128"));
    EXPECT_THAT(failureOf([] { rleLiteral(Bytes(129, 0)); }), HasSubstr("1 to 128"));
}

// ---- archive ----

TEST(ArchiveWriter, CountDataAndIndexRecordsAtTheEnd)
{
    ArchiveBuilder archive;
    archive.add("B.IMG", Bytes { 1, 2, 3 });
    archive.add("ABCDEFGH.CFA", Bytes(300, 0xAA));
    const Bytes file = archive.build();

    // The parts are a 16-bit count, the data of both entries back to back, and one 18-byte index
    // record per entry: 341 bytes here.
    ASSERT_EQ(file.size(), 2 + 3 + 300 + 2 * 18u);
    EXPECT_EQ(get16(file, 0), 2);
    EXPECT_THAT(Bytes(file.begin() + 2, file.begin() + 5), ElementsAre(1, 2, 3));
    EXPECT_EQ(file[5], 0xAA);

    // The index is reached by counting back from the end, 2 * 18 bytes. In each record the name
    // starts at byte 0 and the 16-bit size is at byte 14.
    const size_t index = file.size() - 36;
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&file[index])), "B.IMG");
    // "B.IMG" has five characters, so bytes 5 to 11 of its 12-byte name field must be zero. They
    // also end the string read just above.
    for (size_t i = 5; i < 12; ++i)
        EXPECT_EQ(file[index + i], 0) << "name padding byte " << i;
    EXPECT_EQ(get16(file, index + 14), 3);
    // A 12-character name fills its field with no terminator.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&file[index + 18]), 12), "ABCDEFGH.CFA");
    EXPECT_EQ(get16(file, index + 18 + 14), 300);
}

TEST(ArchiveWriter, EmptyArchiveIsJustTheCount)
{
    EXPECT_THAT(ArchiveBuilder().build(), ElementsAre(0, 0));
}

TEST(ArchiveWriter, SortsByUnsignedBytes)
{
    // The data bytes 1, 2 and 3 number the entries in the order expected after sorting, so the
    // check also shows that the data moves with its name.
    ArchiveBuilder archive;
    archive.add("b", Bytes { 2 });
    // 0xC3 is 195 unsigned and sorts after 'b' (0x62). Compared as a signed char it would be -61
    // and come first.
    archive.add("\xC3X", Bytes { 3 });
    archive.add("B", Bytes { 1 });
    archive.sortByName();
    const Bytes file = archive.build();
    EXPECT_THAT(Bytes(file.begin() + 2, file.begin() + 5), ElementsAre(1, 2, 3));
}

TEST(ArchiveWriter, LimitsFailLoudlyNamingTheEntry)
{
    ArchiveBuilder archive;
    archive.add("FULL.VOC", Bytes(65535, 0)); // the largest size the index can hold
    EXPECT_THAT(failureOf([&] { archive.add("HUGE.VOC", Bytes(65536, 0)); }),
        AllOf(HasSubstr("\"HUGE.VOC\""), HasSubstr("65536 bytes")));
    EXPECT_THAT(failureOf([&] { archive.add("THIRTEEN.CHRS", Bytes {}); }),
        AllOf(HasSubstr("\"THIRTEEN.CHRS\""), HasSubstr("12 characters")));
    // The name is compared with the entries already added. FULL.VOC is refused even though the new
    // data is empty.
    EXPECT_THAT(failureOf([&] { archive.add("FULL.VOC", Bytes {}); }), AllOf(HasSubstr("\"FULL.VOC\""), HasSubstr("already")));
    EXPECT_THAT(failureOf([&] { archive.add("", Bytes {}); }), HasSubstr("without a name"));
    // The four refused calls leave the archive as it was, with its first entry only.
    EXPECT_EQ(archive.count(), 1u);
}

TEST(ArchiveWriter, AtMost65535Entries)
{
    ArchiveBuilder archive;
    // Names "0" to "65534" are distinct and at most five characters long, so neither the duplicate
    // check nor the name limit stops the loop before the 16-bit count is full.
    for (int i = 0; i < 65535; ++i)
        archive.add(std::to_string(i), Bytes {});
    EXPECT_EQ(get16(archive.build(), 0), 65535);
    EXPECT_THAT(failureOf([&] { archive.add("ONE.MORE", Bytes {}); }), AllOf(HasSubstr("\"ONE.MORE\""), HasSubstr("65535 entries")));
}

// ---- palettes, fonts, light files ----

TEST(PaletteWriter, HeaderThenComponentsAsGiven)
{
    PaletteBytes colours {};
    colours[0] = 0x3F;
    colours[767] = 0xFF;
    // Eight header bytes come before the 768 components, so component 0 lands at byte 8 and
    // component 767 at 775. The 0xFF goes through unchanged: this writer does not hold components
    // to 6 bits, while encodeImg does so for its own palette.
    const Bytes file = encodePalette(colours);
    ASSERT_EQ(file.size(), 776u);
    EXPECT_EQ(file[8], 0x3F);
    EXPECT_EQ(file[775], 0xFF);
}

TEST(FontWriter, SkippedBytesThenRowsLittleEndian)
{
    std::vector<GlyphRows> glyphs(95, GlyphRows { 0, 0 });
    glyphs[0] = GlyphRows { 0x8000, 0x4001 }; // '!'
    glyphs[94] = GlyphRows { 0x1234, 0xABCD };
    const Bytes file = encodeFont(glyphs, 2);
    // One byte for each of the 95 glyphs comes first, then two 16-bit rows per glyph: 95 + 380 =
    // 475 bytes.
    ASSERT_EQ(file.size(), 95 + 95 * 2 * 2u);
    // The rows of the first glyph start right after those 95 bytes, low byte first: 0x8000 is
    // stored as 00 80 and 0x4001 as 01 40.
    EXPECT_THAT(Bytes(file.begin() + 95, file.begin() + 99), ElementsAre(0x00, 0x80, 0x01, 0x40));
    EXPECT_THAT(Bytes(file.end() - 4, file.end()), ElementsAre(0x34, 0x12, 0xCD, 0xAB));
    EXPECT_EQ(file[0], 17); // the advance of '!': ink up to bit 0 (column 16), plus one
    EXPECT_EQ(file[1], 1);  // an empty glyph
}

TEST(FontWriter, RejectsWrongShapes)
{
    EXPECT_THAT(failureOf([] { encodeFont(std::vector<GlyphRows>(94, GlyphRows(6)), 6); }), HasSubstr("95"));
    std::vector<GlyphRows> glyphs(95, GlyphRows(6));
    // Glyph 0 is '!', character 33, so the message must name glyph 32 as character 33 + 32 = 65.
    glyphs[32] = GlyphRows(5);
    EXPECT_THAT(failureOf([&] { encodeFont(glyphs, 6); }), HasSubstr("character 65"));
    EXPECT_THAT(failureOf([] { encodeFont(std::vector<GlyphRows>(95, GlyphRows(17)), 17); }), HasSubstr("1..16"));
}

TEST(LightFileWriter, ThirteenRowsOf256)
{
    Bytes rows(kLightFileSize);
    // 13 * 256 = 3328, so this marks the last byte of the last row.
    rows[3327] = 9;
    EXPECT_EQ(encodeLightFile(rows), rows);
    EXPECT_THAT(failureOf([] { encodeLightFile(Bytes(256 * 16)); }), HasSubstr("13 rows"));
}

// ---- IMG, SET, RCI ----

TEST(ImgWriter, HeaderFieldsAndPixels)
{
    const Bytes file = encodeImg(3, 2, Bytes { 1, 2, 3, 4, 5, 6 });
    // The header takes 12 bytes, with the width at byte 4, the height at 6 and the data size at
    // 10. The size is 3 * 2 = 6, and the pixels follow at once.
    EXPECT_THAT(file, ElementsAre(0, 0, 0, 0, 3, 0, 2, 0, 0, 0, 6, 0, 1, 2, 3, 4, 5, 6));
}

TEST(ImgWriter, PixelPrefixAndOwnPalette)
{
    PaletteBytes own {};
    own[0] = 63;
    own[767] = 1;
    ImgOptions options;
    options.pixelPrefix = true;
    // The options hold a pointer to the palette, so `own` must outlive their use. The change to
    // own[5] further down is seen by the next call without setting the options again.
    options.ownPalette = &own;
    const Bytes file = encodeImg(2, 1, Bytes { 7, 8 }, options);
    ASSERT_EQ(file.size(), 12 + 2 + 2 + 768u);
    EXPECT_EQ(get16(file, 8), 0x0108);
    // The data size counts the two pixels only, neither the two prefix bytes before them nor the
    // 768 palette bytes after them.
    EXPECT_EQ(get16(file, 10), 2);
    EXPECT_THAT(Bytes(file.begin() + 12, file.begin() + 16), ElementsAre(0, 0, 7, 8));
    EXPECT_EQ(file[16], 63);
    EXPECT_EQ(file.back(), 1);

    // The largest 6-bit component is 63, so 64 is the first value to be refused.
    own[5] = 64;
    EXPECT_THAT(failureOf([&] { encodeImg(2, 1, Bytes { 7, 8 }, options); }), HasSubstr("6-bit"));
}

TEST(ImgWriter, DataSizeCanBeForcedForCompressedFixtures)
{
    ImgOptions options;
    options.dataSize = 5;
    // Four pixels would give a data size of 4. The option replaces the number in the header.
    EXPECT_EQ(get16(encodeImg(2, 2, Bytes(4, 1), options), 10), 5);
    EXPECT_THAT(failureOf([] { encodeImg(2, 2, Bytes(3, 1)); }), HasSubstr("3 pixels"));
}

TEST(ImgWriter, HeaderlessIsThePixelsAlone)
{
    const Bytes pixels(289 * 7, 4);
    EXPECT_EQ(encodeHeaderlessImg(289, 7, pixels), pixels);
    EXPECT_THROW(encodeHeaderlessImg(289, 8, pixels), DemoDataError);
}

TEST(SetWriter, TilesBackToBack)
{
    const Bytes file = encodeSet({ Bytes(4096, 1), Bytes(4096, 2), Bytes(4096, 3) });
    ASSERT_EQ(file.size(), 3 * 4096u);
    EXPECT_EQ(file[4095], 1);
    EXPECT_EQ(file[4096], 2);
    EXPECT_EQ(file[2 * 4096], 3);
    // Tiles are counted from 0 in the message, so the short second one is tile 1.
    EXPECT_THAT(failureOf([] { encodeSet({ Bytes(4096), Bytes(4095) }); }), HasSubstr("tile 1"));
}

TEST(RciWriter, FiveFramesOf32000)
{
    std::vector<Bytes> frames;
    for (uint8_t f = 0; f < 5; ++f)
        frames.push_back(Bytes(32000, f));
    const Bytes file = encodeRci(frames);
    ASSERT_EQ(file.size(), 160000u);
    // Each frame is filled with its own number, so the first byte of the last frame, at 128000,
    // shows that the order was kept.
    EXPECT_EQ(file[4 * 32000], 4);
    frames.pop_back();
    EXPECT_THROW(encodeRci(frames), DemoDataError);
}

// ---- CFA ----

TEST(CfaWriter, RowPackingMostSignificantBitFirst)
{
    // In 3 bits each the values are 111 110 101 100 011 010 001 000. Cut into bytes this reads
    // 11111010 11000110 10001000, so a value may lie across two bytes.
    const uint8_t values3[] = { 7, 6, 5, 4, 3, 2, 1, 0 };
    EXPECT_THAT(packCfaRow(values3, 8, 3), ElementsAre(0xFA, 0xC6, 0x88));
    // Seven bits, 1011000, leave one bit over in the byte. It is filled with zero at the low end,
    // giving 10110000 = 0xB0.
    const uint8_t values1[] = { 1, 0, 1, 1, 0, 0, 0 };
    EXPECT_THAT(packCfaRow(values1, 7, 1), ElementsAre(0xB0));
    const uint8_t values5[] = { 31, 1 };
    EXPECT_THAT(packCfaRow(values5, 2, 5), ElementsAre(0xF8, 0x40));
    const uint8_t values6[] = { 0x21, 0x3F, 0x00 };
    EXPECT_THAT(packCfaRow(values6, 3, 6), ElementsAre(0x87, 0xF0, 0x00));
    const uint8_t values7[] = { 0x41 };
    EXPECT_THAT(packCfaRow(values7, 1, 7), ElementsAre(0x82));
    const uint8_t values8[] = { 0x10, 0xFF };
    EXPECT_THAT(packCfaRow(values8, 2, 8), ElementsAre(0x10, 0xFF));
    EXPECT_THAT(failureOf([] {
        // Two bits hold 0 to 3, so 4 must be refused rather than spill into its neighbour.
        const uint8_t tooLarge[] = { 4 };
        packCfaRow(tooLarge, 1, 2);
    }),
        HasSubstr("2 bits"));
}

TEST(CfaWriter, PackedRowLengthRoundsUpToBytes)
{
    EXPECT_EQ(cfaPackedRowLength(7, 1), 1u);
    EXPECT_EQ(cfaPackedRowLength(9, 1), 2u);
    EXPECT_EQ(cfaPackedRowLength(3, 3), 2u);
    // Ten 5-bit pixels take 50 bits, which need seven bytes, with six bits left unused.
    EXPECT_EQ(cfaPackedRowLength(10, 5), 7u);
    EXPECT_EQ(cfaPackedRowLength(5, 8), 5u);
}

TEST(CfaWriter, HeaderTableAndStream)
{
    // Two 4x1 frames in the colours 0, 40 and 200: two bits per pixel.
    const CfaImage image { 4, 1, { Bytes { 0, 40, 200, 40 }, Bytes { 200, 200, 0, 0 } } };
    // The colours are stored as their places in the table: 0 becomes 0, 40 becomes 1 and 200
    // becomes 2.
    const Bytes file = encodeCfa(image, 2);
    ASSERT_GE(file.size(), 76 + 4u);
    EXPECT_EQ(get16(file, 0), 4);  // width
    EXPECT_EQ(get16(file, 2), 1);  // height
    EXPECT_EQ(get16(file, 4), 1);  // packed row length
    EXPECT_EQ(file[10], 2);        // bits per pixel
    EXPECT_EQ(file[11], 2);        // frames
    EXPECT_EQ(get16(file, 12), 80); // header length: 76 + a table of four
    for (size_t i = 14; i < 76; ++i)
        EXPECT_EQ(file[i], 0) << "unread header byte " << i;
    // The table has 2^2 = 4 places whatever the number of colours used, so the fourth is filled
    // with 0. The stream therefore starts at byte 80.
    EXPECT_THAT(Bytes(file.begin() + 76, file.begin() + 80), ElementsAre(0, 40, 200, 0));
    // Values 0 1 2 1 -> 0b00011001, values 2 2 0 0 -> 0b10100000.
    EXPECT_THAT(Bytes(file.begin() + 80, file.end()), ElementsAre(0x01, 0x19, 0xA0));
}

TEST(CfaWriter, EightBitsStoreIndicesWithoutTable)
{
    const CfaImage image { 3, 1, { Bytes { 9, 9, 9 } } };
    const Bytes file = encodeCfa(image, 8);
    EXPECT_EQ(get16(file, 12), 76);
    EXPECT_EQ(get16(file, 4), 3);
    // With 8 bits the pixel values go into the stream unchanged, right after the 76-byte header:
    // 0x82 stands for three copies of 9.
    EXPECT_THAT(Bytes(file.begin() + 76, file.end()), ElementsAre(0x82, 9));
}

TEST(CfaWriter, StreamRunsAcrossRowsAndFrames)
{
    // Colour 5 alone becomes value 1 after index 0: the eight 1-bit rows of
    // two frames are 0xFF bytes that form one repeat run.
    Bytes frame(32, 5);
    // This one pixel turns the first row into 01111111 = 0x7F, a literal of its own. Seven 0xFF
    // rows remain, three in this frame and four in the next, and 7 + 127 = 134 = 0x86.
    frame[0] = 0;
    const CfaImage image { 8, 4, { frame, Bytes(32, 5) } };
    const Bytes file = encodeCfa(image, 1);
    EXPECT_EQ(get16(file, 12), 78);
    EXPECT_THAT(Bytes(file.begin() + 76, file.end()), ElementsAre(0, 5, 0x00, 0x7F, 0x86, 0xFF));
}

TEST(CfaWriter, TooManyColoursOrFramesFail)
{
    CfaImage image { 5, 1, { Bytes { 0, 1, 2, 3, 4 } } };
    // Two bits give only four table places for five colours. Three bits give eight, so the same
    // picture is accepted below.
    EXPECT_THAT(failureOf([&] { encodeCfa(image, 2); }), HasSubstr("5 colours"));
    EXPECT_NO_THROW(encodeCfa(image, 3));
    // The frame count is a single header byte, so 255 is the most it can hold.
    image.frames.assign(256, Bytes(5, 0));
    EXPECT_THAT(failureOf([&] { encodeCfa(image, 3); }), HasSubstr("256 frames"));
    EXPECT_THAT(failureOf([] { encodeCfa(CfaImage { 2, 1, { Bytes { 0, 0 } } }, 9); }), HasSubstr("1..8"));
    EXPECT_THAT(failureOf([] { encodeCfa(CfaImage { 2, 1, { Bytes { 0 } } }, 4); }), HasSubstr("frame 0"));
}

// ---- DFA ----

TEST(DfaWriter, HeaderBaseFrameAndPatchChunks)
{
    const Bytes base { 1, 1, 1, 1, 2, 2 };
    const Bytes frame1 { 1, 9, 1, 1, 2, 2 };
    // Pixel 1 is back to its base value here. A patch against frame 1 would have to restore it, so
    // a chunk with the single patch at 5 shows that the base was used.
    const Bytes frame2 { 1, 1, 1, 1, 2, 8 };
    const Bytes file = encodeDfa(3, 2, { base, frame1, frame2 });
    EXPECT_THAT(file, ElementsAre(
                          3, 0, 0, 0, 0, 0, 3, 0, 2, 0, 4, 0, // count, two unread words, width, height, CompressedSize
                          0x83, 1, 0x81, 2,                   // base frame runs
                          7, 0, 1, 0, 1, 0, 1, 0, 9,          // chunk 1: L = 7, one patch at 1 of length 1
                          7, 0, 1, 0, 5, 0, 1, 0, 8));        // chunk 2 patches the base, not frame 1
}

TEST(DfaWriter, NearbyDifferencesJoinIntoOnePatch)
{
    Bytes base(40, 0);
    Bytes frame = base;
    // Position and length take four bytes per patch, so carrying up to four equal pixels along
    // costs no more than starting a new patch.
    frame[2] = 1;
    frame[7] = 1;  // four equal bytes between: joined
    frame[13] = 1; // five equal bytes between: a new patch
    const std::vector<DfaPatch> patches = diffDfaFrame(base, frame);
    ASSERT_EQ(patches.size(), 2u);
    EXPECT_EQ(patches[0].position, 2u);
    // The joined patch runs from 2 to 7 and carries the four unchanged pixels as well.
    EXPECT_THAT(patches[0].pixels, ElementsAre(1, 0, 0, 0, 0, 1));
    EXPECT_EQ(patches[1].position, 13u);
    EXPECT_THAT(patches[1].pixels, ElementsAre(1));
    EXPECT_TRUE(diffDfaFrame(base, base).empty());
}

TEST(DfaWriter, ExactPatchesForFixtures)
{
    const Bytes file = encodeDfaPatches(2, 1, Bytes { 4, 4 }, { { DfaPatch { 1, {} } } });
    // The 12-byte header and the base's two-byte run end at 14. The empty patch still counts: 2
    // bytes of count, 2 of position and 2 of length make L = 6.
    EXPECT_THAT(Bytes(file.begin() + 14, file.end()), ElementsAre(6, 0, 1, 0, 1, 0, 0, 0));
    // The patch would cover pixels 1 and 2 of a two-pixel picture. The base is frame 0, so the
    // first patched frame is named frame 1.
    EXPECT_THAT(failureOf([] { encodeDfaPatches(2, 1, Bytes { 4, 4 }, { { DfaPatch { 1, { 1, 2 } } } }); }),
        HasSubstr("frame 1 reaches past"));
    // Patch positions are 16-bit: a picture of more than 65,536 pixels cannot be patched at its end.
    Bytes big(300 * 300, 0);
    Bytes changed = big;
    // The last of the 90,000 pixels is at 89999, beyond the largest 16-bit position, 65535.
    changed.back() = 1;
    EXPECT_THAT(failureOf([&] { encodeDfa(300, 300, { big, changed }); }), HasSubstr("patch position"));
}

// ---- CIF ----

TEST(CifWriter, FrameHeadersAndBothEncodings)
{
    CifFrame raw { 10, 20, 2, 2, Bytes { 1, 2, 3, 4 }, kCifRaw };
    // 300 is 0x012C, stored low byte first as 2C 01. The size field of this frame holds 2, the
    // length of the run-length code, not its three pixels.
    CifFrame coded { 300, 1, 3, 1, Bytes { 6, 6, 6 }, kCifRle };
    const Bytes file = encodeCif({ raw, coded });
    EXPECT_THAT(file, ElementsAre(
                          10, 0, 20, 0, 2, 0, 2, 0, 0x00, 0x00, 4, 0, 1, 2, 3, 4,
                          0x2C, 0x01, 1, 0, 3, 0, 1, 0, 0x02, 0x08, 2, 0, 0x82, 6));
    // An encoding word other than kCifRle is written as given, and the pixels stay uncoded.
    CifFrame other { 0, 0, 1, 1, Bytes { 5 }, 0x0002 };
    EXPECT_THAT(encodeCif({ other }), ElementsAre(0, 0, 0, 0, 1, 0, 1, 0, 2, 0, 1, 0, 5));
    EXPECT_THAT(failureOf([] { encodeCif({ CifFrame { 0, 0, 2, 2, Bytes { 1 }, kCifRaw } }); }), HasSubstr("CIF frame 0"));
}

// ---- VOC ----

TEST(VocWriter, HeaderDataBlockAndTerminator)
{
    const Bytes file = encodeVoc(Bytes { 128, 200, 128 }, kVocRate11111);
    // The 26-byte header is followed by a data block with 6 bytes before its samples, the three
    // samples and a single zero byte as terminator.
    ASSERT_EQ(file.size(), 26 + 6 + 3 + 1u);
    EXPECT_EQ(std::string(file.begin(), file.begin() + 19), "Creative Voice File");
    EXPECT_EQ(file[19], 0x1A);
    EXPECT_EQ(get16(file, 20), 26);
    // The block length, 5, counts the rate byte and the byte after it as well as the three
    // samples. The rate byte 0xA6 is 166, and 1000000 / (256 - 166) = 11111 Hz.
    EXPECT_THAT(Bytes(file.begin() + 26, file.end()), ElementsAre(1, 5, 0, 0, 0xA6, 0, 128, 200, 128, 0));
    EXPECT_EQ(vocSampleRate(kVocRate11111), 11111u);
    EXPECT_EQ(vocSampleRate(kVocRate8000), 8000u);
    EXPECT_EQ(vocSampleRate(kVocRate10000), 10000u);
}

TEST(VocWriter, RepeatBlockIsSixBytesBeforeTheData)
{
    const Bytes file = encodeVoc(Bytes { 128 }, kVocRate8000, true);
    // The repeat block is type 6 with a 3-byte length of 2 and a 2-byte count. The data block
    // follows unchanged, then an end block of type 7 and length 0, then the terminator.
    EXPECT_THAT(Bytes(file.begin() + 26, file.end()),
        ElementsAre(6, 2, 0, 0, 0, 0, 1, 3, 0, 0, 0x83, 0, 128, 7, 0, 0, 0, 0));
}

TEST(VocWriter, LengthMustFitSixteenBits)
{
    // Two bytes are added to the sample count, so 65533 samples reach exactly 65535 and one more
    // would need 65536.
    EXPECT_NO_THROW(encodeVoc(Bytes(65533, 128), kVocRate11111));
    EXPECT_THAT(failureOf([] { encodeVoc(Bytes(65534, 128), kVocRate11111); }), HasSubstr("65534 samples"));
}

// ---- MIF ----

TEST(MifWriter, ChunksNestInsideLevl)
{
    // Each chunk adds a 4-character tag and a 16-bit length. "Hall" gets a closing zero, so NAME
    // is 6 + 5 bytes and NUMF 6 + 1, which makes the 18 in LEVL's length.
    const Bytes inner = concat({ mifTextChunk("NAME", "Hall"), mifChunk("NUMF", Bytes { 3 }) });
    const Bytes level = mifChunk("LEVL", inner);
    EXPECT_THAT(level, ElementsAreArray(Bytes { 'L', 'E', 'V', 'L', 18, 0, 'N', 'A', 'M', 'E', 5, 0, 'H', 'a', 'l', 'l', 0,
                           'N', 'U', 'M', 'F', 1, 0, 3 }));
    EXPECT_THAT(failureOf([] { mifChunk("LEV", Bytes {}); }), HasSubstr("four characters"));
    EXPECT_THAT(failureOf([] { mifChunk("DATA", Bytes(65536)); }), HasSubstr("\"DATA\""));
}

} // namespace
} // namespace qm::demo
