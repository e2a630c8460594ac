// Every writer on a disk that fills up: the write fails with the system's
// reason and the file's name, and nothing is left under the name but the
// file that was there before, if any. Also a file that is never finished.

#include "data/palette.h"
#include "tests/support/small_disk.h"
#include "tests/support/test_support.h"
#include "writers/gif_file.h"
#include "writers/gif_picture.h"
#include "writers/tga_writer.h"
#include "writers/wav_writer.h"
#include "writers/whole_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <vector>

namespace qm {
namespace {

using test::readFile;
using test::SmallDisk;

// Noise compresses badly, so the GIF is as large as its pixels.
std::vector<uint8_t> noise(size_t count)
{
    std::vector<uint8_t> bytes(count);
    uint32_t state = 12345;
    for (uint8_t& b : bytes) {
        state = state * 1103515245u + 12345u;
        b = static_cast<uint8_t>(state >> 16);
    }
    return bytes;
}

Outcome writeNoiseGif(const std::string& path, const std::vector<uint8_t>& pixels)
{
    std::vector<uint8_t> rgb(768, 7);
    GifFile gif;
    if (Outcome opened = beginDumpGif(gif, path, 512, 512, rgb.data(), false); !opened)
        return opened;
    writeDumpFrame(gif, 512, 512, pixels.data(), rgb.data());
    return finishDumpGif(gif, path);
}

struct Writer {
    const char* name;
    const char* file;
    std::function<Outcome(const std::string& path, const std::vector<uint8_t>& bytes)> write;
};

const Writer kWriters[] = {
    { "TGA", "big.tga",
      [](const std::string& path, const std::vector<uint8_t>& bytes) {
          return writeTga(path.c_str(), 512, 512, bytes.data(), Palette {});
      } },
    { "WAV", "big.wav",
      [](const std::string& path, const std::vector<uint8_t>& bytes) {
          return writeWav(path.c_str(), bytes.data(), static_cast<uint32_t>(bytes.size()), 11111, 8);
      } },
    { "GIF", "big.gif", writeNoiseGif },
    { "text", "big.txt",
      [](const std::string& path, const std::vector<uint8_t>& bytes) {
          return writeWholeFile(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
      } },
};

TEST(FullDisk, EveryWriterFailsWithTheReasonAndLeavesOnlyTheOlderFile)
{
    const std::vector<uint8_t> pixels = noise(512 * 512); // 256 KiB, on a disk with 64 KiB free
    for (const Writer& writer : kWriters) {
        SmallDisk disk(1 << 20);
        if (!disk.mounted())
            GTEST_SKIP() << disk.why();
        const std::string path = disk.file(writer.file);
        test::writeFile(path, std::string("the older file"));
        disk.leaveFree(64 * 1024);

        const Outcome written = writer.write(path, pixels);
        ASSERT_FALSE(written) << writer.name;
        EXPECT_EQ(written.reason, "cannot write '" + path + "': No space left on device") << writer.name;
        EXPECT_EQ(readFile(path), std::vector<uint8_t>({ 't', 'h', 'e', ' ', 'o', 'l', 'd', 'e', 'r', ' ', 'f', 'i', 'l', 'e' }))
            << writer.name;
        // Nothing beside it: no part of the new file is left behind.
        std::vector<std::string> names;
        for (const auto& item : std::filesystem::directory_iterator(disk.path()))
            names.push_back(item.path().filename().string());
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string> { ".filler", writer.file })) << writer.name;

        // With room again the same call writes the whole file.
        std::filesystem::remove(disk.file(".filler"));
        EXPECT_TRUE(writer.write(path, pixels)) << writer.name;
        EXPECT_GE(test::fileSize(path), 256u * 1024u) << writer.name;
    }
}

TEST(GifFile, AFileThatIsNeverFinishedLeavesNothingUnderItsName)
{
    test::TempFolder folder;
    std::vector<uint8_t> rgb(768, 1);
    {
        GifFile gif;
        ASSERT_EQ(gif.open(folder.file("closed.gif").c_str()), kGifOk);
        gif.setGlobalPalette(256, rgb.data());
        gif.writeHeader(3, 3);
        gif.close();
    }
    test::writeFile(folder.file("older.gif"), std::string("older"));
    {
        GifFile gif;
        ASSERT_EQ(gif.open(folder.file("older.gif").c_str()), kGifOk);
        gif.writeHeader(3, 3);
    } // destroyed without finish
    EXPECT_FALSE(test::exists(folder.file("closed.gif")));
    EXPECT_EQ(readFile(folder.file("older.gif")).size(), 5u);
    size_t entries = 0;
    for ([[maybe_unused]] const auto& item : std::filesystem::directory_iterator(folder.path()))
        ++entries;
    EXPECT_EQ(entries, 1u);
}

} // namespace
} // namespace qm
