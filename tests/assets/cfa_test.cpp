/*
 * Builds CFA files byte by byte, puts them in an in-memory archive and checks the decoded pixels.
 * Two routes are tested: decodeCfaFrame writes one chosen frame into a caller's buffer, while
 * loadAnimation decodes an entry's frames into bitmaps with edges. Some tests run both and expect
 * the same pixels. Most expected values are worked out by hand from the packed bits; the demo
 * encoder supplies the larger round trips.
 */
#include "assets/animation.h"
#include "assets/cfa.h"
#include "tests/assets/archive_fixture.h"
#include "tools/demodata/cfa_writer.h"
#include "tools/demodata/rle.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

using test::Bytes;
using test::archiveData;
using test::visiblePixels;

// Stores the low byte first and drops anything above 16 bits; both bytes must already exist.
void put16(Bytes& bytes, size_t at, uint32_t value)
{
    bytes[at] = static_cast<uint8_t>(value);
    bytes[at + 1] = static_cast<uint8_t>(value >> 8);
}

// A CFA written field by field, independently of the demo writer.
Bytes cfaFile(uint32_t width, uint32_t height, uint32_t rowLength, uint8_t bitsPerPixel, uint8_t frames, const Bytes& table,
              const Bytes& stream)
{
    Bytes file(76, 0);
    put16(file, 0, width);
    put16(file, 2, height);
    put16(file, 4, rowLength);
    file[6] = 0xAB; // bytes 6..9 are not read
    file[9] = 0xCD;
    file[10] = bitsPerPixel;
    file[11] = frames;
    // The stream starts right behind the table: 8 entries put it at 84, 256 entries at 332, which
    // needs both bytes of the field.
    put16(file, 12, static_cast<uint32_t>(76 + table.size()));
    demo::append(file, table);
    demo::append(file, stream);
    return file;
}

// Entry v holds first + v, so a decoded pixel tells which index was read: 0x47 from a table that
// starts at 0x40 is index 7.
Bytes tableFrom(uint8_t first, size_t count)
{
    Bytes table(count);
    for (size_t v = 0; v < count; ++v)
        table[v] = static_cast<uint8_t>(first + v);
    return table;
}

Bytes literal(const Bytes& bytes) { return demo::rleLiteral(bytes); }

// Takes the size from the header so that the request matches the file, and fills the buffer with
// 0xEE first so that a pixel the decoder leaves untouched shows up.
Bytes frameOf(const DataSet& data, const char* name, uint32_t frame)
{
    const ByteView file = test::entryNamed(data, name);
    const AnimationSize size = readCfaHeader(file);
    Bytes pixels(static_cast<size_t>(size.width) * size.height, 0xEE);
    decodeCfaFrame(file, size.width, size.height, frame, pixels.data(), pixels.size());
    return pixels;
}

TEST(Cfa, ThreeBitRowUnpacksMostSignificantBitFirst)
{
    DataSet data;
    // 0xFA 0xC6 0x88 is 111 110 101 100 011 010 001 000 in bits, the indices 7 down to 0.
    data = archiveData("ROW.CFA", cfaFile(8, 1, 3, 3, 1, tableFrom(0x40, 8), literal({ 0xFA, 0xC6, 0x88 })));
    EXPECT_EQ(frameOf(data, "ROW.CFA", 0), (Bytes { 0x47, 0x46, 0x45, 0x44, 0x43, 0x42, 0x41, 0x40 }));
}

TEST(Cfa, EightBitsIgnoreTheTable)
{
    DataSet data;
    Bytes table(256, 0x99);
    data = archiveData("EIGHT.CFA", cfaFile(3, 1, 3, 8, 1, table, literal({ 0x10, 0x00, 0xFF })));
    EXPECT_EQ(frameOf(data, "EIGHT.CFA", 0), (Bytes { 0x10, 0x00, 0xFF }));
}

