/*
 * Checks the TGA and WAV writers by writing small files into a temporary folder and comparing the
 * bytes read back with the expected layout. The WAV tests with samples also open the file through
 * libsndfile, so header and samples are confirmed by a reader that shares no code with parseWav.
 * Failure cases check the reason text as well as the result. The last test covers creating an
 * output folder, including one that already exists.
 */
#include "data/archive.h"
#include "export/output_folder.h"
#include "writers/tga_writer.h"
#include "writers/wav_writer.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <sys/stat.h>

namespace qm {
namespace {

using test::readFile;
using test::TempFolder;

// Little-endian reads: bytes 0x88 0x13 give 0x1388. The at() calls throw on a short file, which
// fails the test instead of reading past the end.
uint32_t get16(const std::vector<uint8_t>& b, size_t at) { return b.at(at) | (b.at(at + 1) << 8); }
uint32_t get32(const std::vector<uint8_t>& b, size_t at) { return get16(b, at) | (get16(b, at + 2) << 16); }
std::string text(const std::vector<uint8_t>& b, size_t at, size_t n) { return std::string(b.begin() + at, b.begin() + at + n); }

// Entry 0 has zero alpha and the others are opaque. Red rises while green falls, so the two differ
// at every index and a swap would show; entry 2 is 0xFF02FD0E.
Palette rampPalette()
{
    Palette palette {};
    for (uint32_t i = 0; i < 256; ++i)
        palette[i] = (i == 0 ? 0u : 0xFF000000u) | (i << 16) | ((255 - i) << 8) | ((i * 7) & 0xFF);
    return palette;
}

TEST(TgaWriter, ColourMapIsBlueGreenRedWithoutAlpha)
{
    Palette palette {};
    palette[5] = 0xFF102030;
    uint8_t map[768];
    paletteToTga(palette, map);
    // Entry 5 starts at byte 5 * 3 = 15. Its colour has red 0x10, green 0x20 and blue 0x30, so
    // blue comes first and the 0xFF alpha is dropped.
    EXPECT_EQ(map[15], 0x30);
    EXPECT_EQ(map[16], 0x20);
    EXPECT_EQ(map[17], 0x10);
}

TEST(TgaWriter, OnePixelFileIsHeaderMapAndPixel)
{
    TempFolder folder;
    const Palette palette = rampPalette();
    const uint8_t pixel = 9;
    ASSERT_TRUE(writeTga(folder.file("one.tga").c_str(), 1, 1, &pixel, palette));
    const auto bytes = readFile(folder.file("one.tga"));
    // 18 header bytes, 768 colour map bytes and one pixel.
    ASSERT_EQ(bytes.size(), 787u);
    // In order: no id field, a colour map present, uncompressed colour-mapped image, map start 0,
    // map length 256 (0, 1 in little-endian), 24 bits per map entry, origin 0, 0, size 1 x 1, 8
    // bits per pixel, and 0x20 for rows stored from the top.
    const std::vector<uint8_t> header = { 0, 1, 1, 0, 0, 0, 1, 24, 0, 0, 0, 0, 1, 0, 1, 0, 8, 0x20 };
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 18), header);
    uint8_t map[768];
    paletteToTga(palette, map);
    EXPECT_TRUE(std::equal(map, map + 768, bytes.begin() + 18));
    EXPECT_EQ(bytes[786], 9);
}

TEST(TgaWriter, RowsAreWrittenTopDownWithoutPaddingOrFooter)
{
    TempFolder folder;
    const uint8_t pixels[] = { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15 }; // 5 x 3
    ASSERT_TRUE(writeTga(folder.file("p.tga").c_str(), 5, 3, pixels, rampPalette()));
    const auto bytes = readFile(folder.file("p.tga"));
    // Five is not a multiple of four, so rows padded to four bytes would make the file longer, as
    // would a footer.
    ASSERT_EQ(bytes.size(), 786u + 15u);
    EXPECT_EQ(get16(bytes, 12), 5u);
    EXPECT_EQ(get16(bytes, 14), 3u);
    EXPECT_TRUE(std::equal(pixels, pixels + 15, bytes.begin() + 786));
}

