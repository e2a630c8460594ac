/*
 * Checks the GIF writer from three sides: exact bytes and LZW codes for small pictures, the order
 * and size of blocks through parseGifLayout, and the picture itself as giflib decodes it. writeGif
 * makes the calls in the order the writer needs (open, palette, header, images, finish), and
 * expectDecodes compares the result with the same palette and pixels. Pictures are mostly seeded
 * noise, so sizes and code counts repeat from run to run. The last tests drive SubBlockSink and
 * LzwCodec without a file.
 */
#include "writers/gif_file.h"
#include "tests/writers/gif_read_back.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <random>

namespace qm {
namespace {

using test::DecodedGif;
using test::GifLayout;
using test::readFile;
using test::TempFolder;

// Red rises, green falls and blue climbs three times as fast, wrapping at 256, so swapped channels
// or shifted entries show up. Entry 100 is 100, 155, 44 (300 - 256).
std::vector<uint8_t> testPalette()
{
    std::vector<uint8_t> rgb(768);
    for (size_t i = 0; i < 256; ++i) {
        rgb[3 * i] = static_cast<uint8_t>(i);
        rgb[3 * i + 1] = static_cast<uint8_t>(255 - i);
        rgb[3 * i + 2] = static_cast<uint8_t>(i * 3);
    }
    return rgb;
}

// The standard fixes what mt19937 yields for a seed, so the same arguments give the same pixels
// anywhere. Values run from 0 to colours - 1; colours must not be 0, as it is a divisor.
std::vector<uint8_t> noise(size_t count, uint32_t seed, uint32_t colours = 256)
{
    std::mt19937 random(seed);
    std::vector<uint8_t> pixels(count);
    for (uint8_t& p : pixels)
        p = static_cast<uint8_t>(random() % colours);
    return pixels;
}

// Rows are tightly packed (stride = width). The pixels are borrowed, so the caller's buffer has to
// outlive the writeImage call. A paletteCount of 0 leaves the image without a colour table of its
// own.
GifImage makeImage(int32_t width, int32_t height, const uint8_t* pixels, const std::vector<uint8_t>& rgb, uint32_t paletteCount = 256)
{
    GifImage image;
    image.width = width;
    image.height = height;
    image.stride = width;
    image.pixelCount = width * height;
    image.pixels = pixels;
    std::copy(rgb.begin(), rgb.end(), image.palette);
    image.paletteCount = paletteCount;
    return image;
}

// Writes one or more frames as the program's callers do.
void writeGif(const std::string& path, int32_t width, int32_t height, const std::vector<const uint8_t*>& frames,
              bool controlBlock, uint16_t delay = 0)
{
    const auto rgb = testPalette();
    GifFile gif;
    ASSERT_EQ(gif.open(path.c_str()), 0);
    ASSERT_EQ(gif.setCodeSize(8), 0);
    ASSERT_EQ(gif.setGlobalPalette(256, rgb.data()), 0);
    if (delay != 0)
        gif.setDelay(delay);
    ASSERT_EQ(gif.writeHeader(width, height), 0);
    // This block serves the first image; with more than one frame the writer adds the later ones
    // by itself.
    if (controlBlock)
        gif.writeControlBlock();
    for (const uint8_t* frame : frames)
        ASSERT_EQ(gif.writeImage(makeImage(width, height, frame, rgb), 0, 0), 0);
    // finish() is what puts the file under its name; close() alone leaves nothing there.
    ASSERT_EQ(gif.finish(), 0);
    gif.close();
}

// A delay of -1 means that the frame has no control block before it.
void expectDecodes(const std::string& path, int32_t width, int32_t height, const std::vector<const uint8_t*>& frames, int delay)
{
    const DecodedGif gif = test::decodeWithGiflib(path);
    ASSERT_TRUE(gif.ok) << gif.error;
    EXPECT_EQ(gif.width, width);
    EXPECT_EQ(gif.height, height);
    EXPECT_EQ(gif.globalPalette, testPalette());
    ASSERT_EQ(gif.frames.size(), frames.size());
    for (size_t f = 0; f < frames.size(); ++f) {
        const auto& frame = gif.frames[f];
        EXPECT_EQ(frame.width, width);
        EXPECT_EQ(frame.height, height);
        EXPECT_EQ(frame.palette, testPalette());
        EXPECT_EQ(frame.delay, delay) << "frame " << f;
        ASSERT_TRUE(std::equal(frames[f], frames[f] + width * height, frame.pixels.begin())) << "frame " << f;
    }
}

TEST(GifFile, OnePixelFrameIsClearPixelClearEnd)
{
    TempFolder folder;
    const uint8_t pixel = 0;
    writeGif(folder.file("a.gif"), 1, 1, { &pixel }, false);
    const auto bytes = readFile(folder.file("a.gif"));
    // Signature and screen 13, global table 768, descriptor 10, local table 768, picture data 8
    // (code size, length, 5 bytes, terminator), trailer 1.
    ASSERT_EQ(bytes.size(), 13u + 768u + 10u + 768u + 8u + 1u);
    // 0xF7 is 1 111 0 111 in bits: global table present, 8 bits per colour, 2^(7 + 1) = 256
    // entries. The descriptor's 0x87 announces a local table of the same size.
    const std::vector<uint8_t> head = { 'G', 'I', 'F', '8', '7', 'a', 1, 0, 1, 0, 0xF7, 0, 0 };
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 13), head);
    const std::vector<uint8_t> descriptor = { 0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0x87 };
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 781, bytes.begin() + 791), descriptor);
    const std::vector<uint8_t> tail = { 0x08, 0x05, 0x00, 0x01, 0x00, 0x0C, 0x08, 0x00, 0x3B };
    EXPECT_EQ(std::vector<uint8_t>(bytes.end() - 9, bytes.end()), tail);
    // Four codes of 9 bits, lowest bit first, make 36 bits and so 5 bytes. The clear code 256
    // fills bits 0 to 8, which is why the first byte is 0 and the second 1.
    const auto codes = test::readLzwCodes({ 0x00, 0x01, 0x00, 0x0C, 0x08 }, 8);
    ASSERT_EQ(codes.size(), 4u);
    EXPECT_EQ(codes[0].code, 256u);
    EXPECT_EQ(codes[1].code, 0u);
    EXPECT_EQ(codes[2].code, 256u);
    EXPECT_EQ(codes[3].code, 257u);
    expectDecodes(folder.file("a.gif"), 1, 1, { &pixel }, -1);
}

