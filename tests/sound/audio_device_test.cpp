// The real output path: the mixer on SDL's "disk" audio driver, which writes
// the stream the device is fed into a file as raw 16-bit samples.

#include "platform/audio_output.h"
#include "sound/sound_mixer.h"
#include "tests/sound/disk_audio.h"
#include "tests/support/test_support.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

namespace qm {
namespace {

using namespace std::chrono_literals;

class DiskAudio : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::useDiskAudio(stream);
    }
    // Waits (up to a few seconds) until the device has written `samples`.
    void waitFor(size_t samples)
    {
        for (int i = 0; i < 500 && test::fileSize(stream) < samples * 2; ++i)
            std::this_thread::sleep_for(10ms);
    }

    test::TempFolder folder;
    std::string stream = folder.file("stream.raw");
};

TEST_F(DiskAudio, APlayedSampleComesOutExactlyAfterTheInitialSilence)
{
    std::vector<int16_t> sample(1500);
    for (size_t i = 0; i < sample.size(); ++i)
        sample[i] = static_cast<int16_t>(i % 2 ? 20000 - static_cast<int>(i) * 7 : -15000 + static_cast<int>(i) * 5);
    // A device opened ahead plays as one opened by the mixer's open; one
    // opened ahead at another rate is not taken.
    enum class Ahead { None, SameRate, OtherRate };
    for (const Ahead ahead : {Ahead::None, Ahead::SameRate, Ahead::OtherRate}) {
        SCOPED_TRACE(static_cast<int>(ahead));
        std::remove(stream.c_str());
        AudioOutput output; // outlives the mixer, which closes it
        SoundMixer mixer;
        mixer.device = &output;
        const int32_t id = mixer.registerSample(sample.data(), static_cast<uint32_t>(sample.size()));
        if (ahead != Ahead::None)
            output.openAhead(ahead == Ahead::SameRate ? mixer.sampleRate : 22050);
        ASSERT_TRUE(mixer.open());
        EXPECT_EQ(mixer.isOpen, 1);
        mixer.play(static_cast<uint32_t>(id), 1, 200);
        waitFor(8 * kBlockSamples);
        mixer.close();
        EXPECT_EQ(mixer.isOpen, 0);

        const std::vector<int16_t> out = test::playedSamples(stream);
        const size_t first = test::firstSound(out);
        ASSERT_LT(first + sample.size(), out.size()) << "the sample never came out";
        // The sound fits one block and a late refill can only put silence between
        // blocks, so it comes out whole however busy the machine is.
        // Two blocks of silence go out before anything that was played.
        EXPECT_GE(first, 2 * kBlockSamples);
        for (size_t j = 0; j < sample.size(); ++j)
            ASSERT_EQ(out[first + j], (sample[j] * 100) >> 8) << "sample " << j;
        for (size_t j = first + sample.size(); j < out.size(); ++j)
            ASSERT_EQ(out[j], 0) << "after the sound, at " << j;
    }
}

TEST_F(DiskAudio, ADeviceOpenedAheadAndNotTakenIsLetGo)
{
    {
        AudioOutput output;
        output.openAhead(kMixerRate);
        EXPECT_FALSE(output.isOpen()); // opened, not yet taken
        EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u);
        output.close();
        EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
        output.openAhead(kMixerRate);
        output.openAhead(kMixerRate); // the first one let go, another opened
    } // destroyed with one opened ahead
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    AudioOutput output;
    SoundMixer mixer;
    mixer.device = &output;
    ASSERT_TRUE(mixer.open());
    mixer.close();
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

TEST_F(DiskAudio, RepeatsStayGaplessThroughTheDevice)
{
    std::vector<int16_t> sample(700);
    for (size_t i = 0; i < sample.size(); ++i)
        sample[i] = static_cast<int16_t>(3000 + static_cast<int>(i) * 11);
    AudioOutput output; // outlives the mixer, which closes it
    SoundMixer mixer;
    mixer.device = &output;
    const int32_t id = mixer.registerSample(sample.data(), static_cast<uint32_t>(sample.size()));
    ASSERT_TRUE(mixer.open());
    mixer.play(static_cast<uint32_t>(id), 2, 256); // 1400 samples
    waitFor(8 * kBlockSamples);
    mixer.close();

    const std::vector<int16_t> out = test::playedSamples(stream);
    const size_t first = test::firstSound(out);
    ASSERT_LT(first + 1400, out.size());
    // Both rounds fit one block, and a late refill can only put silence
    // between blocks: no gap however busy the machine is.
    for (size_t j = 0; j < 1400; ++j)
        ASSERT_EQ(out[first + j], sample[j % 700] >> 1) << j;
}

TEST_F(DiskAudio, CloseIsSafeToRepeatAndTheMixerCanOpenAgain)
{
    AudioOutput output; // outlives the mixer, which closes it
    SoundMixer mixer;
    mixer.device = &output;
    mixer.close(); // never opened
    ASSERT_TRUE(mixer.open());
    mixer.close();
    mixer.close();
    ASSERT_TRUE(mixer.open());
    std::this_thread::sleep_for(120ms);
    // Destroyed while open: the destructor closes.
}

// An unknown driver fails SDL's start-up; ALSA with a device that is not
// there starts, and fails the open. Either way an attempt made ahead fails as
// one made by open itself, and says so in the same words; SDL's audio, when
// it started, is held until the output closes.
TEST(NoAudioDevice, AFailedAttemptAheadFailsAsOneMadeThen)
{
    struct Case {
        const char* driver;
        bool starts;
    };
    for (const Case& c : { Case { "no-such-driver", false }, Case { "alsa", true } }) {
        SCOPED_TRACE(c.driver);
        ::setenv("SDL_AUDIODRIVER", c.driver, 1);
        ::setenv("AUDIODEV", "quellmar_no_such_card", 1);
        AudioOutput then;
        SoundMixer mixer;
        mixer.device = &then;
        EXPECT_FALSE(mixer.open());
        ASSERT_FALSE(then.openFailure().empty());
        if (c.starts && SDL_WasInit(SDL_INIT_AUDIO) == 0)
            GTEST_SKIP() << "SDL's ALSA driver does not start here: " << then.openFailure();
        EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO) != 0, c.starts);
        then.close();
        EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);

        AudioOutput ahead;
        ahead.openAhead(kMixerRate);
        mixer.device = &ahead;
        EXPECT_FALSE(mixer.open());
        EXPECT_EQ(ahead.openFailure(), then.openFailure());
        EXPECT_FALSE(mixer.open()); // tried again, and told the same
        EXPECT_EQ(ahead.openFailure(), then.openFailure());
        EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO) != 0, c.starts);
        ahead.close();
        EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    }
    ::unsetenv("AUDIODEV");
}

TEST(NoAudioDevice, AFailedOpenLeavesTheMixerSilentButUsable)
{
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    AudioOutput output; // outlives the mixer, which closes it
    SoundMixer mixer;
    mixer.device = &output;
    std::vector<int16_t> sample(100, 1000);
    const int32_t id = mixer.registerSample(sample.data(), 100);
    EXPECT_FALSE(mixer.open());
    EXPECT_EQ(mixer.isOpen, 0);
    mixer.play(static_cast<uint32_t>(id), 1, 256); // takes a voice that is never mixed
    EXPECT_EQ(mixer.voices[0].sampleId.load(), id);
    mixer.close();
}

} // namespace
} // namespace qm