TEST(TgaWriter, RefusesWhatCannotBeWritten)
{
    TempFolder folder;
    const uint8_t pixel = 0;
    // The parent folder does not exist, so the file cannot be created.
    const Outcome missing = writeTga(folder.file("missing/x.tga").c_str(), 1, 1, &pixel, rampPalette());
    EXPECT_FALSE(missing);
    EXPECT_NE(missing.reason.find("cannot create '" + folder.file("missing/x.tga") + "'"), std::string::npos)
        << missing.reason;
    EXPECT_FALSE(test::exists(folder.file("missing/x.tga")));
    // 65536 is one more than the 16-bit width field can hold. The buffer has a single pixel, so
    // the refusal has to come before any row is read.
    const Outcome wide = writeTga(folder.file("wide.tga").c_str(), 65536, 1, &pixel, rampPalette());
    EXPECT_FALSE(wide);
    EXPECT_NE(wide.reason.find("65535"), std::string::npos) << wide.reason;
    EXPECT_FALSE(test::exists(folder.file("wide.tga")));
}

struct WavHeader {
    uint32_t riffSize, formatSize, format, channels, rate, byteRate, blockAlign, bits, extra, dataSize;
};

// The header is 46 bytes: 12 for RIFF and WAVE, 26 for a format chunk with an 18-byte body, and 8
// for the data chunk's tag and size. That puts "data" at 38 and the first sample at 46. The checks
// are EXPECT because ASSERT cannot be used in a function that returns a value.
WavHeader parseWav(const std::vector<uint8_t>& b)
{
    EXPECT_GE(b.size(), 46u);
    EXPECT_EQ(text(b, 0, 4), "RIFF");
    EXPECT_EQ(text(b, 8, 4), "WAVE");
    EXPECT_EQ(text(b, 12, 4), "fmt ");
    EXPECT_EQ(text(b, 38, 4), "data");
    return { get32(b, 4), get32(b, 16), get16(b, 20), get16(b, 22), get32(b, 24), get32(b, 28),
             get16(b, 32), get16(b, 34), get16(b, 36), get32(b, 42) };
}

TEST(WavWriter, EmptySoundIsTheBareHeader)
{
    TempFolder folder;
    ASSERT_TRUE(writeWav(folder.file("e.wav").c_str(), nullptr, 0, 44100, 16));
    const auto bytes = readFile(folder.file("e.wav"));
    ASSERT_EQ(bytes.size(), 46u);
    const WavHeader h = parseWav(bytes);
    // The RIFF size leaves out its own tag and size field: 46 - 8 = 38.
    EXPECT_EQ(h.riffSize, 38u);
    EXPECT_EQ(h.dataSize, 0u);
}

// Closes the handle on scope exit, also when a failed ASSERT leaves the test early. info starts
// zeroed because libsndfile expects a format of 0 when opening such a file for reading.
struct SndFile {
    SNDFILE* file = nullptr;
    SF_INFO info {};
    explicit SndFile(const std::string& path) { file = sf_open(path.c_str(), SFM_READ, &info); }
    ~SndFile() { if (file) sf_close(file); }
};