TEST(Cfa, PixelsBeyondTheWidthAreDropped)
{
    DataSet data;
    // Width 7 at 1 bit: the byte yields 8 pixels, the last is dropped.
    data = archiveData("SEVEN.CFA", cfaFile(7, 1, 1, 1, 1, { 0x20, 0x30 }, literal({ 0xA5 })));
    AnimationSet set;
    ASSERT_TRUE(loadAnimation(data.archive, set, "SEVEN.CFA"));
    ASSERT_EQ(set.frameCount, 1u);
    EXPECT_EQ(set.width, 7u);
    EXPECT_EQ(visiblePixels(set.frames[0]), (Bytes { 0x30, 0x20, 0x30, 0x20, 0x20, 0x30, 0x20 }));
    // Pixel 6 is 0x20 while the dropped eighth pixel would be 0x30, so this tells a copy of the
    // last visible pixel from a leftover one.
    EXPECT_EQ(set.frames[0].at(7, 0), 0x20); // clamped edge column
    EXPECT_EQ(set.frames[0].at(3, 1), 0x20); // clamped edge row
}

TEST(Cfa, GroupBytesBeyondThePackedRowReadZero)
{
    DataSet data;
    // 3 bits, row length 2: one group of 3 bytes, whose third byte lies
    // beyond the row and reads 0, not the next row's first byte.
    const Bytes table = tableFrom(0x60, 8);
    data = archiveData("GROUP.CFA", cfaFile(8, 2, 2, 3, 1, table, literal({ 0xFF, 0xFF, 0x12, 0x34 })));
    // Row 0 unpacks FF FF 00 to the indices 7 7 7 7 7 4 0 0; with the next row's 0x12 as third
    // byte the last two would be 2 and 2.
    EXPECT_EQ(frameOf(data, "GROUP.CFA", 0), (Bytes { 0x67, 0x67, 0x67, 0x67, 0x67, 0x64, 0x60, 0x60, // row 0
                                                0x60, 0x64, 0x64, 0x63, 0x62, 0x60, 0x60, 0x60 })); // row 1
}

TEST(Cfa, PixelsARowDoesNotYieldStayZero)
{
    DataSet data;
    // Width 10 at 1 bit with a 1-byte row: pixels 8 and 9 are never produced,
    // so they stay 0 rather than taking table entry 0.
    data = archiveData("SHORT.CFA", cfaFile(10, 1, 1, 1, 1, { 0x33, 0x44 }, literal({ 0x80 })));
    // 0x80 is a 1 and seven 0 bits: entry 1 once, then entry 0 seven times.
    EXPECT_EQ(frameOf(data, "SHORT.CFA", 0), (Bytes { 0x44, 0x33, 0x33, 0x33, 0x33, 0x33, 0x33, 0x33, 0, 0 }));
}

TEST(Cfa, FramesFollowEachOtherInOneStream)
{
    DataSet data;
    // Two frames of 2 x 2 at 8 bits; one repeat run crosses the frame border.
    data = archiveData("TWO.CFA", cfaFile(2, 2, 2, 8, 2, {}, demo::concat({ literal({ 1, 2, 3 }), demo::rleRepeat(9, 3), literal({ 7, 8 }) })));
    EXPECT_EQ(frameOf(data, "TWO.CFA", 0), (Bytes { 1, 2, 3, 9 }));
    // The stream unpacks to 1 2 3 9 9 9 7 8, so frame 1 starts inside the repeat run, and asking
    // for it alone must still pass over four bytes.
    EXPECT_EQ(frameOf(data, "TWO.CFA", 1), (Bytes { 9, 9, 7, 8 }));
}

