// The sound cache on real files: first start converts and writes, later
// starts read back, damaged or partial caches behave.

#include "data/archive.h"
#include "platform/files.h"
#include "sound/cache_folder.h"
#include "sound/sound_cache.h"
#include "sound/sound_mixer.h"
#include "sound/voc.h"
#include "tests/support/small_disk.h"
#include "tests/support/test_support.h"
#include "tools/demodata/writers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace qm {
namespace {

using demo::Bytes;

// What recordWarning last saw. The count adds up over calls while the other fields are
// overwritten, so a test clears the whole struct before a start it wants to judge alone.
struct Warnings {
    int count = 0;
    std::string caption;
    std::string text;
    bool cacheFolderExisted = false;
    size_t filesInCache = 0;
};
// Global because the warning callback gets just the caption and the text, with no context pointer
// through which a fixture could be reached.
Warnings warnings;
std::string cacheLookedAt; // the data folder's "Cache", looked at when the warning comes

// Counts directory entries of any kind, without descending. The error_code overloads keep a folder
// that does not exist from throwing: the loop is not entered and the result is 0.
size_t filesIn(const std::string& folder)
{
    std::error_code error;
    size_t n = 0;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        ++n;
    return n;
}

// Passed to loadSounds as its warning callback. It looks at the disk during the call, which is
// what lets a test prove that the warning comes before the folder and the files are made.
void recordWarning(const char* caption, const char* text)
{
    ++warnings.count;
    warnings.caption = caption;
    warnings.text = text;
    warnings.cacheFolderExisted = std::filesystem::exists(cacheLookedAt);
    warnings.filesInCache = filesIn(cacheLookedAt);
}

// The 8-bit samples of the test sound of a table row: a different length,
// rate and shape for each.
Bytes rowSamples(uint32_t row)
{
    // Row 0 gets 150 samples, row 75 gets 150 + 525 = 675. The loop below keeps the values between
    // 83 (128 - 45) and 172 (128 + 89 - 45), around the unsigned 8-bit midpoint of 128.
    Bytes samples(150 + row * 7);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<uint8_t>(128 + ((i * (row + 3)) % 90) - 45);
    // The formula gives 83 for index 0 in every row, so the first value is replaced by the
    // midpoint.
    samples[0] = 0x80; // no start marker
    return samples;
}

// Cycles through three rates by row % 3: row 49 takes the second one, row 75 the first. Encoding
// and the expected length both ask here, so they agree.
uint8_t rowRate(uint32_t row)
{
    static const uint8_t rates[] = {demo::kVocRate11111, demo::kVocRate8000, demo::kVocRate10000};
    return rates[row % 3];
}

// An environment variable set (or unset) for as long as it lives.
class ScopedVariable {
public:
    // Keeps the name as a bare pointer, so the string must outlive the object; the uses here pass
    // literals. The old value is copied before the change, because setenv and unsetenv may
    // invalidate what getenv returned.
    ScopedVariable(const char* name, const char* value) : name(name)
    {
        if (const char* old = std::getenv(name))
            saved = old;
        if (value != nullptr)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    // Nested objects for the same variable unwind in reverse order of construction, so each
    // restores the value that the one outside it had set.
    ~ScopedVariable()
    {
        if (saved)
            ::setenv(name, saved->c_str(), 1);
        else
            ::unsetenv(name);
    }
    // A copy would restore the variable a second time, at the end of its own life.
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* name;
    // Empty when the variable was not set at all, which differs from being set to an empty string:
    // the first is undone by unsetenv, the second by setenv with "".
    std::optional<std::string> saved;
};

// A data folder whose archive holds a VOC entry for every table row. The
// user's cache is a folder of the test's own.
class SoundCache : public ::testing::Test {
protected:
    // Builds the archive in memory, with no archive file on disk. Tests can therefore move
    // data.folder elsewhere or swap the image and still control exactly what can be converted.
    void SetUp() override
    {
        data.folder = folder.path();
        demo::ArchiveBuilder builder;
        for (uint32_t row = 0; row < kSoundCount; ++row)
            builder.add(std::string(soundTable[row].name) + ".VOC", demo::encodeVoc(rowSamples(row), rowRate(row)));
        builder.sortByName();
        // The index describes this image, so a test that replaces or clears the image calls
        // buildIndex again before its next start.
        data.archive.image = builder.build();
        data.archive.buildIndex();
        // The recorder is global and still holds what an earlier test in the same process left in
        // it.
        warnings = {};
        cacheLookedAt = cacheFolder();
    }

