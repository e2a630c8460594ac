// The mixing core, driven block by block without a device.

#include "sound/sound_mixer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

namespace qm {
namespace {

using ::testing::Each;

std::vector<int16_t> constant(size_t count, int16_t value) { return std::vector<int16_t>(count, value); }

// A sample whose every value is distinct from its neighbours and not zero.
std::vector<int16_t> pattern(size_t count)
{
    std::vector<int16_t> samples(count);
    for (size_t i = 0; i < count; ++i)
        samples[i] = static_cast<int16_t>(1000 + static_cast<int>(i % 97) * 211 - static_cast<int>(i % 5) * 3000);
    return samples;
}

class Mixer : public ::testing::Test {
protected:
    SoundMixer mixer;
    std::deque<std::vector<int16_t>> kept; // the registry does not own its samples

    int32_t add(std::vector<int16_t> samples)
    {
        const std::vector<int16_t>& stored = kept.emplace_back(std::move(samples));
        return mixer.registerSample(stored.data(), static_cast<uint32_t>(stored.size()));
    }
    // Mixes the next block and returns it.
    std::vector<int16_t> next()
    {
        const uint32_t b = mixer.nextBuffer;
        std::fill(std::begin(mixer.buffers[b]), std::end(mixer.buffers[b]), int16_t {0x5555});
        mixer.fillAndSubmit();
        return std::vector<int16_t>(std::begin(mixer.buffers[b]), std::end(mixer.buffers[b]));
    }
    int busyVoices() const
    {
        return static_cast<int>(std::count_if(std::begin(mixer.voices), std::end(mixer.voices),
            [](const Voice& v) { return v.sampleId.load() != -1; }));
    }
};

TEST_F(Mixer, BlocksAreFiftyMilliseconds)
{
    EXPECT_EQ(mixer.blockSamples, 2205u);
    EXPECT_EQ(mixer.sampleRate, 44100u);
    EXPECT_EQ(mixer.isOpen, 0);
}

TEST_F(Mixer, IdleMixerGivesSilenceInBothBlocksInTurn)
{
    EXPECT_THAT(next(), Each(int16_t {0}));
    EXPECT_EQ(mixer.nextBuffer, 1u);
    EXPECT_THAT(next(), Each(int16_t {0}));
    EXPECT_EQ(mixer.nextBuffer, 0u);
}

TEST_F(Mixer, GainIsHalvedAndTheSumShiftedByEight)
{
    const std::vector<int16_t> sample = pattern(1000);
    const int32_t id = add(sample);
    for (uint32_t gain : {256u, 100u, 3u}) {
        mixer.play(static_cast<uint32_t>(id), 1, gain);
        const std::vector<int16_t> out = next();
        for (size_t j = 0; j < sample.size(); ++j)
            ASSERT_EQ(out[j], (sample[j] * static_cast<int32_t>(gain / 2)) >> 8) << "gain " << gain << " at " << j;
        EXPECT_THAT(std::vector<int16_t>(out.begin() + 1000, out.end()), Each(int16_t {0}));
    }
}

TEST_F(Mixer, TwoFullScaleVoicesReachFullScale)
{
    const std::vector<int16_t> high = constant(3000, 32767);
    const std::vector<int16_t> low = constant(3000, -32767);
    const int32_t up = add(high);
    const int32_t down = add(low);

    mixer.play(static_cast<uint32_t>(up), 1, 256);
    EXPECT_THAT(next(), Each(int16_t {16383})); // one voice: half its amplitude
    mixer.play(static_cast<uint32_t>(up), 1, 256); // the first is 2205 samples in
    const std::vector<int16_t> out = next();
    EXPECT_EQ(out[0], 32767); // both together: exactly full scale, no clipping needed
    EXPECT_EQ(out[794], 32767);
    EXPECT_EQ(out[795], 16383); // the first one has ended

    next();
    mixer.play(static_cast<uint32_t>(down), 1, 256);
    mixer.play(static_cast<uint32_t>(down), 1, 256);
    EXPECT_THAT(next(), Each(int16_t {-32767}));
}

TEST_F(Mixer, ThreeVoicesClipAtPlusMinus32767)
{
    const std::vector<int16_t> high = constant(3000, 32767);
    const std::vector<int16_t> low = constant(3000, -32768);
    const int32_t up = add(high);
    const int32_t down = add(low);
    for (int v = 0; v < 3; ++v)
        mixer.play(static_cast<uint32_t>(up), 1, 256);
    EXPECT_THAT(next(), Each(int16_t {32767}));
    next();
    for (int v = 0; v < 3; ++v)
        mixer.play(static_cast<uint32_t>(down), 1, 256);
    EXPECT_THAT(next(), Each(int16_t {-32767}));
    next();
    // Two voices at the lowest value sum to -32768: never produced either.
    for (int v = 0; v < 2; ++v)
        mixer.play(static_cast<uint32_t>(down), 1, 256);
    EXPECT_THAT(next(), Each(int16_t {-32767}));
}

TEST_F(Mixer, RepeatsPlayBackToBackAcrossBlocks)
{
    const std::vector<int16_t> sample = pattern(1000);
    mixer.play(static_cast<uint32_t>(add(sample)), 3, 256);
    std::vector<int16_t> stream = next();
    const std::vector<int16_t> second = next();
    stream.insert(stream.end(), second.begin(), second.end());
    for (size_t j = 0; j < 3000; ++j)
        ASSERT_EQ(stream[j], sample[j % 1000] >> 1) << j;
    EXPECT_THAT(std::vector<int16_t>(stream.begin() + 3000, stream.end()), Each(int16_t {0}));
    EXPECT_EQ(busyVoices(), 0);
}

TEST_F(Mixer, AShortSoundFreesItsVoiceForTheNextPlay)
{
    const int32_t shortId = add(pattern(100));
    const int32_t longId = add(pattern(10000));
    mixer.play(static_cast<uint32_t>(shortId), 1, 256);
    mixer.play(static_cast<uint32_t>(longId), 1, 256);
    EXPECT_EQ(mixer.voices[0].sampleId.load(), shortId);
    EXPECT_EQ(mixer.voices[1].sampleId.load(), longId);
    next();
    EXPECT_EQ(mixer.voices[0].sampleId.load(), -1);
    EXPECT_EQ(mixer.voices[1].sampleId.load(), longId);
    mixer.play(static_cast<uint32_t>(longId), 1, 256);
    EXPECT_EQ(mixer.voices[0].sampleId.load(), longId); // the lowest free voice
}

TEST_F(Mixer, GainOneHoldsAVoiceInaudibly)
{
    mixer.play(static_cast<uint32_t>(add(constant(3000, 32767))), 1, 1);
    EXPECT_THAT(next(), Each(int16_t {0}));
    EXPECT_EQ(busyVoices(), 1); // 795 samples still to go
    EXPECT_THAT(next(), Each(int16_t {0}));
    EXPECT_EQ(busyVoices(), 0);
}

TEST_F(Mixer, ANinthSoundIsDropped)
{
    const std::vector<int16_t> sample = constant(5000, 1000);
    for (int i = 0; i < 9; ++i)
        ASSERT_EQ(add(sample), i);
    for (uint32_t id = 0; id < 9; ++id)
        mixer.play(id, 1, 256);
    for (uint32_t v = 0; v < kVoiceCount; ++v)
        EXPECT_EQ(mixer.voices[v].sampleId.load(), static_cast<int32_t>(v));
    // Eight voices of 1000 at gain 128: 8 * 1000 * 128 >> 8.
    EXPECT_THAT(next(), Each(int16_t {4000}));
    // Nothing was queued: once they end, only silence.
    next();
    next();
    EXPECT_EQ(busyVoices(), 0);
    EXPECT_THAT(next(), Each(int16_t {0}));
}

TEST_F(Mixer, UnregisteredIdsAreFreedAtTheNextFill)
{
    add(pattern(100));
    mixer.play(100, 5, 256); // below 128, never registered: length 0
    EXPECT_EQ(mixer.voices[0].sampleId.load(), 100);
    EXPECT_THAT(next(), Each(int16_t {0}));
    EXPECT_EQ(busyVoices(), 0);
    mixer.play(128, 1, 256); // outside the registry: dropped at once
    mixer.play(0xFFFFFFFFu, 1, 256);
    EXPECT_EQ(busyVoices(), 0);
}

TEST_F(Mixer, RegistryHolds128Samples)
{
    const std::vector<int16_t> sample = pattern(10);
    for (int i = 0; i < 128; ++i)
        ASSERT_EQ(add(sample), i);
    EXPECT_EQ(add(sample), -1);
    EXPECT_EQ(mixer.registeredCount, 128u);
}

TEST_F(Mixer, EmptySampleWithManyRepeatsEndsAtOnce)
{
    const int32_t id = mixer.registerSample(nullptr, 0); // a cache file without data
    mixer.play(static_cast<uint32_t>(id), 0xFFFFFFFFu, 256);
    EXPECT_THAT(next(), Each(int16_t {0}));
    EXPECT_EQ(busyVoices(), 0);
}

// The test keeps the output's time: an open device whose finished blocks
// the test refills by hand, as the device's refill thread would.
class HandDevice final : public AudioDevice {
public:
    bool open(uint32_t, uint32_t, RefillFunction, void*) override { return opened = true; }
    bool write(const int16_t*) override { return opened; }
    void start() override {}
    void close() override { opened = false; }
    bool isOpen() const override { return opened; }

private:
    bool opened = false;
};

// The mixer open on the test's device, with one sample the caller lends it.
class LentMixer : public Mixer {
protected:
    HandDevice device;

