/*
 * Runs MappedFile on real files in a temporary folder, both reading existing ones and creating new
 * ones of a fixed size. Reads pass -1 as the size to open, while writers pass the number of bytes
 * to map. Content is checked through the mapping while it is open, and the result on disk only
 * after close or a second open has released it.
 */
#include "data/mapped_file.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sys/stat.h>

namespace qm {
namespace {

using test::TempFolder;

TEST(MappedFile, ReadsAWholeFile)
{
    TempFolder folder;
    test::writeFile(folder.file("a.bin"), std::string("hello"));
    MappedFile file;
    ASSERT_TRUE(file.open(folder.file("a.bin").c_str(), false, -1));
    EXPECT_TRUE(file.isOpen());
    EXPECT_FALSE(file.isWritable());
    ASSERT_EQ(file.size(), 5u);
    EXPECT_EQ(std::memcmp(file.data(), "hello", 5), 0);
    file.close(-1);
    // Closing also resets the object, so a pointer taken from data() earlier must not be used
    // afterwards.
    EXPECT_EQ(file.data(), nullptr);
    EXPECT_EQ(file.size(), 0u);
}

TEST(MappedFile, RefusesWhatCannotBeMapped)
{
    TempFolder folder;
    test::writeFile(folder.file("empty"), std::string());
    MappedFile file;
    // An empty file counts as a failed open, not as an open file of size 0.
    EXPECT_FALSE(file.open(folder.file("empty").c_str(), false, -1));
    EXPECT_FALSE(file.isOpen());
    EXPECT_FALSE(file.open(folder.file("missing").c_str(), false, -1));
    EXPECT_FALSE(file.open("", false, -1));
    EXPECT_FALSE(file.open(nullptr, false, -1));
    EXPECT_FALSE(file.open(folder.path().c_str(), false, -1)); // a folder
    EXPECT_EQ(file.data(), nullptr);
}

TEST(MappedFile, WriterIsCutToTheBytesWritten)
{
    TempFolder folder;
    const std::string path = folder.file("out.bin");
    MappedFile file;
    ASSERT_TRUE(file.open(path.c_str(), true, 1048576));
    EXPECT_TRUE(file.isWritable());
    ASSERT_EQ(file.size(), 1048576u);
    // The last byte of the mapping, 1048576 - 1: the new file has its full size at once and reads
    // as zero.
    EXPECT_EQ(file.data()[1048575], 0);
    std::memcpy(file.data(), "GIF87a", 6);
    file.close(6);
    EXPECT_FALSE(file.isWritable());
    EXPECT_EQ(test::readFile(path), (std::vector<uint8_t> { 'G', 'I', 'F', '8', '7', 'a' }));
}

TEST(MappedFile, WriterClosedWithoutLengthKeepsItsFullSize)
{
    TempFolder folder;
    // Both 0 and -1 mean no cut, so close(0) does not produce an empty file.
    for (int32_t truncateTo : { 0, -1 }) {
        const std::string path = folder.file("full" + std::to_string(truncateTo));
        MappedFile file;
        ASSERT_TRUE(file.open(path.c_str(), true, 1048576));
        file.close(truncateTo);
        EXPECT_EQ(test::fileSize(path), 1048576u);
    }
}

TEST(MappedFile, OpeningASecondFileClosesTheFirstUncut)
{
    TempFolder folder;
    test::writeFile(folder.file("b.bin"), std::string("b"));
    MappedFile file;
    ASSERT_TRUE(file.open(folder.file("a.bin").c_str(), true, 4096));
    file.data()[0] = 'x';
    // The implied close has no length to cut to: one byte was written, yet all 4096 stay.
    ASSERT_TRUE(file.open(folder.file("b.bin").c_str(), false, -1));
    EXPECT_EQ(test::fileSize(folder.file("a.bin")), 4096u);
    EXPECT_EQ(test::readFile(folder.file("a.bin"))[0], 'x');
    EXPECT_EQ(file.data()[0], 'b');
}

TEST(MappedFile, LongPathsAreNeverShortened)
{
    TempFolder folder;
    // A path of more than 259 characters opens the file it names, not a
    // file named by its first 259 characters.
    std::string deep = folder.path();
    // Each round adds 37 characters, so a 20-character start ends at 316 after eight rounds. mkdir
    // creates one level at a time, hence the call inside the loop.
    while (deep.size() < 300) {
        deep += "abcdefghijklmnopqrstuvwxyz0123456789/";
        ASSERT_EQ(::mkdir(deep.c_str(), 0755), 0);
    }
    const std::string path = deep + "file.bin";
    test::writeFile(path, std::string("long"));
    MappedFile file;
    ASSERT_TRUE(file.open(path.c_str(), false, -1));
    EXPECT_EQ(file.path(), path);
    EXPECT_EQ(file.size(), 4u);

    // A name the system cannot hold makes open fail.
    EXPECT_FALSE(file.open((folder.path() + std::string(5000, 'n')).c_str(), true, 16));
}

} // namespace
} // namespace qm