    // One program start: fresh slots and mixer, then loadSounds.
    struct Start {
        // Declared before the mixer, so destroyed after it: the mixer's registry points straight
        // into the sample memory these slots own.
        SoundSlot slots[kSoundCount];
        SoundMixer mixer;
    };
    // With `readAhead` the cache is read ahead, as the program reads it.
    std::unique_ptr<Start> start(bool readAhead = false)
    {
        // On the heap, so that the slots and the mixer keep their addresses when the result is
        // handed to the caller.
        auto run = std::make_unique<Start>();
        if (readAhead) {
            // Lives until the end of this block, past the loadSounds call that takes its address,
            // and is gone before the start is returned.
            SoundCacheReadAhead ahead(data);
            loadSounds(data, run->slots, run->mixer, &recordWarning, &ahead);
        } else {
            loadSounds(data, run->slots, run->mixer, &recordWarning);
        }
        return run;
    }
    std::string cacheFolder() const { return data.folder + "Cache"; }
    // Copies the samples out so that two starts can be compared by value. A slot with a count of 0
    // gives an empty vector.
    static std::vector<int16_t> samplesOf(const SoundSlot& slot)
    {
        return std::vector<int16_t>(slot.samples.get(), slot.samples.get() + slot.sampleCount);
    }
    // Works out the converted length without converting. The VOC is encoded and parsed again so
    // that the rate is the one the parser reports, not the code that rowRate returns.
    static uint32_t expectedCount(uint32_t row)
    {
        const Bytes voc = demo::encodeVoc(rowSamples(row), rowRate(row));
        const VocSound sound = parseVoc(voc.data(), static_cast<uint32_t>(voc.size()));
        return convertedLength(static_cast<uint32_t>(sound.samples.size()), sound.rate);
    }

