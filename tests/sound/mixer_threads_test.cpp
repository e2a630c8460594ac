// The window thread playing sounds while the device's refill thread mixes
// them, and closing in the middle of it. Built under ThreadSanitizer as well,
// which must find nothing. SDL's disk driver runs far faster than real time
// here, so that many refills meet many plays.

#include "platform/audio_output.h"
#include "sound/sound_mixer.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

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
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", stream.c_str(), 1);
    ::setenv("SDL_DISKAUDIODELAY", "1", 1); // one device chunk per millisecond

    std::vector<std::vector<int16_t>> samples;
    for (size_t length : {50u, 700u, 2205u, 3000u, 9000u})
        samples.emplace_back(length, static_cast<int16_t>(length));

    AudioOutput output; // outlives the mixer, which closes it

    SoundMixer mixer;

    mixer.device = &output;
    for (const auto& sample : samples)
        ASSERT_GE(mixer.registerSample(sample.data(), static_cast<uint32_t>(sample.size())), 0);

    uint64_t totalBytes = 0;
    for (int round = 0; round < 6; ++round) {
        ASSERT_TRUE(mixer.open());
        const auto end = std::chrono::steady_clock::now() + 150ms;
        uint32_t n = 0;
        while (std::chrono::steady_clock::now() < end) {
            mixer.play(n % 6, 1 + n % 3, 1 + (n * 37) % 256); // id 5 was never registered
            ++n;
            if (n % 4 == 0)
                std::this_thread::sleep_for(200us);
        }
        mixer.close(); // voices still playing, a refill possibly running
        totalBytes += test::fileSize(stream);
    }
    // The refill thread really ran: more than the two first blocks per round.
    EXPECT_GT(totalBytes, 6u * 3 * kBlockSamples * 2);
    ::unsetenv("SDL_DISKAUDIODELAY");
}

} // namespace
} // namespace qm