TEST(GifFile, SingleColourScreenIs420BytesIn255And165)
{
    TempFolder folder;
    // With one colour each code stands for a string one pixel longer than the last: 357 codes
    // cover 357 * 358 / 2 = 63,903 of the 64,000 pixels, and one more takes the other 97.
    const std::vector<uint8_t> pixels(320 * 200, 7);
    writeGif(folder.file("c.gif"), 320, 200, { pixels.data() }, false);
    const GifLayout layout = test::parseGifLayout(readFile(folder.file("c.gif")));
    ASSERT_TRUE(layout.ok);
    ASSERT_EQ(layout.sequence(), "IMG END");
    EXPECT_EQ(layout.blocks[0].data.size(), 420u);
    EXPECT_EQ(layout.blocks[0].subBlocks, (std::vector<uint32_t> { 255, 165 }));
    expectDecodes(folder.file("c.gif"), 320, 200, { pixels.data() }, -1);
}

TEST(GifFile, EveryFull8192ByteChunkIs32SubBlocksOf255ThenOneOf32)
{
    TempFolder folder;
    const auto pixels = noise(200 * 200, 1);
    writeGif(folder.file("n.gif"), 200, 200, { pixels.data() }, false);
    const GifLayout layout = test::parseGifLayout(readFile(folder.file("n.gif")));
    ASSERT_TRUE(layout.ok);
    const auto& blocks = layout.blocks[0].subBlocks;
    const size_t total = layout.blocks[0].data.size();
    ASSERT_GT(total, 3u * 8192u);
    // 32 * 255 + 32 = 8192. If the total is an exact multiple, its last chunk is left to the
    // looser check below: 25,000 bytes give 3 full chunks, 24,576 give 2.
    const size_t fullChunks = total / 8192 - (total % 8192 == 0 ? 1 : 0);
    size_t i = 0;
    for (size_t chunk = 0; chunk < fullChunks; ++chunk) {
        for (int k = 0; k < 32; ++k, ++i)
            ASSERT_EQ(blocks.at(i), 255u) << "chunk " << chunk;
        ASSERT_EQ(blocks.at(i++), 32u) << "chunk " << chunk;
    }
    for (; i + 1 < blocks.size(); ++i)
        EXPECT_EQ(blocks[i], 255u);
    EXPECT_LE(blocks.back(), 255u);
    expectDecodes(folder.file("n.gif"), 200, 200, { pixels.data() }, -1);
}