TEST(Cfa, EveryBitDepthDecodesTheDemoEncoderExactly)
{
    DataSet data;
    for (int bits = 1; bits <= 8; ++bits) {
        demo::CfaImage image { 13, 5, {} };
        const uint32_t colours = bits == 8 ? 256 : (1u << bits);
        for (uint32_t f = 0; f < 4; ++f) {
            Bytes frame = test::pattern(13 * 5, f + 10 * static_cast<uint32_t>(bits), colours);
            // At 3 bits the step is 255 / 8 = 31, giving 0, 31 and so on up to 217, so different
            // indices stay different. At 8 bits the step would be 255 / 256 = 0 and blank the
            // frame.
            for (uint8_t& p : frame)
                p = static_cast<uint8_t>(bits == 8 ? p : p * (255 / colours)); // spread indices over the palette
            image.frames.push_back(frame);
        }
        data = archiveData("DEPTH.CFA", demo::encodeCfa(image, bits));
        AnimationSet set;
        ASSERT_TRUE(loadAnimation(data.archive, set, "DEPTH.CFA")) << bits << " bits";
        ASSERT_EQ(set.frameCount, 4u);
        EXPECT_EQ(set.width, 13u);
        EXPECT_EQ(set.height, 5u);
        for (uint32_t f = 0; f < 4; ++f) {
            EXPECT_EQ(visiblePixels(set.frames[f]), image.frames[f]) << bits << " bits, frame " << f;
            EXPECT_EQ(frameOf(data, "DEPTH.CFA", f), image.frames[f]) << bits << " bits, frame " << f;
        }
    }
}

TEST(Cfa, UnknownBitDepthsGiveBlankFrames)
{
    DataSet data;
    for (uint8_t bits : { 0, 9, 255 }) {
        // Twelve nonzero bytes cover both 3 x 2 frames, so the blank result comes from the bit
        // depth and not from a short stream.
        data = archiveData("ODD.CFA", cfaFile(3, 2, 3, bits, 2, tableFrom(1, 8), demo::rleRepeat(0x55, 12)));
        AnimationSet set;
        EXPECT_EQ(loadAnimation(data.archive, set, "ODD.CFA").reason,
                  "ODD.CFA: damaged: " + std::to_string(bits) + " bits per pixel, so its frames are blank");
        ASSERT_EQ(set.frameCount, 2u);
        EXPECT_EQ(visiblePixels(set.frames[1]), Bytes(6, 0));
        EXPECT_EQ(frameOf(data, "ODD.CFA", 1), Bytes(6, 0));
    }
}

TEST(Cfa, FrameRequestsThatDoNotMatchWriteNothing)
{
    DataSet data;
    data = archiveData("TWO.CFA", cfaFile(2, 2, 2, 8, 2, {}, demo::rleRepeat(9, 8)));
    const ByteView file = test::entryNamed(data, "TWO.CFA");
    struct Case {
        const char* what;
        uint32_t width, height, frame;
        size_t room;
    };
    // Each case breaks one condition; frame 2 is one past the last, as frames count from 0. The
    // buffer has 16 bytes even where the stated room is 3, so a stray write lands inside it and is
    // seen.
    for (const Case& c : { Case { "frame beyond the count", 2, 2, 2, 4 }, Case { "wrong width", 3, 2, 0, 16 },
                           Case { "wrong height", 2, 1, 0, 16 }, Case { "destination too small", 2, 2, 0, 3 } }) {
        Bytes out(16, 0xEE);
        decodeCfaFrame(file, c.width, c.height, c.frame, out.data(), c.room);
        EXPECT_EQ(out, Bytes(16, 0xEE)) << c.what;
    }
    Bytes out(4, 0xEE);
    decodeCfaFrame(ByteView {}, 2, 2, 0, out.data(), out.size()); // no such entry
    decodeCfaFrame(test::entryNamed(data, "NONE.CFA"), 2, 2, 0, out.data(), out.size());
    EXPECT_EQ(out, Bytes(4, 0xEE));
}

