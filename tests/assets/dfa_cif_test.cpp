/*
 * Checks the DFA and CIF animation loaders against files built byte by byte and against the output
 * of the demo encoders. The small builders at the top turn frames, patches and headers into bytes,
 * archiveData places these under an entry name, and the tests load that entry and compare the
 * visible pixels. Buffers handed straight to a decoder are mostly prefilled with 0xEE, so a byte
 * that was never written shows up in the comparison. Where messages matter, stderr is captured
 * around the load, because the loaders report through it while the decoders hand back a
 * HeaderCheck.
 */
#include "assets/dfa_cif.h"
#include "assets/animation.h"
#include "tests/assets/archive_fixture.h"
#include "tools/demodata/dfa_cif_writer.h"
#include "tools/demodata/rle.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

namespace qm {
namespace {

using test::Bytes;
using test::archiveData;
using test::visiblePixels;
using testing::MatchesRegex;

// Appends the low 16 bits, low byte first, so 300 (0x012C) becomes 0x2C 0x01. Higher bits are
// dropped without notice, which makes 65535 the largest value a field can carry.
void add16(Bytes& bytes, uint32_t value)
{
    bytes.push_back(static_cast<uint8_t>(value));
    bytes.push_back(static_cast<uint8_t>(value >> 8));
}

// One overwrite of consecutive pixels. The position counts pixels from the top left corner row by
// row, so in a picture 3 wide position 4 is row 1, column 1.
struct Patch {
    uint32_t position;
    Bytes pixels;
};

// A patch chunk written field by field: length, count, patches.
Bytes chunk(const std::vector<Patch>& patches)
{
    Bytes body;
    add16(body, static_cast<uint32_t>(patches.size()));
    for (const Patch& p : patches) {
        add16(body, p.position);
        add16(body, static_cast<uint32_t>(p.pixels.size()));
        demo::append(body, p.pixels);
    }
    // The length counts the patch count field but not itself. An empty chunk is therefore four
    // bytes, a length of 2 and a count of 0, and a single patch of one pixel gives a length of 2 +
    // 2 + 2 + 1 = 7.
    Bytes out;
    add16(out, static_cast<uint32_t>(body.size()));
    demo::append(out, body);
    return out;
}

// Writes a 12-byte header, the coded base picture and then the chunks. The compressed size is a
// parameter of its own, not taken from the base, so that a test can make the two disagree. Frame 0
// has no chunk, so a complete file of n frames carries n - 1 of them.
Bytes dfaFile(uint32_t frames, uint32_t width, uint32_t height, uint32_t compressedSize, const Bytes& base,
              const std::vector<Bytes>& chunks)
{
    Bytes file;
    add16(file, frames);
    add16(file, 0x1111); // not read
    add16(file, 0x2222); // not read
    add16(file, width);
    add16(file, height);
    add16(file, compressedSize);
    demo::append(file, base);
    for (const Bytes& c : chunks)
        demo::append(file, c);
    return file;
}

// Base picture 3 x 2: 1 2 3 / 4 5 6, coded as one literal run of 6 bytes.
const Bytes kBase { 1, 2, 3, 4, 5, 6 };

Bytes threeFrameDfa()
{
    const Bytes base = demo::rleLiteral(kBase);
    // Four frames from three chunks. The chunk of frame 2 ends with a patch of length 0, which
    // must change nothing, and the empty chunk of frame 3 must give the base again and not keep
    // the pixels of frame 2.
    return dfaFile(4, 3, 2, static_cast<uint32_t>(base.size()), base,
                   { chunk({ { 0, { 0x10 } } }),                  // frame 1
                     chunk({ { 4, { 0x20, 0x21 } }, { 1, {} } }), // frame 2 (and a patch of length 0)
                     chunk({}) });                                // frame 3: no patches
}

// Decodes one frame directly, without loadAnimation, taking the picture size from the file's own
// header. The rows start rowLength bytes apart, and the gaps between them keep the 0xEE fill.
Bytes decodeFrame(const DataSet& data, const char* name, uint32_t frame, uint32_t rowLength)
{
    const ByteView file = test::entryNamed(data, name);
    const AnimationSize size = readDfaHeader(file);
    Bytes out(static_cast<size_t>(rowLength) * size.height, 0xEE);
    decodeDfaFrame(file, size.width, size.height, rowLength, frame, out.data(), out.size());
    return out;
}

TEST(Dfa, EveryFramePatchesTheBasePictureOnly)
{
    DataSet data;
    data = archiveData("ANIM.DFA", threeFrameDfa());
    AnimationSet set;
    ASSERT_TRUE(loadAnimation(data.archive, set, "ANIM.DFA"));
    ASSERT_EQ(set.frameCount, 4u);
    EXPECT_EQ(set.width, 3u);
    EXPECT_EQ(set.height, 2u);
    // Each frame is listed as base plus its own chunk. Frame 2 has 1 and not 0x10 in its first
    // pixel, which would fail if patches piled up from frame to frame.
    const Bytes expected[4] = { kBase, { 0x10, 2, 3, 4, 5, 6 }, { 1, 2, 3, 4, 0x20, 0x21 }, kBase };
    for (uint32_t f = 0; f < 4; ++f) {
        // The same pixels are asked for twice, once from the loaded set and once from the
        // single-frame decoder, so the two paths cannot drift apart.
        EXPECT_EQ(visiblePixels(set.frames[f]), expected[f]) << "frame " << f;
        EXPECT_EQ(decodeFrame(data, "ANIM.DFA", f, 3), expected[f]) << "frame " << f;
    }
    // Column 3 and row 2 lie one past the 3 x 2 picture. They repeat the nearest pixel: at(3, 1)
    // gives column 2 of row 1, and at(1, 2) gives column 1 of row 1.
    EXPECT_EQ(set.frames[2].at(3, 1), 0x21); // edges clamped
    EXPECT_EQ(set.frames[2].at(1, 2), 0x20);

    // Row length 4 leaves the fourth byte of every row untouched.
    EXPECT_EQ(decodeFrame(data, "ANIM.DFA", 2, 4), (Bytes { 1, 2, 3, 0xEE, 4, 0x20, 0x21, 0xEE }));
}

TEST(Dfa, DecodesWhatTheDemoEncoderWrites)
{
    DataSet data;
    std::vector<Bytes> frames { test::pattern(20 * 15, 1) };
    for (uint32_t f = 1; f < 6; ++f) {
        Bytes frame = frames[0];
        // Start and step both depend on f, so the frames differ from the base in different places.
        // As f is 1 to 5, adding it always changes the byte, even when it wraps past 255.
        for (size_t i = f * 7; i < frame.size(); i += 11 + f)
            frame[i] = static_cast<uint8_t>(frame[i] + f);
        frames.push_back(frame);
    }
    data = archiveData("DEMO.DFA", demo::encodeDfa(20, 15, frames));
    AnimationSet set;
    // The capture has to start before the load and be fetched after it. An encoder that wrote a
    // wrong compressed size would show here as a message even though the pixels come out right.
    testing::internal::CaptureStderr();
    ASSERT_TRUE(loadAnimation(data.archive, set, "DEMO.DFA"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ASSERT_EQ(set.frameCount, 6u);
    for (uint32_t f = 0; f < 6; ++f)
        EXPECT_EQ(visiblePixels(set.frames[f]), frames[f]) << "frame " << f;
}

// The line that tells of a damaged entry: its name, the check's own text.
std::string damagedLine(const std::string& name, const std::string& expression)
{
    return "quellmar: \"" + name + "\" is damaged: " + expression
        + " does not hold \\(ParseBSA, line [0-9]+\\); it is used as decoded";
}

TEST(Dfa, CompressedSizeMismatchIsToldOncePerEntryAndRun)
{
    DataSet data;
    // The base runs take 7 bytes, the header says 9: two spare bytes follow,
    // and the chunks are still found at 12 + 9.
    Bytes base = demo::rleLiteral(kBase);
    base.push_back(0xAA);
    base.push_back(0xBB);
    const Bytes odd = dfaFile(3, 3, 2, 9, base, { chunk({ { 2, { 0x30 } } }), chunk({ { 3, { 0x40 } } }) });
    // A name from the data file is printed with its control bytes escaped.
    data = archiveData({ { "ODD.DFA", odd }, { "B\x1b" "D.DFA", odd } });

    // Decoded as it is; the decoders themselves print nothing.
    AnimationSet set;
    testing::internal::CaptureStderr();
    // Loaded without a DamageReports, the mismatch goes unprinted and the load still succeeds.
    ASSERT_TRUE(loadAnimation(data.archive, set, "ODD.DFA"));
    // These pixels prove where the chunks were looked for. Had the decoder gone on right after the
    // 7 bytes it used, it would have taken 0xAA 0xBB for a chunk length.
    EXPECT_EQ(visiblePixels(set.frames[1]), (Bytes { 1, 2, 0x30, 4, 5, 6 }));
    EXPECT_EQ(visiblePixels(set.frames[2]), (Bytes { 1, 2, 3, 0x40, 5, 6 }));
    Bytes frame(6, 0xEE);
    // The mismatch comes back as the return value, next to a fully decoded frame. A failed check
    // is information for the caller and does not mean that nothing was written.
    const HeaderCheck check = decodeDfaFrame(test::entryNamed(data, "ODD.DFA"), 3, 2, 3, 2, frame.data(), frame.size());
    EXPECT_EQ(frame, (Bytes { 1, 2, 3, 0x40, 5, 6 }));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ASSERT_FALSE(check.held());
    EXPECT_STREQ(check.failedExpression, "compressedSize == pHeader->CompressedSize");
    EXPECT_TRUE(checkDfaCompressedSize(7, 7).held());

    // One run: every load of both entries, yet one line for each.
    DamageReports reports;
    testing::internal::CaptureStderr();
    for (int round = 0; round < 3; ++round) {
        ASSERT_TRUE(loadAnimation(data.archive, set, "ODD.DFA", &reports));
        ASSERT_TRUE(loadAnimation(data.archive, set, "B\x1b" "D.DFA", &reports));
    }
    const std::vector<std::string> told = test::lines(testing::internal::GetCapturedStderr());
    ASSERT_EQ(told.size(), 2u);
    EXPECT_THAT(told[0], MatchesRegex(damagedLine("ODD\\.DFA", "compressedSize == pHeader->CompressedSize")));
    // The four backslashes in the source reach the regular expression as two, which match the one
    // printed backslash of the text \x1B.
    EXPECT_THAT(told[1], MatchesRegex(damagedLine("B\\\\x1BD\\.DFA", "compressedSize == pHeader->CompressedSize")));
    EXPECT_TRUE(reports.told("ODD.DFA"));

    // An entry that holds together is not told of.
    data = archiveData("GOOD.DFA", demo::encodeDfa(2, 1, { { 1, 2 } }));
    // A fresh object, so that the result for GOOD.DFA cannot depend on what was reported before.
    DamageReports another;
    testing::internal::CaptureStderr();
    ASSERT_TRUE(loadAnimation(data.archive, set, "GOOD.DFA", &another));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_FALSE(another.told("GOOD.DFA"));
}

TEST(Dfa, PatchBytesOutsideThePictureAreDropped)
{
    DataSet data;
    const Bytes base = demo::rleLiteral(kBase);
    // The picture has positions 0 to 5. In frame 1 a patch of three bytes starts at 5, so 0x50
    // lands and the other two are dropped. In frame 2 the patches at 6 and 65535 fall outside
    // entirely, yet the one at 0 behind them must still be applied.
    data = archiveData("EDGE.DFA", dfaFile(3, 3, 2, static_cast<uint32_t>(base.size()), base,
                                   { chunk({ { 5, { 0x50, 0x51, 0x52 } } }), chunk({ { 6, { 0x60 } }, { 65535, { 0x61 } }, { 0, { 0x62 } } }) }));
    AnimationSet set;
    ASSERT_TRUE(loadAnimation(data.archive, set, "EDGE.DFA"));
    EXPECT_EQ(visiblePixels(set.frames[1]), (Bytes { 1, 2, 3, 4, 5, 0x50 }));
    EXPECT_EQ(visiblePixels(set.frames[2]), (Bytes { 0x62, 2, 3, 4, 5, 6 }));
    EXPECT_EQ(set.frames[1].at(0, 2), 4); // the edge row is the last row, not the dropped bytes
}

TEST(Dfa, FrameRequestsThatDoNotFitWriteNothing)
{
    DataSet data;
    data = archiveData("ANIM.DFA", threeFrameDfa());
    const ByteView file = test::entryNamed(data, "ANIM.DFA");
    struct Case {
        const char* what;
        uint32_t width, height, rowLength;
        size_t room;
    };
    // Each case breaks one condition and keeps the others. The wrong sizes still fit the room of
    // 16 bytes, with 4 x 2 = 8 and 3 x 3 = 9, while the last case asks for the true size with 5
    // bytes where 6 are needed.
    for (const Case& c : { Case { "wrong width", 4, 2, 4, 16 }, Case { "wrong height", 3, 3, 3, 16 },
                           Case { "row length below the width", 3, 2, 2, 16 }, Case { "destination too small", 3, 2, 3, 5 } }) {
        Bytes out(16, 0xEE);
        // The buffer really has 16 bytes, whatever room is claimed, so a decoder that ignored the
        // limit would leave a visible mark in it instead of writing past its end.
        decodeDfaFrame(file, c.width, c.height, c.rowLength, 1, out.data(), c.room);
        EXPECT_EQ(out, Bytes(16, 0xEE)) << c.what;
    }
}

TEST(Dfa, DecodesIntoAnyRoomWithoutSharedScratch)
{
    DataSet data;
    // The decoder works in room of its own, so a destination as large as
    // the largest frame, loaded from a data folder, gets the rows alone.
    test::TempFolder folder;
    data = test::loadArchiveFrom(folder, { { "ANIM.DFA", threeFrameDfa() } });
    ASSERT_TRUE(data.archiveRead);
    Bytes room(kMaxFramePixels, 0xEE);
    decodeDfaFrame(test::entryNamed(data, "ANIM.DFA"), 3, 2, 4, 2, room.data(), room.size());
    // Patch position 4 is counted in picture pixels and not in output bytes: it is row 1, column
    // 1, which with rows 4 apart lands at byte 5.
    EXPECT_EQ(Bytes(room.begin(), room.begin() + 8), (Bytes { 1, 2, 3, 0xEE, 4, 0x20, 0x21, 0xEE }));
}

TEST(Dfa, DamagedFilesLoadWithoutReadingOutside)
{
    DataSet data;
    std::vector<Bytes> frames { test::pattern(7 * 5, 3, 4) };
    for (uint32_t f = 1; f < 4; ++f) {
        Bytes frame = frames[0];
        // The changed pixels are 5, 10 and 15 from the front and 33, 32 and 31 near the end of the
        // 35, so the cuts below meet patches in early and late rows.
        frame[f * 5] = 200;
        frame[34 - f] = 201;
        frames.push_back(frame);
    }
    const Bytes good = demo::encodeDfa(7, 5, frames);
    // Tries every prefix, from the empty file to the whole one, so that a cut falls inside each
    // header field, the base runs and each chunk.
    for (size_t length = 0; length <= good.size(); ++length) {
        data = archiveData("CUT.DFA", Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(length)));
        AnimationSet set;
        testing::internal::CaptureStderr();
        const bool loaded = loadAnimation(data.archive, set, "CUT.DFA").ok;
        (void)testing::internal::GetCapturedStderr();
        // The height's low byte is at offset 8, so nine bytes are the least that give a size. Its
        // high byte, if cut off, counts as 0, which is the true value here since the height is 5.
        EXPECT_EQ(loaded, length >= 9) << length; // the low bytes of frame count, width and height present
        if (!loaded)
            continue;
        ASSERT_EQ(set.frameCount, 4u);
        testing::internal::CaptureStderr();
        for (uint32_t f = 0; f < 4; ++f)
            ASSERT_EQ(visiblePixels(set.frames[f]), Bytes(decodeFrame(data, "CUT.DFA", f, 7))) << length;
        (void)testing::internal::GetCapturedStderr();
        if (length == good.size()) {
            for (uint32_t f = 0; f < 4; ++f)
                EXPECT_EQ(visiblePixels(set.frames[f]), frames[f]);
        }
    }
}

TEST(Dfa, HeadersOfExtremeSizes)
{
    DataSet data;
    AnimationSet set;
    // Frames the work buffer cannot hold are refused.
    data = archiveData("HUGE.DFA", dfaFile(1, 65535, 65535, 0, {}, {}));
    testing::internal::CaptureStderr();
    EXPECT_FALSE(loadAnimation(data.archive, set, "HUGE.DFA"));
    EXPECT_TRUE(set.empty());
    // Many tiny frames without chunks: each is the base picture.
    data = archiveData("MANY.DFA", dfaFile(65535, 1, 1, 2, demo::rleRepeat(7, 1), {}));
    // The base is one run giving a single pixel of 7, and 65535 is the highest count the field can
    // state. The last frame, 65534, must still be found to be the base although no chunk exists.
    EXPECT_TRUE(loadAnimation(data.archive, set, "MANY.DFA"));
    EXPECT_EQ(set.frameCount, 65535u);
    EXPECT_EQ(set.frames[65534].at(0, 0), 7);
    // Frames that together pass the memory limit are refused.
    data = archiveData("LARGE.DFA", dfaFile(65535, 320, 200, 0, {}, {}));
    EXPECT_FALSE(loadAnimation(data.archive, set, "LARGE.DFA"));
    (void)testing::internal::GetCapturedStderr();
    // Zero sizes.
    for (const Bytes& file : { dfaFile(0, 3, 2, 0, {}, {}), dfaFile(1, 0, 2, 0, {}, {}), dfaFile(1, 3, 0, 0, {}, {}) }) {
        data = archiveData("ZERO.DFA", file);
        EXPECT_FALSE(loadAnimation(data.archive, set, "ZERO.DFA"));
    }
}

// CIF ------------------------------------------------------------------------

Bytes cifFrame(uint32_t x, uint32_t y, uint32_t width, uint32_t height, uint16_t encoding, const Bytes& data)
{
    Bytes out;
    add16(out, x);
    add16(out, y);
    add16(out, width);
    add16(out, height);
    add16(out, encoding);
    add16(out, static_cast<uint32_t>(data.size()));
    demo::append(out, data);
    return out;
}

// Frame 0: 2 x 2 run-length coded at (10, 20); frame 1: 3 x 1 raw with
// encoding 0x0002 at (300, 5); frame 2: 1 x 2 raw with encoding 0.
Bytes threeFrameCif()
{
    // Frame 0 takes 12 + 4 bytes, frame 1 takes 12 + 3 and frame 2 takes 12 + 2, so the frames
    // start at 0, 16 and 31 and the file ends at 45. The cut lengths used further down rest on
    // these numbers.
    return demo::concat({ cifFrame(10, 20, 2, 2, 0x0802, demo::concat({ demo::rleRepeat(4, 3), demo::rleLiteral({ 9 }) })),
                          cifFrame(300, 5, 3, 1, 0x0002, { 7, 8, 9 }), cifFrame(0, 65535, 1, 2, 0x0000, { 0x81, 0x05 }) });
}

TEST(Cif, BothEncodingsAndEachFramesOwnSize)
{
    DataSet data;
    data = archiveData("AXE.CIF", threeFrameCif());
    AnimationSet set;
    EXPECT_TRUE(loadWeaponImages(data, set, "AXE.CIF", 3));
    ASSERT_EQ(set.frameCount, 3u);
    // The set takes its size from frame 0. The other frames may differ, so their own width and
    // height are what counts when reading them.
    EXPECT_EQ(set.width, 2u);
    EXPECT_EQ(set.height, 2u);

    const Bitmap& rle = set.frames[0];
    EXPECT_EQ(visiblePixels(rle), (Bytes { 4, 4, 4, 9 }));
    EXPECT_EQ(rle.offsetX, 10);
    EXPECT_EQ(rle.offsetY, 20);
    EXPECT_EQ(rle.stride, 3);

    const Bitmap& raw = set.frames[1];
    EXPECT_EQ(raw.width, 3u);
    EXPECT_EQ(raw.height, 1u);
    EXPECT_EQ(visiblePixels(raw), (Bytes { 7, 8, 9 }));
    EXPECT_EQ(raw.offsetX, 300);
    EXPECT_EQ(raw.offsetY, 5);

    // Encoding 0 is raw: these bytes are not decoded as a run.
    EXPECT_EQ(visiblePixels(set.frames[2]), (Bytes { 0x81, 0x05 }));
    // The offsets are read as unsigned 16-bit values, so 0xFFFF stays 65535 and does not turn into
    // -1.
    EXPECT_EQ(set.frames[2].offsetY, 65535);
}

TEST(Cif, DecodesWhatTheDemoEncoderWrites)
{
    DataSet data;
    std::vector<demo::CifFrame> frames;
    for (uint32_t i = 0; i < 5; ++i) {
        // The sizes run from 10 x 20 to 22 x 16 and the encodings alternate, so a wrong step from
        // one frame to the next would upset every later comparison.
        const uint32_t w = 10 + i * 3;
        const uint32_t h = 20 - i;
        Bytes pixels = test::pattern(w * h, i, 6);
        frames.push_back(demo::CifFrame { i * 10, 100 + i, w, h, pixels, i % 2 ? demo::kCifRaw : demo::kCifRle });
    }
    data = archiveData("SWORD.CIF", demo::encodeCif(frames));
    AnimationSet set;
    testing::internal::CaptureStderr();
    EXPECT_TRUE(loadWeaponImages(data, set, "SWORD.CIF", 5));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    for (uint32_t i = 0; i < 5; ++i) {
        EXPECT_EQ(visiblePixels(set.frames[i]), frames[i].pixels) << i;
        EXPECT_EQ(set.frames[i].offsetX, static_cast<int32_t>(i * 10));
        CifFrameInfo info;
        ASSERT_TRUE(readCifFrameInfo(test::entryNamed(data, "SWORD.CIF"), i, info));
        EXPECT_EQ(info.width, frames[i].width);
        EXPECT_EQ(info.height, frames[i].height);
        EXPECT_EQ(info.offsetY, static_cast<int32_t>(100 + i));
    }
    EXPECT_EQ(set.width, 10u);
    EXPECT_EQ(set.height, 20u);
}

TEST(Cif, FramesTheFileDoesNotHoldAreEmpty)
{
    DataSet data;
    data = archiveData("AXE.CIF", threeFrameCif());
    AnimationSet set;
    // The caller says how many frames it needs. The set gets that many entries whatever the file
    // holds; the lacking ones are empty and the outcome fails with the counts.
    EXPECT_EQ(loadWeaponImages(data, set, "AXE.CIF", 5).reason, "AXE.CIF: holds 3 of the 5 frames it should");
    ASSERT_EQ(set.frameCount, 5u);
    EXPECT_FALSE(set.frames[2].empty());
    EXPECT_TRUE(set.frames[3].empty());
    EXPECT_TRUE(set.frames[4].empty());
    CifFrameInfo info;
    EXPECT_FALSE(readCifFrameInfo(test::entryNamed(data, "AXE.CIF"), 3, info));

    // The set still holds five frames from the load before. A file that is not found must replace
    // them with four empty ones, not leave the old pictures in place.
    EXPECT_EQ(loadWeaponImages(data, set, "NOWHERE.CIF", 4).reason, "NOWHERE.CIF: not found");
    ASSERT_EQ(set.frameCount, 4u);
    for (uint32_t i = 0; i < 4; ++i)
        EXPECT_TRUE(set.frames[i].empty());
    EXPECT_EQ(set.width, 0u);
    EXPECT_FALSE(readCifFrameInfo(test::entryNamed(data, "NOWHERE.CIF"), 0, info));

    // Asking for no frames at all succeeds and leaves an empty set.
    EXPECT_TRUE(loadWeaponImages(data, set, "AXE.CIF", 0));
    EXPECT_TRUE(set.empty());
}

TEST(Cif, DamagedFramesStopAtTheEndOfTheFile)
{
    DataSet data;
    const Bytes good = threeFrameCif();
    struct Case {
        const char* what;
        size_t length;
        Bytes frame1; // pixels of frame 1, empty when the frame is missing
        bool frame2;
    };
    // Frame 1 starts at 16. A length of 27 leaves 11 of its 12 header bytes, so it is missing; 29
    // leaves one pixel, so it exists with zeros behind the 7. At 44 only the last pixel of frame 2
    // is lost.
    const Case cases[] = {
        { "frame 1's header cut short", 12 + 4 + 11, {}, false },
        { "frame 1's data cut after one byte", 12 + 4 + 12 + 1, { 7, 0, 0 }, false },
        { "frame 2's raw data cut", good.size() - 1, { 7, 8, 9 }, true },
    };
    for (const Case& c : cases) {
        data = archiveData("CUT.CIF", Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(c.length)));
        AnimationSet set;
        // The outcome depends on whether the frames are there, not on their being complete: with
        // the last byte cut off, the load still succeeds and the lost pixel is 0.
        EXPECT_EQ(loadWeaponImages(data, set, "CUT.CIF", 3).ok, c.frame2) << c.what;
        EXPECT_EQ(visiblePixels(set.frames[0]), (Bytes { 4, 4, 4, 9 })) << c.what;
        EXPECT_EQ(visiblePixels(set.frames[1]), c.frame1) << c.what;
        EXPECT_EQ(!set.frames[2].empty(), c.frame2) << c.what;
        if (c.frame2) {
            EXPECT_EQ(visiblePixels(set.frames[2]), (Bytes { 0x81, 0 })) << c.what;
        }
    }
    // Every cut length loads without a fault.
    for (size_t length = 0; length <= good.size(); ++length) {
        data = archiveData("CUT.CIF", Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(length)));
        AnimationSet set;
        const Outcome loaded = loadWeaponImages(data, set, "CUT.CIF", 4);
        EXPECT_FALSE(loaded) << length; // never a fourth frame
        // A position of 0 from rfind with start 0 means that the reason begins with this text; the
        // frame count behind it varies with the cut.
        EXPECT_EQ(loaded.reason.rfind("CUT.CIF: holds ", 0), 0u) << length;
    }
    // A frame too large for the work buffer stays empty while the next one
    // loads; runs that end with the file leave the rest 0. (Runs that stop
    // short of the frame's size read on into the next frame's bytes, as the
    // frame's data length is not a limit for them.)
    data = archiveData("ODD.CIF", demo::concat({ cifFrame(0, 0, 2048, 1024, 0, {}), cifFrame(0, 0, 1, 1, 0, { 5 }),
                                         cifFrame(0, 0, 2, 2, 0x0802, demo::rleRepeat(3, 1)) }));
    AnimationSet set;
    EXPECT_EQ(loadWeaponImages(data, set, "ODD.CIF", 3).reason,
              "ODD.CIF: damaged: frame 0 is 2048 x 1024 pixels, more than a picture may hold");
    EXPECT_TRUE(set.frames[0].empty());
    // The set's size comes from frame 0, so it is 0 here although the later frames loaded.
    EXPECT_EQ(set.width, 0u);
    EXPECT_EQ(visiblePixels(set.frames[1]), (Bytes { 5 }));
    EXPECT_EQ(visiblePixels(set.frames[2]), (Bytes { 3, 0, 0, 0 }));
}

TEST(Cif, SizeMismatchIsReturnedAndClipped)
{
    DataSet data;
    data = archiveData("AXE.CIF", threeFrameCif());
    // Expecting 3 x 3 where frame 1 is 3 x 1: the height check, one row
    // written, nothing printed.
    Bytes out(4 * 3, 0xEE);
    testing::internal::CaptureStderr();
    const HeaderCheck height = decodeCifFrame(test::entryNamed(data, "AXE.CIF"), 3, 3, 1, out.data(), out.size());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ASSERT_FALSE(height.held());
    EXPECT_STREQ(height.failedExpression, "height == pHeader->Height");
    EXPECT_EQ(out, (Bytes { 7, 8, 9, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE }));
    EXPECT_THAT(damagedEntryLine("AXE.CIF", height), MatchesRegex(damagedLine("AXE\\.CIF", "height == pHeader->Height")));

    // Expecting 1 x 2 where frame 0 is 2 x 2: the width check, one column.
    Bytes narrow(2 * 2, 0xEE);
    const HeaderCheck width = decodeCifFrame(test::entryNamed(data, "AXE.CIF"), 1, 2, 0, narrow.data(), narrow.size());
    ASSERT_FALSE(width.held());
    EXPECT_STREQ(width.failedExpression, "width == pHeader->Width");
    // Frame 0 is 4 4 over 4 9. Only its first column is asked for, and the second row starts at
    // byte 2, as the row length follows the requested width and not the file's.
    EXPECT_EQ(narrow, (Bytes { 4, 0xEE, 4, 0xEE }));
    // Both wrong: the width is the one returned.
    Bytes both(2 * 3, 0xEE);
    EXPECT_STREQ(decodeCifFrame(test::entryNamed(data, "AXE.CIF"), 1, 3, 0, both.data(), both.size()).failedExpression, "width == pHeader->Width");
    Bytes right(3 * 2, 0xEE);
    EXPECT_TRUE(decodeCifFrame(test::entryNamed(data, "AXE.CIF"), 2, 2, 0, right.data(), right.size()).held());

    // A destination too small for the rows is not written.
    Bytes small(3, 0xEE);
    decodeCifFrame(test::entryNamed(data, "AXE.CIF"), 2, 2, 0, small.data(), small.size());
    EXPECT_EQ(small, Bytes(3, 0xEE));
}

TEST(Cif, LooseFileTakesTheArchiveEntrysPlace)
{
    DataSet data;
    test::TempFolder folder;
    data = test::loadArchiveFrom(folder, { { "HAND.CIF", threeFrameCif() } });
    ASSERT_TRUE(data.archiveRead);
    // The loose file is found although its name is in lower case. It replaces the archive entry
    // completely: the second frame is reported missing and not taken from the three in the
    // archive.
    test::writeFile(folder.file("hand.cif"), cifFrame(1, 2, 1, 1, 0, { 0x42 }));
    AnimationSet set;
    EXPECT_EQ(loadWeaponImages(data, set, "HAND.CIF", 2).reason, "HAND.CIF: holds 1 of the 2 frames it should");
    EXPECT_EQ(visiblePixels(set.frames[0]), (Bytes { 0x42 }));
    EXPECT_EQ(set.frames[0].offsetY, 2);
    EXPECT_TRUE(set.frames[1].empty());
}

} // namespace
} // namespace qm