TEST(GifFile, DictionaryIsClearedAt12BitsOnceCode4094IsAssigned)
{
    TempFolder folder;
    const auto pixels = noise(256 * 256, 2);
    writeGif(folder.file("d.gif"), 256, 256, { pixels.data() }, false);
    const GifLayout layout = test::parseGifLayout(readFile(folder.file("d.gif")));
    ASSERT_TRUE(layout.ok);
    std::vector<uint8_t> decoded;
    const auto codes = test::readLzwCodes(layout.blocks[0].data, 8, &decoded);
    EXPECT_EQ(decoded, pixels);

    // Codes 258..4094 are assigned by the 3,837 codes that follow a clear;
    // the clear comes right after them at 12 bits, the next code at 9.
    ASSERT_EQ(codes[0].code, 256u);
    int clears = 0;
    size_t sinceClear = 0;
    for (size_t i = 1; i < codes.size(); ++i) {
        if (codes[i].code == 256u) {
            // The closing clear may come before the dictionary is full, so its count need not
            // match; stopping here also keeps codes[i + 1] in range.
            if (i + 2 >= codes.size())
                break; // the closing "last string, clear, end"
            ++clears;
            EXPECT_EQ(sinceClear, 3837u) << "code " << i;
            EXPECT_EQ(codes[i].width, 12u);
            EXPECT_EQ(codes[i + 1].width, 9u);
            sinceClear = 0;
        } else {
            ++sinceClear;
        }
    }
    EXPECT_GE(clears, 3);
    // The closing codes: last string, clear, end at 9 bits.
    ASSERT_GE(codes.size(), 3u);
    EXPECT_EQ(codes[codes.size() - 2].code, 256u);
    EXPECT_EQ(codes.back().code, 257u);
    EXPECT_EQ(codes.back().width, 9u);
    expectDecodes(folder.file("d.gif"), 256, 256, { pixels.data() }, -1);
}

struct SignatureCase {
    int frames;
    bool controlBlock;
    const char* signature;
    const char* sequence;
};

class GifSignature : public testing::TestWithParam<SignatureCase> {};

TEST_P(GifSignature, FollowsFrameCountAndControlBlock)
{
    const SignatureCase& c = GetParam();
    TempFolder folder;
    const auto a = noise(16 * 8, 3, 8);
    const auto b = noise(16 * 8, 4, 8);
    std::vector<const uint8_t*> frames = { a.data(), b.data() };
    frames.resize(static_cast<size_t>(c.frames));
    writeGif(folder.file("s.gif"), 16, 8, frames, c.controlBlock, 25);
    const GifLayout layout = test::parseGifLayout(readFile(folder.file("s.gif")));
    ASSERT_TRUE(layout.ok);
    EXPECT_EQ(layout.signature, c.signature);
    EXPECT_EQ(layout.sequence(), c.sequence);
    for (const auto& block : layout.blocks) {
        if (block.kind == "GCE") {
            EXPECT_EQ(block.delay, 25);
        }
    }
    const DecodedGif gif = test::decodeWithGiflib(folder.file("s.gif"));
    ASSERT_TRUE(gif.ok) << gif.error;
    ASSERT_EQ(gif.frames.size(), frames.size());
}

