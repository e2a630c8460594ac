// The window thread playing sounds, and starting and stopping a sample it
// lends, while the device's refill thread mixes them, and closing in the
// middle of it. Built under ThreadSanitizer as well,
// which must find nothing. SDL's disk driver runs far faster than real time
// here, so that many refills meet many plays; the wall-clock output, which
// records a run that has no device, refills on its own thread in real time.

#include "platform/audio_output.h"
#include "platform/wall_clock_output.h"
#include "sound/sound_mixer.h"
#include "sound/wav_recorder.h"
#include "tests/sound/disk_audio.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

namespace qm {
namespace {

using namespace std::chrono_literals;

TEST(MixerThreads, PlayRefillAndCloseConcurrently)
{
    test::TempFolder folder;
    const std::string stream = folder.file("stream.raw");
    test::useDiskAudio(stream, "1"); // one device chunk per millisecond

    std::vector<std::vector<int16_t>> samples;
    for (size_t length : {50u, 700u, 2205u, 3000u, 9000u})
        samples.emplace_back(length, static_cast<int16_t>(length));

    AudioOutput output; // outlives the mixer, which closes it

    SoundMixer mixer;

    mixer.device = &output;
    for (const auto& sample : samples)
        ASSERT_GE(mixer.registerSample(sample.data(), static_cast<uint32_t>(sample.size())), 0);

    // A preview the window thread owns: started, stopped, and rewritten
    // once the mixer has handed it back, as the caller that frees it would.
    std::vector<int16_t> lent(4000, 5);
    uint32_t lentPlays = 0;

    uint64_t totalBytes = 0;
    for (int round = 0; round < 6; ++round) {
        // Every other round the device is opened ahead.
        if (round % 2 == 1)
            output.openAhead(mixer.sampleRate);
        ASSERT_TRUE(mixer.open());
        const auto lend = [&](uint32_t n) {
            if (mixer.playLent(lent.data(), static_cast<uint32_t>(lent.size() - n % 3000), 256))
                ++lentPlays;
        };
        lend(0); // every voice is free now
        const auto end = std::chrono::steady_clock::now() + 150ms;
        uint32_t n = 0;
        while (std::chrono::steady_clock::now() < end) {
            mixer.play(n % 6, 1 + n % 3, 1 + (n * 37) % 256); // id 5 was never registered
            ++n;
            if (n % 16 == 0)
                lend(n); // refused while it plays or when all voices are busy
            if (n % 16 == 8) {
                mixer.stopLent();
                while (mixer.lentPlaying())
                    std::this_thread::sleep_for(50us);
                std::fill(lent.begin(), lent.end(), static_cast<int16_t>(n));
                lend(n); // on the voice just handed back, when it was
            }
            if (n % 4 == 0)
                std::this_thread::sleep_for(200us);
        }
        mixer.close(); // voices still playing, a refill possibly running
        mixer.stopLent(); // closed: handed back at once
        EXPECT_FALSE(mixer.lentPlaying());
        totalBytes += test::fileSize(stream);
    }
    // The refill thread really ran: more than the two first blocks per round.
    EXPECT_GT(totalBytes, 6u * 3 * kBlockSamples * 2);
    EXPECT_GE(lentPlays, 6u);
    ::unsetenv("SDL_DISKAUDIODELAY");
}

TEST(MixerThreads, TheWallClockRefillsInRealTimeUntilClosed)
{
    test::TempFolder folder;
    WavRecorder recorder;
    ASSERT_TRUE(recorder.create(folder.file("clock.wav"), kMixerRate).ok);
    std::vector<int16_t> sample(3000, 1000);
    WallClockOutput output; // outlives the mixer, which closes it
    SoundMixer mixer;
    mixer.device = &output;
    mixer.recorder = &recorder;
    ASSERT_EQ(mixer.registerSample(sample.data(), static_cast<uint32_t>(sample.size())), 0);

    uint64_t recorded = 0;
    for (int round = 0; round < 3; ++round) {
        const auto opened = std::chrono::steady_clock::now();
        ASSERT_TRUE(mixer.open());
        EXPECT_EQ(recorder.samplesWritten(), recorded + 2 * kBlockSamples); // the two blocks of silence
        for (int n = 0; n < 30; ++n) {
            mixer.play(0, 1 + n % 3, 1 + (n * 37) % 256);
            std::this_thread::sleep_for(10ms);
        }
        mixer.close(); // a refill possibly running
        const auto closed = std::chrono::steady_clock::now();
        const uint64_t blocks = (recorder.samplesWritten() - recorded) / kBlockSamples;
        // One block for each 50 ms the clock ran, never ahead of it.
        const auto ran = std::chrono::duration_cast<std::chrono::milliseconds>(closed - opened).count();
        EXPECT_GT(blocks, 2u);
        EXPECT_LE(blocks, 2 + static_cast<uint64_t>(ran) / 50);
        recorded = recorder.samplesWritten();
        std::this_thread::sleep_for(60ms);
        EXPECT_EQ(recorder.samplesWritten(), recorded); // closed: nothing more
    }
    EXPECT_TRUE(recorder.complete());
}

} // namespace
} // namespace qm