    test::TempFolder folder;
    DataSet data; // the folder's, with an archive of the test's own
    test::TempFolder userCache;
    // Must follow userCache, whose path it reads while being initialised. Being last, it is also
    // destroyed first, so the variable stops naming the folder before the folder goes.
    ScopedVariable xdgCacheHome { "XDG_CACHE_HOME", userCache.path().c_str() };
};

// Starts with no Cache folder at all, so each row goes through conversion, and a single warning
// has to cover them all.
TEST_F(SoundCache, FirstStartConvertsWarnsOnceAndWritesEveryFile)
{
    const auto run = start();
    EXPECT_EQ(warnings.count, 1);
    EXPECT_EQ(warnings.caption, "Warning");
    EXPECT_EQ(warnings.text,
        "No data cache detected.\nCache will be built after you close this box.\nThis may take up to a minute.");
    // The box comes before the folder and before any file.
    EXPECT_FALSE(warnings.cacheFolderExisted);
    EXPECT_EQ(warnings.filesInCache, 0u);

    // The exact count also shows that no temporary file was left beside the finished ones.
    EXPECT_EQ(filesIn(cacheFolder()), kSoundCount);
    for (uint32_t row = 0; row < kSoundCount; ++row) {
        const SoundSlot& slot = run->slots[row];
        const std::string path = folder.path() + "Cache/" + soundTable[row].name + "res.wav";
        ASSERT_EQ(slot.sampleCount, expectedCount(row)) << soundTable[row].name;
        // A cache file is a 46-byte header followed by 2 bytes for each sample: 1000 samples would
        // make 2046 bytes.
        EXPECT_EQ(test::fileSize(path), 46u + 2u * slot.sampleCount) << path;
        // Registered in table order: row i is mixer sample i.
        EXPECT_EQ(slot.mixerId, static_cast<int32_t>(row));
        // The same address, not just equal values: the mixer plays from the slot's own memory, so
        // the slots must outlive its use of them.
        EXPECT_EQ(run->mixer.registry[row].data, slot.samples.get());
        EXPECT_EQ(run->mixer.registry[row].length, slot.sampleCount);
    }
    EXPECT_EQ(run->mixer.registeredCount, kSoundCount);
    // The samples are those of the conversion, with the row's parameters.
    EXPECT_EQ(samplesOf(run->slots[20]), convertVoc(data.archive, "FANFARE1", 36, 1));
    EXPECT_EQ(samplesOf(run->slots[43]), convertVoc(data.archive, "MONSTER", 8, 12));
}

// Uses libsndfile as a reader independent of the cache's own code, so an error made alike in
// writing and reading would still show.
TEST_F(SoundCache, FilesReadBackAsStandardWav)
{
    const auto run = start();
    const std::string path = folder.path() + "Cache/ZOMBIEres.wav";
    // Zeroed because sf_open expects the format field to be 0 when it opens a file for reading.
    SF_INFO info {};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
    EXPECT_EQ(info.samplerate, 44100);
    EXPECT_EQ(info.channels, 1);
    EXPECT_EQ(info.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    std::vector<int16_t> read(static_cast<size_t>(info.frames));
    // sf_read_short counts single samples rather than frames; with one channel the two numbers are
    // equal.
    EXPECT_EQ(sf_read_short(file, read.data(), info.frames), info.frames);
    sf_close(file);
    EXPECT_EQ(read, samplesOf(run->slots[75]));
}

TEST_F(SoundCache, SecondStartReadsTheSameSamplesWithoutWarning)
{
    const auto first = start();
    warnings = {};
    const auto second = start();
    EXPECT_EQ(warnings.count, 0);
    for (uint32_t row = 0; row < kSoundCount; ++row) {
        ASSERT_EQ(samplesOf(second->slots[row]), samplesOf(first->slots[row])) << soundTable[row].name;
        EXPECT_EQ(second->slots[row].mixerId, static_cast<int32_t>(row));
    }
    // The cache is read, not converted: without the archive it still loads.
    data.archive.image.clear();
    data.archive.buildIndex();
    const auto third = start();
    EXPECT_EQ(warnings.count, 0);
    EXPECT_EQ(samplesOf(third->slots[40]), samplesOf(first->slots[40]));
}

TEST_F(SoundCache, AMissingFileIsConvertedAgainWithOneWarning)
{
    const auto first = start();
    const std::string zombie = folder.path() + "Cache/ZOMBIEres.wav";
    const std::string mdie = folder.path() + "Cache/MDIEres.wav";
    std::filesystem::remove(zombie);
    std::filesystem::remove(mdie);
    const std::string arrow = folder.path() + "Cache/ARROWFRres.wav";
    // The size field is among the 46 zero bytes, so the file announces 0 samples as well as
    // holding none.
    test::writeFile(arrow, std::vector<uint8_t>(46, 0)); // header only: no samples
    warnings = {};
    const auto second = start();
    EXPECT_EQ(warnings.count, 1);
    EXPECT_TRUE(warnings.cacheFolderExisted);
    // Just the two removed files are missing from the count. The header-only one still exists and
    // is counted, although its sound is converted again too.
    EXPECT_EQ(warnings.filesInCache, kSoundCount - 2); // nothing written before the box
    EXPECT_EQ(test::fileSize(zombie), 46u + 2u * expectedCount(75));
    EXPECT_EQ(samplesOf(second->slots[75]), samplesOf(first->slots[75]));
    EXPECT_EQ(samplesOf(second->slots[40]), samplesOf(first->slots[40]));
    // A file without samples counts as missing: converted and written again.
    EXPECT_EQ(samplesOf(second->slots[0]), samplesOf(first->slots[0]));
    EXPECT_GT(second->slots[0].sampleCount, 0u);
    EXPECT_EQ(test::fileSize(arrow), 46u + 2u * expectedCount(0));
    EXPECT_EQ(second->slots[0].mixerId, 0);
    EXPECT_EQ(second->slots[75].mixerId, 75);
}

TEST_F(SoundCache, AStartWithoutTheArchiveCachesNothingAndTheNextOneConvertsEverything)
{
    // A copy, because clearing the image below would otherwise lose what the second half of the
    // test puts back.
    const std::vector<uint8_t> archive = data.archive.image;
    data.archive.image.clear();
    data.archive.buildIndex();
    const auto silent = start();
    EXPECT_EQ(warnings.count, 0); // nothing could be converted: no cache is promised
    EXPECT_FALSE(std::filesystem::exists(cacheFolder())); // nor made, with files to trust later
    for (uint32_t row = 0; row < kSoundCount; ++row)
        EXPECT_EQ(silent->slots[row].sampleCount, 0u) << row;

    data.archive.image = archive;
    data.archive.buildIndex();
    warnings = {};
    // Had the silent start left empty files or a folder behind, this is where they would show: as
    // a missing warning or as sounds without samples.
    const auto heard = start();
    EXPECT_EQ(warnings.count, 1);
    EXPECT_EQ(filesIn(cacheFolder()), kSoundCount);
    for (uint32_t row = 0; row < kSoundCount; ++row) {
        EXPECT_EQ(heard->slots[row].sampleCount, expectedCount(row)) << row;
        EXPECT_EQ(test::fileSize(folder.path() + "Cache/" + soundTable[row].name + "res.wav"),
                  46u + 2u * expectedCount(row)) << row;
    }
}

// A damaged cache file of a table row and the samples it should give.
struct Case {
    const char* name;
    uint32_t row;
    std::vector<uint8_t> bytes;
    std::vector<int16_t> samples;
};

// A cache file with the given data size field and data bytes.
std::vector<uint8_t> cacheFile(uint32_t dataSize, const std::vector<uint8_t>& data)
{
    std::vector<uint8_t> bytes(46 + data.size(), 0);
    std::copy(data.begin(), data.end(), bytes.begin() + 46);
    // Little-endian at offsets 42 to 45: a size of 7 becomes 07 00 00 00, and 0xFFFFFFF0 becomes
    // F0 FF FF FF.
    bytes[42] = static_cast<uint8_t>(dataSize);
    bytes[43] = static_cast<uint8_t>(dataSize >> 8);
    bytes[44] = static_cast<uint8_t>(dataSize >> 16);
    bytes[45] = static_cast<uint8_t>(dataSize >> 24);
    return bytes;
}

TEST_F(SoundCache, DamagedFilesAreReadAsFarAsTheyGo)
{
    // Fills the cache first, so that the files overwritten below are the sole difference the next
    // start meets.
    start();
    // Size 7 holds three whole samples, 1, 2 and 0xFFFF = -1, and the 9 is dropped. The huge size
    // is cut to the 4 bytes present, 0x1234 and 0x8000 = -32768. Size 2 gives one sample, whatever
    // follows it.
    const std::vector<Case> cases = {
        {"odd size loses its last byte", 1, cacheFile(7, {1, 0, 2, 0, 0xFF, 0xFF, 9}), {1, 2, -1}},
        {"size beyond the file", 4, cacheFile(0xFFFFFFF0u, {0x34, 0x12, 0x00, 0x80}), {0x1234, -32768}},
        {"odd bytes beyond the size", 5, cacheFile(2, {5, 0, 6, 0, 7}), {5}},
    };
    for (const Case& c : cases)
        test::writeFile(folder.path() + "Cache/" + soundTable[c.row].name + "res.wav", c.bytes);
    warnings = {};
    const auto run = start();
    // Each of these files yields at least one sample, so none counts as missing and nothing is
    // converted.
    EXPECT_EQ(warnings.count, 0);
    for (const Case& c : cases) {
        EXPECT_EQ(samplesOf(run->slots[c.row]), c.samples) << c.name;
        EXPECT_EQ(run->slots[c.row].mixerId, static_cast<int32_t>(c.row)) << c.name;
    }
}

TEST_F(SoundCache, DamagedFilesWithoutSamplesAreConvertedAgain)
{
    const auto first = start();
    // Each file comes to zero samples by another road: 30 bytes end before the size field, an
    // empty file has nothing, a size of 0 overrides the 4 bytes behind it, and one byte is half a
    // sample.
    const std::vector<Case> cases = {
        {"shorter than the header", 2, std::vector<uint8_t>(30, 0x7F), {}},
        {"no data size field at all", 3, {}, {}},
        {"a data size of 0", 6, cacheFile(0, {1, 0, 2, 0}), {}},
        {"one odd byte", 7, cacheFile(1, {1}), {}},
    };
    for (const Case& c : cases)
        test::writeFile(folder.path() + "Cache/" + soundTable[c.row].name + "res.wav", c.bytes);
    warnings = {};
    const auto run = start();
    // One warning for the start, not one for each of the four files.
    EXPECT_EQ(warnings.count, 1);
    for (const Case& c : cases) {
        EXPECT_EQ(samplesOf(run->slots[c.row]), samplesOf(first->slots[c.row])) << c.name;
        EXPECT_EQ(test::fileSize(folder.path() + "Cache/" + soundTable[c.row].name + "res.wav"),
                  46u + 2u * expectedCount(c.row)) << c.name;
    }
}

TEST_F(SoundCache, ALeftoverTemporaryFileIsNeverTakenForTheCacheFile)
{
    const auto first = start();
    const std::string cache = folder.path() + "Cache/";
    // What a crash while writing leaves: a partial file under a temporary name.
    std::filesystem::remove(cache + "WOLFres.wav");
    // The size field promises 400 bytes but 3 follow. If this were taken for the cache file, the
    // sound would be a single sample instead of the converted one.
    test::writeFile(cache + "WOLFres.wav.4242.tmp", cacheFile(400, {1, 2, 3}));
    // This name differs in case as well, so a lookup that ignores case and compares loosely would
    // be caught by it.
    test::writeFile(cache + "wolfres.wav.tmp", cacheFile(2, {1, 2}));
    warnings = {};
    const auto second = start();
    EXPECT_EQ(warnings.count, 1);
    EXPECT_EQ(samplesOf(second->slots[73]), samplesOf(first->slots[73]));
    EXPECT_EQ(test::fileSize(cache + "WOLFres.wav"), 46u + 2u * expectedCount(73));
    // The run's own temporary files are gone; the old leftovers are not ours.
    EXPECT_EQ(filesIn(cache), kSoundCount + 2);
}

TEST_F(SoundCache, AFullDiskIsSaidOnceLeavesOnlyWholeFilesAndTheSoundsStillPlay)
{
    // 1 MiB, nearly filled below so that writing runs out of space partway through the sounds.
    test::SmallDisk disk(1 << 20);
    // Where such a disk cannot be mounted the test is skipped with the reason, not failed.
    if (!disk.mounted())
        GTEST_SKIP() << disk.why();
    data.folder = disk.path(); // the archive stays as it is
    cacheLookedAt = cacheFolder();
    disk.leaveFree(64 * 1024);
    testing::internal::CaptureStderr();
    const auto run = start();
    const std::string said = testing::internal::GetCapturedStderr();
    // MatchesRegex has to match the whole captured text, so a second message for a later file
    // would fail the test.
    EXPECT_THAT(said, testing::MatchesRegex("quellmar: the sound cache stays incomplete: cannot write '"
                                            + disk.path() + "Cache/[A-Z0-9]+res.wav': No space left on device\n"));
    const std::string cache = disk.path() + "Cache/";
    const size_t cached = filesIn(cache);
    // Both bounds matter: some files were written before the space ran out, and not all of them
    // fitted.
    EXPECT_GT(cached, 0u);
    EXPECT_LT(cached, kSoundCount);
    for (uint32_t row = 0; row < kSoundCount; ++row) {
        ASSERT_EQ(run->slots[row].sampleCount, expectedCount(row)) << soundTable[row].name;
        const std::string path = cache + soundTable[row].name + "res.wav";
        // A file may be absent, but one that exists under its final name must have its full
        // length, or the next start would take the cut sound as good.
        if (test::exists(path)) {
            EXPECT_EQ(test::fileSize(path), 46u + 2u * expectedCount(row)) << path;
        }
    }

    // With room again the next start converts the rest, once more with the box.
    std::filesystem::remove(disk.path() + ".filler");
    warnings = {};
    const auto next = start();
    EXPECT_EQ(warnings.count, 1);
    EXPECT_EQ(filesIn(cache), kSoundCount);
    for (uint32_t row = 0; row < kSoundCount; ++row)
        EXPECT_EQ(samplesOf(next->slots[row]), samplesOf(run->slots[row])) << soundTable[row].name;
}

TEST_F(SoundCache, ACacheThatCannotBeMadeMovesToTheUsersCacheAndIsReusedThere)
{
    // A plain file of that name makes it impossible to create the folder, even for a user whose
    // rights would allow writing there.
    test::writeFile(folder.path() + "Cache", std::string("not a folder")); // in the way of the folder
    // No home is passed because XDG_CACHE_HOME, set by the fixture, is enough. The folder name is
    // made from the absolute path of the data folder.
    const std::string moved = userCacheRoot(userCache.path().c_str(), nullptr) + cacheFolderName(absolutePath(folder.path())) + "/";
    // rfind with position 0 tests for a prefix: the moved cache must lie inside the test's own
    // folder.
    ASSERT_EQ(moved.rfind(userCache.path(), 0), 0u);

    ::testing::internal::CaptureStderr();
    const auto first = start();
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(warnings.count, 1); // nothing there either: converted, with the warning
    EXPECT_EQ(said, "quellmar: cannot write the sound cache in " + folder.path() + "Cache; using " + moved + "\n");
    EXPECT_EQ(filesIn(moved), kSoundCount);
    EXPECT_EQ(test::fileSize(moved + "DIRTLres.wav"), 46u + 2u * expectedCount(12));
    EXPECT_EQ(samplesOf(first->slots[12]), convertVoc(data.archive, "DIRTL", 0, 10));
    EXPECT_EQ(first->slots[12].mixerId, 12);
    // "not a folder" is 12 characters long.
    EXPECT_EQ(test::readFile(folder.path() + "Cache").size(), 12u); // left as it was

    // The next start reads it back: no warning, the same samples, without the archive.
    warnings = {};
    data.archive.image.clear();
    data.archive.buildIndex();
    ::testing::internal::CaptureStderr();
    const auto second = start();
    // The notice is given at each start that has to use the other folder, while the warning box
    // belongs to conversion and stays away.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), said);
    EXPECT_EQ(warnings.count, 0);
    for (uint32_t row = 0; row < kSoundCount; ++row)
        ASSERT_EQ(samplesOf(second->slots[row]), samplesOf(first->slots[row])) << soundTable[row].name;
}

TEST_F(SoundCache, AWritableDataFolderKeepsItsOwnCacheAndSaysNothing)
{
    ::testing::internal::CaptureStderr();
    start();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(filesIn(cacheFolder()), kSoundCount);
    // Not even an empty folder is made in the user's cache when it is not needed.
    EXPECT_EQ(filesIn(userCache.path()), 0u);
}

TEST_F(SoundCache, WithNoUserCacheKnownTheSoundsStillPlayThisRun)
{
    // Both variables have to go: with XDG_CACHE_HOME alone unset, the root would fall back to
    // .cache under HOME.
    ScopedVariable noXdg("XDG_CACHE_HOME", nullptr);
    ScopedVariable noHome("HOME", nullptr);
    test::writeFile(folder.path() + "Cache", std::string("not a folder"));
    const auto run = start();
    // There is nowhere to write, yet the sounds are still converted, so the warning is given as
    // usual.
    EXPECT_EQ(warnings.count, 1);
    EXPECT_EQ(run->slots[12].sampleCount, expectedCount(12));
    EXPECT_EQ(samplesOf(run->slots[12]), convertVoc(data.archive, "DIRTL", 0, 10));
    EXPECT_EQ(run->slots[12].mixerId, 12);
}

TEST(SoundCacheFolder, TheUsersCacheRootFollowsXdgThenHome)
{
    struct Case {
        const char* xdg;
        const char* home;
        std::string root;
    };
    // Trailing slashes are dropped before the rest is appended, so "/var/cache/me//" gives one
    // slash, and a home of "/" gives "/.cache/quellmar/". An empty string counts as unset, and
    // with neither usable the root is empty.
    const Case cases[] = {
        { "/var/cache/me", "/home/me", "/var/cache/me/quellmar/" },
        { "/var/cache/me//", "/home/me", "/var/cache/me/quellmar/" },
        { nullptr, "/home/me/", "/home/me/.cache/quellmar/" },
        { nullptr, "/", "/.cache/quellmar/" },
        { "relative/cache", "/home/me", "/home/me/.cache/quellmar/" }, // a relative one is ignored
        { "", "/home/me", "/home/me/.cache/quellmar/" },
        { nullptr, "/home/me", "/home/me/.cache/quellmar/" },
        { nullptr, nullptr, "" },
        { "", "", "" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(userCacheRoot(c.xdg, c.home), c.root) << (c.xdg ? c.xdg : "(none)");
}

TEST(SoundCacheFolder, NamesFromPathsStayInsideTheRootAndApart)
{
    const std::string plain = cacheFolderName("/usr/share/games/quellmar");
    EXPECT_EQ(plain.rfind("usr_share_games_quellmar-", 0), 0u) << plain;
    // Behind the readable part and its dash come 16 more characters, which keep apart paths whose
    // readable parts are the same.
    EXPECT_EQ(plain.size(), std::string("usr_share_games_quellmar-").size() + 16);

    // "/a/b", "/a_b" and "/a b" can all turn into the same readable text. The others try dots that
    // could climb out of the root, a very long component, bytes outside ASCII, a backslash and a
    // line break.
    const std::string paths[] = {
        "/", "/a/b", "/a_b", "/a b", "/../..", "/data/../../etc", "/x/./y", "/..", "/mnt/..hidden/.",
        "/media/cd/" + std::string(400, 'z'), "/home/me/Spiele/Daten\xc3\xa4", "/tmp/a\\b", "/tmp/a\nb",
    };
    std::vector<std::string> names;
    for (const std::string& path : paths) {
        const std::string name = cacheFolderName(path);
        EXPECT_FALSE(name.empty()) << path;
        // Without separators and dots a name is a single path component and can be neither "." nor
        // "..".
        EXPECT_EQ(name.find_first_of("/\\.\n"), std::string::npos) << path << " -> " << name;
        // The path with 400 letters in a row has to be shortened to meet this.
        EXPECT_LE(name.size(), 120u) << path;
        names.push_back(name);
    }
    // Paths that differ only in what is replaced still get folders of their own.
    std::sort(names.begin(), names.end());
    // Sorting puts equal names side by side, so finding no equal neighbours means that all of them
    // differ.
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end());
}

TEST_F(SoundCache, MissingVocEntriesGiveSilentSoundsInTheirPlace)
{
    demo::ArchiveBuilder builder;
    builder.add("OPENDOOR.VOC", demo::encodeVoc(rowSamples(49), rowRate(49)));
    data.archive.image = builder.build();
    data.archive.buildIndex();
    const auto run = start();
    // One entry that can be converted is enough for the warning; an archive with none gives no
    // warning.
    EXPECT_EQ(warnings.count, 1);
    for (uint32_t row = 0; row < kSoundCount; ++row) {
        EXPECT_EQ(run->slots[row].sampleCount, row == 49 ? expectedCount(49) : 0u) << row;
        // Silent sounds are registered too. Skipping them would shift the mixer ids of the rows
        // behind them.
        EXPECT_EQ(run->slots[row].mixerId, static_cast<int32_t>(row));
    }
    EXPECT_FALSE(std::filesystem::exists(folder.path() + "Cache/LOCKres.wav")); // nothing to cache
}

// Every file of a folder, by name, with its bytes.
std::map<std::string, std::vector<uint8_t>> filesOf(const std::string& folder)
{
    // Ordered by name, so two snapshots compare equal whatever order the directory lists its
    // entries in.
    std::map<std::string, std::vector<uint8_t>> files;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        files[it->path().filename().string()] = test::readFile(it->path().string());
    return files;
}

// A start that reads its cache ahead loads, tells and writes what one that
// reads it in turn does, whatever the cache holds.
TEST_F(SoundCache, AReadAheadLoadsWhatTheFilesGive)
{
    const auto complete = start();
    const std::map<std::string, std::vector<uint8_t>> whole = filesOf(cacheFolder());
    // A state is the whole cache with changes laid over it. For a row, nullopt removes the file,
    // while an empty vector leaves a file of 0 bytes.
    struct State {
        const char* what;
        std::vector<std::pair<uint32_t, std::optional<std::vector<uint8_t>>>> files; // by row; none: removed
        bool noCache = false;
    };
    const State states[] = {
        { "no cache at all", {}, true },
        { "a whole cache", {} },
        { "files missing, one without samples",
          { { 75, std::nullopt }, { 44, std::nullopt }, { 0, std::vector<uint8_t>(46, 0) } } },
        { "damaged files", { { 1, cacheFile(7, { 1, 0, 2, 0, 0xFF, 0xFF, 9 }) }, { 4, cacheFile(0xFFFFFFF0u, { 0x34, 0x12 }) },
                             { 3, std::vector<uint8_t> {} } } },
    };
    for (const State& state : states) {
        SCOPED_TRACE(state.what);
        // Run before each of the two starts, because a start repairs the cache it finds and the
        // second would otherwise meet a different one.
        const auto prepare = [&] {
            std::filesystem::remove_all(cacheFolder());
            if (state.noCache)
                return;
            std::filesystem::create_directory(cacheFolder());
            for (const auto& [name, bytes] : whole)
                test::writeFile(cacheFolder() + "/" + name, bytes);
            for (const auto& [row, bytes] : state.files) {
                const std::string path = cacheFolder() + "/" + soundTable[row].name + "res.wav";
                if (bytes)
                    test::writeFile(path, *bytes);
                else
                    std::filesystem::remove(path);
            }
        };
        prepare();
        warnings = {};
        const auto inTurn = start();
        // Copied, since the global is cleared for the second start.
        const Warnings toldInTurn = warnings;
        const auto filesInTurn = filesOf(cacheFolder());
        prepare();
        warnings = {};
        const auto ahead = start(true);
        EXPECT_EQ(warnings.count, toldInTurn.count);
        EXPECT_EQ(warnings.filesInCache, toldInTurn.filesInCache);
        // Compares names and bytes, so a repaired file must come out identical and a file left as
        // it was must stay so in both ways of loading.
        EXPECT_EQ(filesOf(cacheFolder()), filesInTurn);
        for (uint32_t row = 0; row < kSoundCount; ++row) {
            ASSERT_EQ(samplesOf(ahead->slots[row]), samplesOf(inTurn->slots[row])) << soundTable[row].name;
            EXPECT_EQ(ahead->slots[row].mixerId, static_cast<int32_t>(row));
            // The read-ahead object is already destroyed here, so the registry must point into the
            // slots and not into a buffer of that object.
            EXPECT_EQ(ahead->mixer.registry[row].data, ahead->slots[row].samples.get());
        }
    }
    EXPECT_EQ(samplesOf(complete->slots[40]), samplesOf(start(true)->slots[40]));
}

TEST_F(SoundCache, LoadingAgainChangesNothing)
{
    const auto run = start();
    warnings = {};
    // The address is kept as well as the values: a new buffer with equal samples would leave the
    // mixer's registered pointer dangling.
    const int16_t* before = run->slots[30].samples.get();
    loadSounds(data, run->slots, run->mixer, &recordWarning);
    EXPECT_EQ(warnings.count, 0);
    // Registering the rows a second time would have raised this to twice the number.
    EXPECT_EQ(run->mixer.registeredCount, kSoundCount);
    EXPECT_EQ(run->slots[30].samples.get(), before);
}

TEST_F(SoundCache, ParallelConversionGivesTheSameSamples)
{
    std::vector<uint32_t> rows(kSoundCount);
    for (uint32_t row = 0; row < kSoundCount; ++row)
        rows[row] = row;
    int calls = 0;
    const auto serial = convertSounds(data.archive, rows, 1);
    // The callback is a plain function with a context pointer, here the counter. It is called once
    // for the whole conversion, not once for each row or thread.
    const auto parallel = convertSounds(
        data.archive, rows, 4, [](void* count) { ++*static_cast<int*>(count); }, &calls);
    EXPECT_EQ(calls, 1);
    // Results stand in the order of the rows asked for, whichever of them was finished first.
    EXPECT_EQ(parallel, serial);
    EXPECT_EQ(serial[7], convertVoc(data.archive, "BURST5", 0, 3));
}

} // namespace
} // namespace qm