// A lone frame keeps GIF87a even with a control block. With two frames the signature is GIF89a and
// a control block follows each image, the last one too. The signature stands at the front but
// depends on images written later, so writeHeader() cannot settle it by itself.
INSTANTIATE_TEST_SUITE_P(Rules, GifSignature,
                         testing::Values(SignatureCase { 1, true, "GIF87a", "GCE IMG END" },
                                         SignatureCase { 1, false, "GIF87a", "IMG END" },
                                         SignatureCase { 2, true, "GIF89a", "GCE IMG GCE IMG GCE END" },
                                         SignatureCase { 2, false, "GIF89a", "IMG GCE IMG GCE END" }));

TEST(GifFile, AnimationReadsBackWithDelaysAndFrames)
{
    TempFolder folder;
    std::vector<std::vector<uint8_t>> frames;
    for (uint32_t f = 0; f < 5; ++f)
        frames.push_back(noise(40 * 30, 10 + f, 32));
    std::vector<const uint8_t*> pointers;
    for (const auto& frame : frames)
        pointers.push_back(frame.data());
    writeGif(folder.file("anim.gif"), 40, 30, pointers, true, 25);
    expectDecodes(folder.file("anim.gif"), 40, 30, pointers, 25);
}

TEST(GifFile, ResultCodes)
{
    TempFolder folder;
    const auto rgb = testPalette();
    const uint8_t pixel = 1;
    GifFile gif;
    // Result codes: 0 is success, 2 a null pointer, 3 an empty or null path, 4 a path whose folder
    // does not exist, 5 no open file, 11 an image with nothing to draw and 12 a code size out of
    // range.
    EXPECT_EQ(gif.open(""), 3);
    EXPECT_EQ(gif.open(nullptr), 3);
    EXPECT_EQ(gif.open(folder.file("no/such/x.gif").c_str()), 4);
    EXPECT_EQ(gif.writeHeader(4, 4), 5);
    EXPECT_EQ(gif.finish(), 5);
    EXPECT_EQ(gif.setGlobalPalette(256, nullptr), 2);

    EXPECT_EQ(gif.setCodeSize(8), 0);
    // A refused size leaves the old one in force, while 1 is accepted and raised to 2, the
    // smallest GIF allows.
    EXPECT_EQ(gif.setCodeSize(9), 12);
    EXPECT_EQ(gif.minimumCodeSize(), 8);
    EXPECT_EQ(gif.setCodeSize(1), 0);
    EXPECT_EQ(gif.minimumCodeSize(), 2);
    EXPECT_EQ(gif.setCodeSize(8), 0);

    ASSERT_EQ(gif.open(folder.file("r.gif").c_str()), 0);
    gif.setGlobalPalette(256, rgb.data());
    ASSERT_EQ(gif.writeHeader(4, 4), 0);
    GifImage image = makeImage(4, 4, nullptr, rgb);
    EXPECT_EQ(gif.writeImage(image, 0, 0), 2);
    // One byte stands behind a 4 x 4 image, so the calls below must be refused before any pixel is
    // read.
    image.pixels = &pixel;
    EXPECT_EQ(gif.writeImage(image, 0, 4), 11);
    EXPECT_EQ(gif.writeImage(image, 4, 0), 11);
    image.width = 0x10000; // low 16 bits: 0
    EXPECT_EQ(gif.writeImage(image, 0, 0), 11);
    EXPECT_EQ(gif.frameCount(), 0u);
    EXPECT_EQ(gif.finish(), 0);
    EXPECT_FALSE(gif.isOpen());
    EXPECT_EQ(gif.close(), 0);
}