TEST(WavWriter, EightBitDumpProfileReadsBackThroughLibsndfile)
{
    TempFolder folder;
    std::vector<uint8_t> samples(1001); // odd on purpose: no pad byte follows
    // 37 is odd, so the values run through all 256 bytes before they repeat.
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<uint8_t>((i * 37) & 0xFF);
    const std::string path = folder.file("s.wav");
    ASSERT_TRUE(writeWav(path.c_str(), samples.data(), static_cast<uint32_t>(samples.size()), 11111, 8));

    const auto bytes = readFile(path);
    ASSERT_EQ(bytes.size(), 46u + samples.size());
    const WavHeader h = parseWav(bytes);
    EXPECT_EQ(h.riffSize, samples.size() + 38);
    EXPECT_EQ(h.formatSize, 18u);
    EXPECT_EQ(h.format, 1u);
    EXPECT_EQ(h.channels, 1u);
    EXPECT_EQ(h.rate, 11111u);
    EXPECT_EQ(h.byteRate, 11111u);
    EXPECT_EQ(h.blockAlign, 1u);
    EXPECT_EQ(h.bits, 8u);
    EXPECT_EQ(h.extra, 0u);
    EXPECT_EQ(h.dataSize, samples.size());
    EXPECT_TRUE(std::equal(samples.begin(), samples.end(), bytes.begin() + 46));

    SndFile in(path);
    // sf_strerror with a null handle reports why the last open failed.
    ASSERT_NE(in.file, nullptr) << sf_strerror(nullptr);
    EXPECT_EQ(in.info.samplerate, 11111);
    EXPECT_EQ(in.info.channels, 1);
    EXPECT_EQ(in.info.format, SF_FORMAT_WAV | SF_FORMAT_PCM_U8);
    ASSERT_EQ(in.info.frames, static_cast<sf_count_t>(samples.size()));
    std::vector<short> read(samples.size());
    ASSERT_EQ(sf_read_short(in.file, read.data(), static_cast<sf_count_t>(read.size())), static_cast<sf_count_t>(read.size()));
    for (size_t i = 0; i < samples.size(); ++i)
        ASSERT_EQ(read[i], static_cast<short>((samples[i] - 128) * 256)) << "sample " << i;
}

TEST(WavWriter, SixteenBitCacheProfileReadsBackThroughLibsndfile)
{
    TempFolder folder;
    // Holds both ends of the 16-bit range and small values of either sign, so a sign or byte order
    // mistake changes the result.
    std::vector<int16_t> samples = { 0, 1, -1, 32767, -32767, -32768, 1234, -4321 };
    const std::string path = folder.file("c.wav");
    const uint32_t n = static_cast<uint32_t>(samples.size());
    // The length is given in bytes, not samples: 8 samples make 16 bytes.
    ASSERT_TRUE(writeWav(path.c_str(), samples.data(), 2 * n, 44100, 16));

    const auto bytes = readFile(path);
    const WavHeader h = parseWav(bytes);
    EXPECT_EQ(h.dataSize, 2 * n);
    EXPECT_EQ(h.riffSize, 2 * n + 38);
    EXPECT_EQ(h.byteRate, 88200u);
    EXPECT_EQ(h.blockAlign, 2u);
    EXPECT_EQ(h.bits, 16u);
    // Sample 3 is 32767, stored at offset 52 as 0xFF 0x7F.
    EXPECT_EQ(get16(bytes, 46 + 2 * 3), 0x7FFFu); // little-endian samples at offset 46

    SndFile in(path);
    ASSERT_NE(in.file, nullptr);
    EXPECT_EQ(in.info.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    ASSERT_EQ(in.info.frames, static_cast<sf_count_t>(n));
    std::vector<short> read(n);
    ASSERT_EQ(sf_read_short(in.file, read.data(), n), static_cast<sf_count_t>(n));
    EXPECT_EQ(std::vector<int16_t>(read.begin(), read.end()), samples);
}

TEST(WavWriter, FileThatCannotBeCreatedIsSkipped)
{
    TempFolder folder;
    const uint8_t sample = 128;
    const Outcome written = writeWav(folder.file("no/such.wav").c_str(), &sample, 1, 8000, 8);
    EXPECT_FALSE(written);
    EXPECT_NE(written.reason.find("cannot create '" + folder.file("no/such.wav") + "'"), std::string::npos)
        << written.reason;
}

TEST(OutputFolder, CreatesOnceAndAcceptsAnExistingFolder)
{
    TempFolder folder;
    const OutputFolder output(folder.path(), "");
    EXPECT_TRUE(makeOutputFolder(output, "Sounds"));
    struct stat info {};
    ASSERT_EQ(::stat(folder.file("Sounds").c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    // The marker file shows that the second call succeeds without emptying or replacing the
    // folder.
    test::writeFile(folder.file("Sounds/keep.txt"), std::string("x"));
    EXPECT_TRUE(makeOutputFolder(output, "Sounds"));
    EXPECT_TRUE(test::exists(folder.file("Sounds/keep.txt")));
}

} // namespace
} // namespace qm
