// Recording the output as a WAV: the file is whole after every block, read
// back by libsndfile; a place that cannot be written is refused; and a mixer
// on a real device (SDL's disk driver) records exactly the blocks it plays.

#include "platform/audio_output.h"
#include "sound/sound_mixer.h"
#include "sound/wav_recorder.h"
#include "tests/sound/disk_audio.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

namespace qm {
namespace {

using namespace std::chrono_literals;

// The samples libsndfile reads, or nothing with `ok` false.
std::vector<int16_t> readBack(const std::string& path, bool& ok)
{
    SF_INFO info {};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    ok = file != nullptr && info.channels == 1 && info.samplerate == 44100
        && info.format == (SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    std::vector<int16_t> samples;
    if (file == nullptr)
        return samples;
    samples.resize(static_cast<size_t>(info.frames));
    ok = ok && sf_read_short(file, samples.data(), info.frames) == info.frames;
    sf_close(file);
    return samples;
}

uint32_t le32(const std::vector<uint8_t>& bytes, size_t at)
{
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24;
}

TEST(WavRecorder, TheFileIsAWholeWavAfterEveryBlock)
{
    test::TempFolder folder;
    const std::string path = folder.file("out.wav");
    WavRecorder recorder;
    Outcome created = recorder.create(path, 44100);
    ASSERT_TRUE(created.ok) << created.reason;
    bool ok = false;
    EXPECT_TRUE(readBack(path, ok).empty());
    EXPECT_TRUE(ok);
    EXPECT_EQ(test::fileSize(path), 46u);

    std::vector<int16_t> all;
    for (int block = 0; block < 4; ++block) {
        std::vector<int16_t> samples(kBlockSamples);
        for (size_t i = 0; i < samples.size(); ++i)
            samples[i] = static_cast<int16_t>((block * 7919 + static_cast<int>(i) * 131) % 65536 - 32768);
        recorder.append(samples.data(), kBlockSamples);
        all.insert(all.end(), samples.begin(), samples.end());
        // Read while still open, as after a kill.
        EXPECT_EQ(readBack(path, ok), all) << "after block " << block;
        EXPECT_TRUE(ok);
        const std::vector<uint8_t> bytes = test::readFile(path);
        EXPECT_EQ(le32(bytes, 42), all.size() * 2);
        EXPECT_EQ(le32(bytes, 4), all.size() * 2 + 38);
    }
    EXPECT_EQ(recorder.samplesWritten(), all.size());
    EXPECT_TRUE(recorder.complete());
    recorder.close();
    EXPECT_EQ(readBack(path, ok), all);
}

TEST(WavRecorder, APlaceThatCannotBeWrittenIsRefusedWithTheReason)
{
    test::TempFolder folder;
    WavRecorder recorder;
    Outcome created = recorder.create(folder.file("no/such/folder/out.wav"), 44100);
    EXPECT_FALSE(created.ok);
    EXPECT_FALSE(created.reason.empty());
    EXPECT_FALSE(recorder.isOpen());
    created = recorder.create(folder.path(), 44100);
    EXPECT_FALSE(created.ok); // a folder
    // Appending to a recorder never opened does nothing.
    const int16_t samples[4] = {1, 2, 3, 4};
    recorder.append(samples, 4);
    EXPECT_EQ(recorder.samplesWritten(), 0u);
}

TEST(WavRecorder, AFileWhoseHeaderCannotBeWrittenIsRefused)
{
    if (!test::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    WavRecorder recorder;
    // The header cannot be written either: refused at once.
    const Outcome created = recorder.create("/dev/full", 44100);
    EXPECT_FALSE(created.ok);
}

TEST(WavRecorder, BlocksLargerThanItsBufferAreRefused)
{
    test::TempFolder folder;
    const std::string path = folder.file("out.wav");
    WavRecorder recorder;
    Outcome created = recorder.create(path, 44100);
    ASSERT_TRUE(created.ok);
    std::vector<int16_t> big(WavRecorder::kMaxBlockSamples + 1, 5);
    recorder.append(big.data(), static_cast<uint32_t>(big.size()));
    EXPECT_FALSE(recorder.complete());
    EXPECT_EQ(recorder.samplesWritten(), 0u);
    // Nothing more goes in after a failure: the file stays as it was.
    recorder.append(big.data(), 10);
    EXPECT_EQ(recorder.samplesWritten(), 0u);
    bool ok = false;
    EXPECT_TRUE(readBack(path, ok).empty());
    EXPECT_TRUE(ok);
}

// A mixer on a real device records every block it hands the device: the two
// silent ones, then each refill, the played sample whole at a block start.
TEST(WavRecorder, AMixerOnTheDeviceRecordsWhatItPlays)
{
    test::TempFolder folder;
    const std::string stream = folder.file("stream.raw");
    const std::string path = folder.file("heard.wav");
    test::useDiskAudio(stream);

    std::vector<int16_t> sample(1800);
    for (size_t i = 0; i < sample.size(); ++i)
        sample[i] = static_cast<int16_t>(i % 3 ? 12000 - static_cast<int>(i) * 5 : -9000 + static_cast<int>(i) * 3);
    WavRecorder recorder;
    Outcome created = recorder.create(path, 44100);
    ASSERT_TRUE(created.ok);
    AudioOutput output; // outlives the mixer, which closes it
    SoundMixer mixer;
    mixer.device = &output;
    mixer.recorder = &recorder;
    const int32_t id = mixer.registerSample(sample.data(), static_cast<uint32_t>(sample.size()));
    ASSERT_TRUE(mixer.open());
    mixer.play(static_cast<uint32_t>(id), 1, 256);
    for (int i = 0; i < 500 && recorder.samplesWritten() < 8 * kBlockSamples; ++i)
        std::this_thread::sleep_for(10ms);
    mixer.close();
    recorder.close();

    bool ok = false;
    const std::vector<int16_t> heard = readBack(path, ok);
    ASSERT_TRUE(ok);
    ASSERT_GE(heard.size(), 8 * kBlockSamples);
    EXPECT_EQ(heard.size() % kBlockSamples, 0u);
    size_t first = 0;
    while (first < heard.size() && heard[first] == 0)
        ++first;
    ASSERT_LT(first, heard.size()) << "the sample was never recorded";
    // Not before the two silent blocks, and at the start of a block.
    EXPECT_GE(first, 2 * kBlockSamples);
    EXPECT_EQ(first % kBlockSamples, 0u);
    for (size_t j = 0; j < sample.size(); ++j)
        ASSERT_EQ(heard[first + j], sample[j] >> 1) << j;
    for (size_t j = first + sample.size(); j < heard.size(); ++j)
        ASSERT_EQ(heard[j], 0) << j;
    // The device played the same sound (with silence between blocks where
    // a refill came late).
    const std::vector<int16_t> played = test::playedSamples(stream);
    const size_t start = test::firstSound(played);
    ASSERT_LE(start + sample.size(), played.size());
    EXPECT_TRUE(std::equal(sample.begin(), sample.end(), played.begin() + static_cast<long>(start),
                           [](int16_t s, int16_t p) { return (s >> 1) == p; }));
}

} // namespace
} // namespace qm
