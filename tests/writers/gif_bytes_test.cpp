// The GIF writer's bytes beside a plain reference encoder kept here: the same
// table policy (the width grows when the code just assigned reaches 2^width,
// a clear at the current width once code 4094 is assigned, a frame closed by
// its last string, a clear and the end code at the starting width), codes
// packed least significant bit first, cut into chunks of 8,192 bytes and
// each chunk into sub-blocks of 255. Every picture is also read back by
// giflib. A faster encoder must keep every byte.

#include "writers/gif_file.h"
#include "tests/writers/gif_read_back.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <random>
#include <utility>

namespace qm {
namespace {

using test::readFile;
using test::TempFolder;

constexpr uint32_t kChunk = 8192;
constexpr uint16_t kDelay = 25;

class BitWriter {
public:
    void put(uint32_t code, uint32_t width)
    {
        for (uint32_t i = 0; i < width; ++i) {
            if (bits % 8 == 0)
                bytes.push_back(0);
            bytes.back() |= static_cast<uint8_t>(((code >> i) & 1) << (bits % 8));
            ++bits;
        }
    }
    std::vector<uint8_t> bytes;

private:
    uint64_t bits = 0;
};

// The compressed bytes of `pixels`, before they are cut into sub-blocks.
std::vector<uint8_t> referenceLzw(const std::vector<uint8_t>& pixels, uint32_t minCodeSize)
{
    const uint32_t clear = 1u << minCodeSize;
    const uint32_t end = clear + 1;
    std::map<std::pair<uint32_t, uint32_t>, uint32_t> strings; // (prefix code, pixel) -> code
    uint32_t width = minCodeSize + 1;
    uint32_t last = end; // the code most recently assigned
    BitWriter out;
    out.put(clear, width);
    std::optional<uint32_t> prefix;
    for (const uint8_t raw : pixels) {
        const uint32_t pixel = raw & (clear - 1);
        if (!prefix) {
            prefix = pixel;
            continue;
        }
        if (const auto found = strings.find({ *prefix, pixel }); found != strings.end()) {
            prefix = found->second;
            continue;
        }
        out.put(*prefix, width);
        strings[{ *prefix, pixel }] = ++last;
        prefix = pixel;
        if (last == 4094) {
            out.put(clear, width);
            strings.clear();
            last = end;
            width = minCodeSize + 1;
        } else if (last == 1u << width) {
            ++width;
        }
    }
    if (prefix)
        out.put(*prefix, width);
    out.put(clear, width);
    out.put(end, minCodeSize + 1);
    return out.bytes;
}

void appendSubBlocks(std::vector<uint8_t>& file, const std::vector<uint8_t>& data)
{
    for (size_t chunk = 0; chunk < data.size(); chunk += kChunk) {
        const size_t chunkEnd = std::min(data.size(), chunk + kChunk);
        for (size_t at = chunk; at < chunkEnd; at += 255) {
            const size_t n = std::min<size_t>(255, chunkEnd - at);
            file.push_back(static_cast<uint8_t>(n));
            file.insert(file.end(), data.begin() + static_cast<long>(at), data.begin() + static_cast<long>(at + n));
        }
    }
    file.push_back(0);
}

struct Picture {
    int32_t width = 0;
    int32_t height = 0;
    int32_t stride = 0;
    std::vector<uint8_t> pixels; // stride * height; the bytes past width in a row are never encoded