TEST(LoadAnimation, DispatchesOnTheExactExtension)
{
    DataSet data;
    const Bytes cfa = cfaFile(2, 1, 2, 8, 1, {}, literal({ 4, 5 }));
    data = archiveData({ { "LOWER.cfa", cfa }, { "UPPER.CFA", cfa }, { "NOEXT", cfa }, { "IMAGE.IMG", cfa } });
    AnimationSet set;
    EXPECT_TRUE(loadAnimation(data.archive, set, "UPPER.CFA"));
    EXPECT_EQ(set.frameCount, 1u);
    // The set still holds the frame from UPPER.CFA, so the first refusal must also clear it.
    // "upper.cfa" matches an entry when case is ignored, but is refused for its own extension.
    for (const char* name : { "LOWER.cfa", "upper.cfa", "NOEXT", "IMAGE.IMG" }) {
        EXPECT_EQ(loadAnimation(data.archive, set, name).reason, std::string(name) + ": not an animation: only .CFA and .DFA entries are") << name;
        EXPECT_TRUE(set.empty()) << name;
        EXPECT_EQ(set.width, 0u) << name;
    }
    EXPECT_TRUE(loadAnimation(data.archive, set, "upper.CFA")); // found ignoring case, extension exact
    EXPECT_EQ(set.frameCount, 1u);
    EXPECT_EQ(loadAnimation(data.archive, set, "MISSING.CFA").reason, "MISSING.CFA: no such entry");
    EXPECT_TRUE(set.empty());
    EXPECT_EQ(loadAnimation(data.archive, set, nullptr).reason, "(no name): no such entry");
}

TEST(LoadAnimation, RefusesEmptyAndOversizedHeaders)
{
    DataSet data;
    struct Case {
        const char* what;
        uint32_t width, height;
        uint8_t frames;
    };
    // The work buffer takes 1024 x 1024 = 1048576 pixels. The memory limit counts edges: a 1023 x
    // 1023 frame needs 1024 x 1024, so 16 fit and 17 do not. At 65535 x 65535 the size with edges
    // is 2^32, which wraps to 0 in 32 bits.
    const Case cases[] = {
        { "zero width", 0, 4, 1 },
        { "zero height", 4, 0, 1 },
        { "zero frames", 4, 4, 0 },
        { "a frame larger than the work buffer", 1024, 1025, 1 },
        { "the largest 16-bit frame", 65535, 65535, 1 },
        { "too many large frames together", 1000, 1000, 255 },
        { "one frame more than the memory limit allows", 1023, 1023, 17 },
    };
    for (const Case& c : cases) {
        data = archiveData("BAD.CFA", cfaFile(c.width, c.height, 1, 1, c.frames, { 0, 1 }, demo::rleRepeat(0xFF, 128)));
        AnimationSet set;
        // Starts with old frames, so that a refusal is seen to empty the set.
        set.allocateFrames(2);
        EXPECT_FALSE(loadAnimation(data.archive, set, "BAD.CFA")) << c.what;
        EXPECT_TRUE(set.empty()) << c.what;
    }
    // Frames up to the memory limit load: 16 frames of 1024 x 1024 with edges.
    data = archiveData("LIMIT.CFA", cfaFile(1023, 1023, 1, 1, 16, { 0, 1 }, {}));
    AnimationSet limit;
    EXPECT_TRUE(loadAnimation(data.archive, limit, "LIMIT.CFA"));
    EXPECT_EQ(limit.frameCount, 16u);

    // The largest frame that fits the work buffer loads.
    data = archiveData("BIG.CFA", cfaFile(1024, 1024, 128, 1, 1, { 0, 7 }, demo::rleRepeat(0xFF, 128)));
    AnimationSet big;
    ASSERT_TRUE(loadAnimation(data.archive, big, "BIG.CFA"));
    // 1024 pixels at 1 bit take 128 bytes, so the stream covers just row 0, where index 1 gives 7.
    EXPECT_EQ(big.frames[0].at(1023, 0), 7);
    EXPECT_EQ(big.frames[0].at(1023, 1), 0); // the stream ended after 128 bytes
}

TEST(LoadAnimation, DamagedFilesLoadWithoutReadingOutside)
{
    DataSet data;
    demo::CfaImage image { 9, 4, {} };
    for (uint32_t f = 0; f < 3; ++f)
        image.frames.push_back(test::pattern(36, f, 32));
    const Bytes good = demo::encodeCfa(image, 5);
    for (size_t length = 0; length <= good.size(); ++length) {
        const Bytes cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(length));
        data = archiveData("CUT.CFA", cut);
        AnimationSet set;
        const bool loaded = loadAnimation(data.archive, set, "CUT.CFA").ok;
        // The header's fields end at byte 14; a shorter entry reads zeros.
        EXPECT_EQ(loaded, length >= 12) << length;
        if (!loaded)
            continue;
        ASSERT_EQ(set.frameCount, 3u);
        // A cut file has no known right pixels, so the two decode routes are compared with each
        // other; only the full file is held against the source image.
        for (uint32_t f = 0; f < 3; ++f)
            ASSERT_EQ(visiblePixels(set.frames[f]), frameOf(data, "CUT.CFA", f)) << length;
        if (length == good.size()) {
            EXPECT_EQ(visiblePixels(set.frames[2]), image.frames[2]);
        }
    }
}