    void SetUp() override
    {
        mixer.device = &device;
        ASSERT_TRUE(mixer.open()); // two blocks of silence are out
    }
    void TearDown() override { mixer.close(); }
    bool lend(const std::vector<int16_t>& samples, uint32_t gain = 256)
    {
        return mixer.playLent(samples.data(), static_cast<uint32_t>(samples.size()), gain);
    }
};

// The lent sample and a game sound started in the block after it, mixed
// exactly: the lent one halved at gain 256, the game's at half its own gain,
// summed and shifted as any two voices are.
TEST_F(LentMixer, IsMixedSampleForSampleBesideARegisteredOne)
{
    const std::vector<int16_t> lent = pattern(6000);
    std::vector<int16_t> game = pattern(3000);
    std::reverse(game.begin(), game.end());
    const int32_t id = add(game);
    for (uint32_t gain : {256u, 77u}) {
        ASSERT_TRUE(lend(lent, gain));
        std::vector<int16_t> stream = next();
        mixer.play(static_cast<uint32_t>(id), 2, 200);
        for (int b = 0; b < 4; ++b) {
            const std::vector<int16_t> block = next();
            stream.insert(stream.end(), block.begin(), block.end());
        }
        for (size_t j = 0; j < stream.size(); ++j) {
            const int32_t fromLent = j < lent.size() ? lent[j] * static_cast<int32_t>(gain / 2) : 0;
            const size_t g = j - kBlockSamples; // the game's sound starts one block later
            const int32_t fromGame = j >= kBlockSamples && g < 2 * game.size() ? game[g % game.size()] * 100 : 0;
            ASSERT_EQ(stream[j], std::clamp((fromLent + fromGame) >> 8, -32767, 32767)) << "gain " << gain << " at " << j;
        }
        EXPECT_FALSE(mixer.lentPlaying()); // played once, to its end
        EXPECT_EQ(busyVoices(), 0);
    }
}

// Whatever the preview does, the game's sounds take the same voices and are
// mixed the same: the blocks differ from those without it by the preview's
// own share only.
TEST_F(LentMixer, GameSoundsPlayAsWithoutIt)
{
    const std::vector<int16_t> lent = constant(5000, 2);
    const std::vector<int16_t> game = pattern(4000);
    const int32_t id = add(game);
    const auto run = [&](bool withPreview) {
        std::vector<int16_t> stream;
        if (withPreview) {
            EXPECT_TRUE(lend(lent));
        }
        mixer.play(static_cast<uint32_t>(id), 1, 256);
        for (int b = 0; b < 3; ++b) {
            const std::vector<int16_t> block = next();
            stream.insert(stream.end(), block.begin(), block.end());
        }
        return stream;
    };
    const std::vector<int16_t> without = run(false);
    const std::vector<int16_t> with = run(true);
    for (size_t j = 0; j < with.size(); ++j)
        ASSERT_EQ(with[j], j < lent.size() ? without[j] + 1 : without[j]) << j; // the preview adds 2 * 128 >> 8
}

// stopLent only asks: the voice is handed back when the next block starts,
// which the preview no longer sounds in; after that the mixer never reads
// the caller's samples again, which may then be freed. A game sound goes on.
TEST_F(LentMixer, StopHandsTheVoiceBackAtTheNextBlock)
{
    auto lent = std::make_unique<std::vector<int16_t>>(constant(20000, 1000));
    const int32_t id = add(constant(20000, 60));
    ASSERT_TRUE(lend(*lent));
    mixer.play(static_cast<uint32_t>(id), 1, 256);
    EXPECT_THAT(next(), Each(int16_t {530}));
    mixer.stopLent();
    EXPECT_TRUE(mixer.lentPlaying()); // until the refill carries it out
    EXPECT_FALSE(lend(*lent));
    EXPECT_THAT(next(), Each(int16_t {30}));
    EXPECT_FALSE(mixer.lentPlaying());
    EXPECT_EQ(mixer.voices[0].sampleId.load(), -1);
    EXPECT_EQ(mixer.voices[1].sampleId.load(), id);
    std::fill(lent->begin(), lent->end(), int16_t {32767});
    lent.reset();
    EXPECT_THAT(next(), Each(int16_t {30}));
}

// A stop asked for after the preview ended by itself (a caller that did not
// look) does not cut the next preview short.
TEST_F(LentMixer, AStopAfterTheEndLeavesTheNextPreviewAlone)
{
    const std::vector<int16_t> shortOne = constant(100, 1000);
    const std::vector<int16_t> longOne = constant(5000, 1000);
    ASSERT_TRUE(lend(shortOne));
    next();
    EXPECT_FALSE(mixer.lentPlaying());
    mixer.stopLent();
    ASSERT_TRUE(lend(longOne));
    EXPECT_THAT(next(), Each(int16_t {500}));
    EXPECT_TRUE(mixer.lentPlaying());
}

// Refused, taking no voice: while it plays (the caller stops first), with
// every voice busy, and on a mixer that is not open. play never reaches it.
TEST_F(LentMixer, IsRefusedWhilePlayingWithNoFreeVoiceAndWhenNotOpen)
{
    const std::vector<int16_t> lent = constant(5000, 1000);
    ASSERT_TRUE(lend(lent));
    EXPECT_FALSE(lend(lent));
    EXPECT_FALSE(lend(constant(10, 1)));
    EXPECT_EQ(busyVoices(), 1);
    mixer.stopLent();
    next();
    EXPECT_TRUE(lend(lent)); // once handed back
    mixer.stopLent();
    next();

    const int32_t id = add(constant(5000, 1));
    for (uint32_t v = 0; v < kVoiceCount; ++v)
        mixer.play(static_cast<uint32_t>(id), 1, 256);
    EXPECT_FALSE(lend(lent));
    EXPECT_FALSE(mixer.lentPlaying());

    SoundMixer closed;
    EXPECT_FALSE(closed.playLent(lent.data(), 5000, 256));
    closed.play(static_cast<uint32_t>(kLentSample), 1, 256);
    for (const Voice& voice : closed.voices)
        EXPECT_EQ(voice.sampleId.load(), -1);
}

// Without a refill thread of its own the voice is free the moment stopLent
// returns: once the mixer is closed, and on a simulated device, whose
// refills the window thread calls itself.
TEST_F(LentMixer, WithoutARefillThreadStopFreesAtOnce)
{
    const std::vector<int16_t> lent = constant(5000, 1000);
    ASSERT_TRUE(lend(lent));
    mixer.close();
    EXPECT_TRUE(mixer.lentPlaying()); // closing keeps the voices as they are
    mixer.stopLent();
    EXPECT_FALSE(mixer.lentPlaying());

    mixer.simulatedDevice = true;
    ASSERT_TRUE(mixer.open());
    ASSERT_TRUE(lend(lent));
    next();
    mixer.stopLent();
    EXPECT_FALSE(mixer.lentPlaying());
    EXPECT_THAT(next(), Each(int16_t {0}));
}

// Opening again and forgetting the samples free every voice, the lent
// sample's with them, and forget its record.
TEST_F(LentMixer, OpenAndForgetSamplesFreeIt)
{
    const std::vector<int16_t> lent = constant(5000, 1000);
    for (const bool forget : {false, true}) {
        ASSERT_TRUE(lend(lent));
        mixer.close();
        if (forget)
            mixer.forgetSamples();
        else
            ASSERT_TRUE(mixer.open());
        EXPECT_FALSE(mixer.lentPlaying()) << forget;
        EXPECT_EQ(mixer.lent.data, nullptr) << forget;
        EXPECT_EQ(mixer.lent.length, 0u) << forget;
        if (forget) {
            ASSERT_TRUE(mixer.open());
        }
    }
}

} // namespace
} // namespace qm