    // The rows as the file holds them, each pixel kept below 2^codeSize.
    std::vector<uint8_t> shown(uint32_t codeSize) const
    {
        std::vector<uint8_t> rows;
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x)
                rows.push_back(static_cast<uint8_t>(pixels[static_cast<size_t>(y * stride + x)] & ((1u << codeSize) - 1)));
        return rows;
    }
};

// Fills a width x height picture row by row from value(x, y); the padding of
// a longer stride holds 0xA5, which must never reach the file.
template <typename Value>
Picture picture(int32_t width, int32_t height, Value value, int32_t stride = 0)
{
    Picture p { width, height, std::max(stride, width), {} };
    p.pixels.assign(static_cast<size_t>(p.stride) * static_cast<size_t>(height), 0xA5);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            p.pixels[static_cast<size_t>(y * p.stride + x)] = static_cast<uint8_t>(value(x, y));
    return p;
}

Picture noise(int32_t width, int32_t height, uint32_t seed, uint32_t colours = 256, int32_t stride = 0)
{
    std::mt19937 random(seed);
    return picture(width, height, [&](int32_t, int32_t) { return random() % colours; }, stride);
}

Picture flat(int32_t width, int32_t height, uint8_t colour)
{
    return picture(width, height, [&](int32_t, int32_t) { return colour; });
}

// 16 x 16 tiles of 64 x 64 cells, each tile a few shades with some grain, as
// a texture sheet or a rendered wall shows them: long repeated strings.
Picture tiles(int32_t width, int32_t height)
{
    std::mt19937 random(9);
    std::vector<uint8_t> tile(64 * 64);
    for (size_t i = 0; i < tile.size(); ++i)
        tile[i] = static_cast<uint8_t>(((i % 64) / 8 + (i / 64) / 8) % 4 + (random() % 16 == 0 ? 5 : 0));
    return picture(width, height, [&](int32_t x, int32_t y) { return 32 + (x / 64 + y / 64) % 5 * 16 + tile[static_cast<size_t>((y % 64) * 64 + x % 64)]; });
}

std::vector<uint8_t> testPalette()
{
    std::vector<uint8_t> rgb(768);
    for (size_t i = 0; i < rgb.size(); ++i)
        rgb[i] = static_cast<uint8_t>(i * 5 + 1);
    return rgb;
}

struct Case {
    const char* name;
    uint32_t codeSize;
    std::vector<Picture> frames;
};

void put16(std::vector<uint8_t>& file, uint32_t value)
{
    file.push_back(static_cast<uint8_t>(value));
    file.push_back(static_cast<uint8_t>(value >> 8));
}

void putControlBlock(std::vector<uint8_t>& file)
{
    file.insert(file.end(), { 0x21, 0xF9, 0x04, 0x00, static_cast<uint8_t>(kDelay), static_cast<uint8_t>(kDelay >> 8), 0x00, 0x00 });
}

int32_t screenWidth(const Case& c)
{
    int32_t w = 0;
    for (const Picture& p : c.frames)
        w = std::max(w, p.width);
    return w;
}

int32_t screenHeight(const Case& c)
{
    int32_t h = 0;
    for (const Picture& p : c.frames)
        h = std::max(h, p.height);
    return h;
}

// The whole file as written below: a 256-colour global table, then each
// frame with the same table as its local one; animations have a control
// block before every frame and one before the trailer.
std::vector<uint8_t> referenceFile(const Case& c)
{
    const auto rgb = testPalette();
    const bool animated = c.frames.size() > 1;
    std::vector<uint8_t> file { 'G', 'I', 'F', '8', animated ? uint8_t('9') : uint8_t('7'), 'a' };
    put16(file, static_cast<uint32_t>(screenWidth(c)));
    put16(file, static_cast<uint32_t>(screenHeight(c)));
    file.insert(file.end(), { 0xF7, 0, 0 });
    file.insert(file.end(), rgb.begin(), rgb.end());
    for (const Picture& frame : c.frames) {
        if (animated)
            putControlBlock(file);
        file.insert(file.end(), { 0x2C, 0, 0, 0, 0 });
        put16(file, static_cast<uint32_t>(frame.width));
        put16(file, static_cast<uint32_t>(frame.height));
        file.push_back(0x87);
        file.insert(file.end(), rgb.begin(), rgb.end());
        file.push_back(static_cast<uint8_t>(c.codeSize));
        appendSubBlocks(file, referenceLzw(frame.shown(c.codeSize), c.codeSize));
    }
    if (animated)
        putControlBlock(file);
    file.push_back(0x3B);
    return file;
}

void writeWithGifFile(GifFile& gif, const std::string& path, const Case& c)
{
    const auto rgb = testPalette();
    const bool animated = c.frames.size() > 1;
    ASSERT_EQ(gif.open(path.c_str()), kGifOk);
    ASSERT_EQ(gif.setCodeSize(static_cast<int32_t>(c.codeSize)), kGifOk);
    ASSERT_EQ(gif.setGlobalPalette(256, rgb.data()), kGifOk);
    gif.setDelay(kDelay);
    ASSERT_EQ(gif.writeHeader(screenWidth(c), screenHeight(c)), kGifOk);
    if (animated)
        gif.writeControlBlock();
    for (const Picture& frame : c.frames) {
        GifImage image;
        image.width = frame.width;
        image.height = frame.height;
        image.stride = frame.stride;
        image.pixelCount = frame.width * frame.height;
        image.pixels = frame.pixels.data();
        std::copy(rgb.begin(), rgb.end(), image.palette);
        image.paletteCount = 256;
        ASSERT_EQ(gif.writeImage(image, 0, 0), kGifOk);
    }
    ASSERT_EQ(gif.finish(), kGifOk);
}

// Noise in one row whose compressed data is exactly two chunks: the encoder
// hands over its second full buffer and finish() has nothing left to add.
constexpr int32_t kTwoChunkWidth = 12002;

std::vector<Case> cases()
{
    std::vector<Case> c;
    c.push_back({ "OnePixel", 8, { flat(1, 1, 200) } });
    c.push_back({ "Flat320x200", 8, { flat(320, 200, 7) } });
    c.push_back({ "FlatMegapixel", 8, { flat(1200, 1000, 0) } });
    c.push_back({ "HorizontalGradient", 8, { picture(256, 64, [](int32_t x, int32_t) { return x; }) } });
    c.push_back({ "VerticalGradient", 8, { picture(64, 256, [](int32_t, int32_t y) { return y; }) } });
    c.push_back({ "DiagonalGradient333x217", 8, { picture(333, 217, [](int32_t x, int32_t y) { return (x + y) / 3; }) } });
    c.push_back({ "Noise640x400ClearsManyTimes", 8, { noise(640, 400, 1) } });
    c.push_back({ "NoiseOfFourColours", 8, { noise(500, 300, 2, 4) } });
    c.push_back({ "NoiseOfSixteenColours", 8, { noise(301, 211, 3, 16) } });
    c.push_back({ "Tiles960x600", 8, { tiles(960, 600) } });
    c.push_back({ "Width13", 8, { noise(13, 7, 4) } });
    c.push_back({ "Width1001", 8, { picture(1001, 3, [](int32_t x, int32_t y) { return x * y / 7; }) } });
    c.push_back({ "Width7Tall", 8, { noise(7, 300, 5, 3) } });
    c.push_back({ "StrideLongerThanWidth", 8, { noise(100, 50, 6, 256, 128) } });
    c.push_back({ "NarrowRowsFarApart", 8, { noise(3, 3, 7, 256, 1000) } });
    c.push_back({ "ExactlyTwoChunks", 8, { noise(kTwoChunkWidth, 1, 8) } });
    c.push_back({ "CodeSize2KeepsTwoBits", 2, { noise(97, 61, 10) } });
    c.push_back({ "CodeSize5KeepsFiveBits", 5, { noise(211, 130, 11) } });
    c.push_back({ "CodeSize5Flat", 5, { flat(400, 300, 31) } });
    c.push_back({ "FramesOfEveryKind", 8,
                  { noise(200, 150, 12), flat(200, 150, 9), tiles(200, 150), noise(37, 11, 13, 256, 40), noise(200, 150, 12) } });
    c.push_back({ "FramesOfNoiseEachClearing", 8, { noise(300, 300, 14), noise(300, 300, 15, 64), noise(300, 300, 16) } });
    return c;
}

class GifBytes : public testing::TestWithParam<Case> {};

TEST_P(GifBytes, MatchTheReferenceEncoderAndDecode)
{
    const Case& c = GetParam();
    TempFolder folder;
    const std::string path = folder.file("a.gif");
    GifFile gif;
    writeWithGifFile(gif, path, c);
    const auto bytes = readFile(path);
    const auto expected = referenceFile(c);
    ASSERT_EQ(bytes.size(), expected.size());
    const auto firstDifference = std::mismatch(bytes.begin(), bytes.end(), expected.begin()).first;
    EXPECT_EQ(firstDifference, bytes.end()) << "first different byte at " << (firstDifference - bytes.begin());

    const test::DecodedGif decoded = test::decodeWithGiflib(path);
    ASSERT_TRUE(decoded.ok) << decoded.error;
    ASSERT_EQ(decoded.frames.size(), c.frames.size());
    for (size_t f = 0; f < c.frames.size(); ++f) {
        EXPECT_EQ(decoded.frames[f].width, c.frames[f].width);
        EXPECT_EQ(decoded.frames[f].height, c.frames[f].height);
        EXPECT_EQ(decoded.frames[f].pixels, c.frames[f].shown(c.codeSize)) << "frame " << f;
    }
}

INSTANTIATE_TEST_SUITE_P(Pictures, GifBytes, testing::ValuesIn(cases()),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(GifBytes, TheTwoChunkCaseFillsExactlyTwoChunks)
{
    const auto data = referenceLzw(noise(kTwoChunkWidth, 1, 8).shown(8), 8);
    EXPECT_EQ(data.size(), 2 * kChunk);
}

TEST(GifBytes, TheLargeCasesClearTheTableSeveralTimes)
{
    for (const char* name : { "Noise640x400ClearsManyTimes", "NoiseOfFourColours", "Tiles960x600", "FramesOfNoiseEachClearing" }) {
        SCOPED_TRACE(name);
        const auto all = cases();
        const auto c = std::find_if(all.begin(), all.end(), [&](const Case& k) { return std::string(k.name) == name; });
        ASSERT_NE(c, all.end());
        const auto data = referenceLzw(c->frames[0].shown(8), 8);
        const auto codes = test::readLzwCodes(data, 8);
        // The clears inside the data; the closing one and the opening one aside.
        const auto clears = std::count_if(codes.begin() + 1, codes.end() - 2, [](const test::LzwCode& k) { return k.code == 256; });
        EXPECT_GE(clears, 2);
    }
}

// A GifFile keeps its encoder from file to file: each file comes out as a
// new GifFile would write it, after pictures that filled the table or used
// another code size.
TEST(GifBytes, OneGifFileWritesEachFileAsANewOneWould)
{
    const auto all = cases();
    TempFolder folder;
    GifFile gif;
    for (const char* name : { "Noise640x400ClearsManyTimes", "CodeSize5KeepsFiveBits", "Tiles960x600", "OnePixel", "FramesOfEveryKind" }) {
        SCOPED_TRACE(name);
        const auto c = std::find_if(all.begin(), all.end(), [&](const Case& k) { return std::string(k.name) == name; });
        ASSERT_NE(c, all.end());
        const std::string path = folder.file(std::string(name) + ".gif");
        writeWithGifFile(gif, path, *c);
        EXPECT_EQ(readFile(path), referenceFile(*c));
    }
}

// Collects what the encoder hands over, and the size of each hand-over.
class CollectingSink final : public ByteSink {
public:
    int begin() override
    {
        bytes.clear();
        writes.clear();
        return 0;
    }
    int write(const uint8_t* data, int32_t count) override
    {
        bytes.insert(bytes.end(), data, data + count);
        writes.push_back(count);
        return 0;
    }
    int end() override { return 0; }
    std::vector<uint8_t> bytes;
    std::vector<int32_t> writes;
};

// A codec that failed part way, or that encoded other pictures before, codes
// the next picture as a new one does; it hands over 8,192 bytes at a time.
TEST(LzwCodec, EachEncodeStartsFresh)
{
    const Picture first = noise(300, 100, 20);
    const Picture second = tiles(400, 300);
    const auto expected = referenceLzw(second.shown(8), 8);

    LzwCodec codec;
    uint8_t area[1000] {};
    SubBlockSink small;
    small.out = area;
    small.room = sizeof area;
    codec.sink = &small;
    ASSERT_EQ(codec.start(8), 0);
    EXPECT_EQ(codec.addRow(first.pixels.data(), static_cast<uint32_t>(first.pixels.size())), kGifNoRoom);
    codec.abandon();

    CollectingSink sink;
    codec.sink = &sink;
    for (const uint32_t codeSize : { 4u, 8u, 8u }) {
        SCOPED_TRACE(codeSize);
        const Picture& p = codeSize == 4 ? first : second;
        ASSERT_EQ(codec.start(codeSize), 0);
        for (int32_t y = 0; y < p.height; ++y)
            ASSERT_EQ(codec.addRow(p.pixels.data() + y * p.stride, static_cast<uint32_t>(p.width)), 0);
        ASSERT_EQ(codec.finish(), 0);
        if (codeSize == 8)
            EXPECT_EQ(sink.bytes, expected);
        else
            EXPECT_EQ(sink.bytes, referenceLzw(first.shown(4), 4));
        ASSERT_FALSE(sink.writes.empty());
        for (size_t i = 0; i + 1 < sink.writes.size(); ++i)
            EXPECT_EQ(sink.writes[i], static_cast<int32_t>(kChunk));
        EXPECT_LE(sink.writes.back(), static_cast<int32_t>(kChunk));
    }
}

} // namespace
} // namespace qm