TEST(LoadAnimation, StreamThatEndsEarlyLeavesTheRestZero)
{
    DataSet data;
    // 8 bits, two frames of 2 x 2, but the stream holds only five bytes.
    data = archiveData("EARLY.CFA", cfaFile(2, 2, 2, 8, 2, {}, literal({ 1, 2, 3, 4, 5 })));
    AnimationSet set;
    ASSERT_TRUE(loadAnimation(data.archive, set, "EARLY.CFA"));
    EXPECT_EQ(visiblePixels(set.frames[0]), (Bytes { 1, 2, 3, 4 }));
    EXPECT_EQ(visiblePixels(set.frames[1]), (Bytes { 5, 0, 0, 0 }));

    // A header length beyond the entry: no stream at all, so every value is
    // 0, which table entry 0 (still at offset 76) maps to 9.
    Bytes beyond = cfaFile(2, 1, 1, 1, 1, { 9, 9 }, literal({ 0xFF }));
    put16(beyond, 12, 60000);
    data = archiveData("BEYOND.CFA", beyond);
    ASSERT_TRUE(loadAnimation(data.archive, set, "BEYOND.CFA"));
    EXPECT_EQ(visiblePixels(set.frames[0]), (Bytes { 9, 9 }));

    // A huge packed row length with a tiny width unpacks only what it needs.
    data = archiveData("WIDE.CFA", cfaFile(2, 3, 65535, 8, 255, {}, literal({ 1, 2 })));
    // Unpacked in full, 255 frames of 3 rows would take 65535 * 765 = 50134275 bytes. Row 1 starts
    // at stream byte 65535, far past the two bytes present, so it is zero.
    ASSERT_TRUE(loadAnimation(data.archive, set, "WIDE.CFA"));
    EXPECT_EQ(set.frameCount, 255u);
    EXPECT_EQ(visiblePixels(set.frames[0]), (Bytes { 1, 2, 0, 0, 0, 0 }));
    EXPECT_EQ(visiblePixels(set.frames[254]), Bytes(6, 0));
}

// The view's number picks the file and the slot: ORC5.CFA goes to sets[4]. File n has n one-pixel
// frames of value n, so both the count and the pixel show which file landed where.
TEST(LoadCreatureAnimations, LoadsTheSixViewsByNumber)
{
    DataSet data;
    std::vector<std::pair<std::string, Bytes>> entries;
    for (int i = 1; i <= 6; ++i) {
        if (i == 4)
            continue; // a missing view
        entries.push_back({ "ORC" + std::to_string(i) + ".CFA", cfaFile(1, 1, 1, 8, static_cast<uint8_t>(i), {}, demo::rleRepeat(static_cast<uint8_t>(i), 6)) });
    }
    data = archiveData(entries);
    AnimationSet sets[6];
    // Old frames in the slot of the missing view must be cleared, and views 5 and 6 must still
    // load after that failure.
    sets[3].allocateFrames(3);
    EXPECT_EQ(loadCreatureAnimations(data.archive, sets, "ORC").reason, "ORC4.CFA: no such entry");
    for (int i = 1; i <= 6; ++i) {
        if (i == 4) {
            EXPECT_TRUE(sets[3].empty());
            continue;
        }
        ASSERT_EQ(sets[i - 1].frameCount, static_cast<uint32_t>(i));
        EXPECT_EQ(sets[i - 1].frames[0].at(0, 0), i);
    }
}

} // namespace
} // namespace qm