TEST(GifFile, FramesAreClippedToTheScreen)
{
    TempFolder folder;
    const auto rgb = testPalette();
    const auto pixels = noise(10 * 6, 5);
    GifFile gif;
    ASSERT_EQ(gif.open(folder.file("clip.gif").c_str()), 0);
    gif.setCodeSize(8);
    gif.setGlobalPalette(256, rgb.data());
    gif.writeHeader(7, 4);
    GifImage image = makeImage(10, 6, pixels.data(), rgb);
    // The start is given as row, then column. The screen's 7 x 4 limits the picture first and the
    // start is taken off that: 7 - 2 = 5 wide, 4 - 1 = 3 high.
    ASSERT_EQ(gif.writeImage(image, 1, 2), 0); // 5 x 3 from (2, 1), placed at the corner
    ASSERT_EQ(gif.writeImage(image, -3, -1), 0); // negative starts count as 0: 7 x 4
    gif.finish();
    const DecodedGif decoded = test::decodeWithGiflib(folder.file("clip.gif"));
    ASSERT_TRUE(decoded.ok) << decoded.error;
    ASSERT_EQ(decoded.frames.size(), 2u);
    const auto& first = decoded.frames[0];
    EXPECT_EQ(first.left, 0);
    EXPECT_EQ(first.top, 0);
    ASSERT_EQ(first.width, 5);
    ASSERT_EQ(first.height, 3);
    // Row and column skip what the start cut off: pixel (0, 0) is source index 12 and the last,
    // (4, 2), is index 36.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(first.pixels[static_cast<size_t>(y * 5 + x)], pixels[static_cast<size_t>((y + 1) * 10 + x + 2)]);
    EXPECT_EQ(decoded.frames[1].width, 7);
    EXPECT_EQ(decoded.frames[1].height, 4);
}

TEST(GifFile, PaletteCountsAndTableFlags)
{
    TempFolder folder;
    const auto rgb = testPalette();
    const uint8_t pixels[4] = { 0, 1, 2, 3 };
    struct Case {
        int32_t count;
        uint8_t screenFlags;
        uint32_t storedCount;
    };
    // Tables hold a power of two, at least 4 and at most 256, so 100 colours are stored as 128.
    // The low three bits of the flags give the size: 0xE6 ends in 110, and 2^(6 + 1) = 128. A
    // count of 0 or less means no table and no flags.
    for (const Case c : { Case { 2, 0x91, 4 }, Case { 4, 0x91, 4 }, Case { 16, 0xB3, 16 }, Case { 256, 0xF7, 256 },
                          Case { 300, 0xF7, 256 }, Case { 0, 0x00, 0 }, Case { -5, 0x00, 0 }, Case { 100, 0xE6, 128 } }) {
        SCOPED_TRACE(c.count);
        const std::string path = folder.file("p.gif");
        GifFile gif;
        ASSERT_EQ(gif.open(path.c_str()), 0);
        gif.setCodeSize(8);
        ASSERT_EQ(gif.setGlobalPalette(c.count, rgb.data()), 0);
        EXPECT_EQ(gif.globalColourCount(), c.storedCount);
        gif.writeHeader(2, 2);
        GifImage image = makeImage(2, 2, pixels, rgb, 0); // no local table
        ASSERT_EQ(gif.writeImage(image, 0, 0), 0);
        gif.finish();
        const auto bytes = readFile(path);
        const GifLayout layout = test::parseGifLayout(bytes);
        ASSERT_TRUE(layout.ok);
        EXPECT_EQ(layout.screenFlags, c.screenFlags);
        EXPECT_EQ(layout.blocks[0].flags, 0);
        EXPECT_EQ(layout.blocks[0].offset, 13u + 3u * c.storedCount);
        const DecodedGif decoded = test::decodeWithGiflib(path);
        ASSERT_TRUE(decoded.ok) << decoded.error;
        EXPECT_EQ(decoded.frames[0].pixels, std::vector<uint8_t>(pixels, pixels + 4));
        if (c.storedCount > 0) {
            // The test palette has 256 entries, so a count of 300 is cut before it becomes a
            // length. For 100 colours bytes 0 to 299 match and the padding, 300 to 383, is 0.
            const size_t given = static_cast<size_t>(std::min(c.count, 256)) * 3;
            EXPECT_TRUE(std::equal(rgb.begin(), rgb.begin() + static_cast<long>(given), decoded.globalPalette.begin()));
            for (size_t i = given; i < decoded.globalPalette.size(); ++i)
                EXPECT_EQ(decoded.globalPalette[i], 0);
        }
    }
}

TEST(GifFile, OutputAreaGrowsForPicturesBeyondOneMegabyte)
{
    TempFolder folder;
    const int32_t width = 1500, height = 1000; // noise: about 1.5 MB compressed
    const auto pixels = noise(static_cast<size_t>(width) * height, 6);
    writeGif(folder.file("big.gif"), width, height, { pixels.data() }, false);
    const uint64_t size = test::fileSize(folder.file("big.gif"));
    EXPECT_GT(size, 1048576u);
    const GifLayout layout = test::parseGifLayout(readFile(folder.file("big.gif")));
    ASSERT_TRUE(layout.ok);
    EXPECT_EQ(layout.sequence(), "IMG END");
    expectDecodes(folder.file("big.gif"), width, height, { pixels.data() }, -1);
}

TEST(GifFile, SameFramesGiveTheSameBytes)
{
    TempFolder folder;
    const auto pixels = noise(300 * 200, 7, 64);
    writeGif(folder.file("1.gif"), 300, 200, { pixels.data(), pixels.data() }, true, 25);
    writeGif(folder.file("2.gif"), 300, 200, { pixels.data(), pixels.data() }, true, 25);
    EXPECT_EQ(readFile(folder.file("1.gif")), readFile(folder.file("2.gif")));
}

TEST(SubBlockSink, PacksSubBlocksAndRefusesToOverflowAFixedArea)
{
    uint8_t area[300] {};
    SubBlockSink sink;
    sink.out = area;
    sink.room = sizeof area;
    ASSERT_EQ(sink.begin(), 0);
    // 260 bytes become blocks of 255 and 5, each led by its length: 262 in all, with the second
    // length at index 1 + 255 = 256.
    std::vector<uint8_t> data(260, 0xAB);
    ASSERT_EQ(sink.write(data.data(), 260), 0);
    EXPECT_EQ(sink.length, 262u);
    EXPECT_EQ(area[0], 255);
    EXPECT_EQ(area[256], 5);
    EXPECT_EQ(sink.write(data.data(), 40), 9); // 41 bytes do not fit the 38 left
    EXPECT_EQ(sink.length, 262u);
    EXPECT_EQ(sink.end(), 0);
    EXPECT_EQ(area[262], 0);
    // With no room left, not even the single 0 that ends the data fits.
    sink.room = sink.length;
    EXPECT_EQ(sink.end(), 9);
}

TEST(LzwCodec, ReportsMissingSinkAndEncodeWithoutStart)
{
    LzwCodec codec;
    // These codes are LzwCodec's own: 5 is a missing sink and 4 an encode that was not started,
    // unlike the same numbers from GifFile.
    EXPECT_EQ(codec.start(8), 5);
    EXPECT_EQ(codec.addPixel(1), 4);
    EXPECT_EQ(codec.finish(), 4);
}

TEST(LzwCodec, FullSinkFailsTheEncode)
{
    uint8_t area[100] {};
    SubBlockSink sink;
    sink.out = area;
    sink.room = sizeof area;
    LzwCodec codec;
    codec.sink = &sink;
    ASSERT_EQ(codec.start(8), 0);
    const auto pixels = noise(20000, 8);
    // The sink may fill during the row or not until finish(); the first error is kept, since
    // finish() runs only after a 0.
    int result = codec.addRow(pixels.data(), static_cast<uint32_t>(pixels.size()));
    if (result == 0)
        result = codec.finish();
    EXPECT_EQ(result, 9);
}

} // namespace
} // namespace qm
