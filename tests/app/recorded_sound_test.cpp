// The sound of scripted walks through the real program on the demo data,
// recorded with a WavRecorder on the script's clock and read back with
// libsndfile. Every recording is compared, sample for sample, with a mix the
// test makes itself from the registered samples and the sounds the walk must
// start: footsteps, the door, the first ambient sound, a spell and its
// impact, repeats across a block boundary and a ninth sound with eight busy.

#include "numerics/fixed_math.h"
#include "app/program.h"
#include "app/script.h"
#include "sound/wav_recorder.h"
#include "tests/app/offscreen_application.h"
#include "tests/support/demo_data.h"
#include "tests/support/test_support.h"
#include "world/game_context.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace qm {
namespace {

constexpr uint32_t kBlock = 2205;    // samples in 50 ms at 44,100 Hz
constexpr uint32_t kBlockMs = 50;
constexpr uint32_t kPassMs = 16;     // a script's default pass

// A sound the walk starts: the sample, its repeat count and gain, and the
// script clock (ms since start) of the pass or message that started it.
struct Played {
    uint64_t at = 0;
    uint32_t id = 0;
    uint32_t repeats = 1;
    uint32_t gain = 256;
};

// The recording's block that first carries a sound started at `at`: two
// silent blocks go out at start, and the refill at the k-th block end
// (50 k ms) is block k + 1, so a sound started at t is in block t / 50 + 2.
uint64_t firstBlockOf(uint64_t at) { return at / kBlockMs + 2; }

// The mixer's output for `blocks` blocks, worked out sample by sample from
// the samples and the sounds started: eight voices, each sound taking the
// lowest free one when it is started (dropped when none is free), playing
// its sample `repeats` times at gain / 2, the sum shifted right by 8 and
// clipped to +/-32767. A voice is free again as soon as its last round ends;
// an empty sample holds its voice until the next block.
std::vector<int16_t> expectedMix(const std::vector<std::vector<int16_t>>& samples, std::vector<Played> played,
                                 uint64_t blocks)
{
    struct Voice {
        bool busy = false;
        uint32_t id = 0;
        uint32_t roundsLeft = 0;
        int32_t gain = 0;
        size_t position = 0;
    };
    Voice voices[8];
    std::stable_sort(played.begin(), played.end(),
                     [](const Played& a, const Played& b) { return firstBlockOf(a.at) < firstBlockOf(b.at); });
    std::vector<int16_t> out(blocks * kBlock, 0);
    size_t next = 0;
    for (uint64_t block = 0; block < blocks; ++block) {
        for (; next < played.size() && firstBlockOf(played[next].at) == block; ++next) {
            for (Voice& voice : voices) {
                if (voice.busy)
                    continue;
                voice = {true, played[next].id, played[next].repeats, static_cast<int32_t>(played[next].gain / 2), 0};
                break;
            }
        }
        for (Voice& voice : voices)
            if (voice.busy && samples[voice.id].empty())
                voice.busy = false;
        for (uint32_t j = 0; j < kBlock; ++j) {
            int64_t sum = 0;
            for (Voice& voice : voices) {
                if (!voice.busy)
                    continue;
                const std::vector<int16_t>& sample = samples[voice.id];
                sum += int64_t {sample[voice.position]} * voice.gain;
                if (++voice.position == sample.size()) {
                    voice.position = 0;
                    if (--voice.roundsLeft == 0)
                        voice.busy = false;
                }
            }
            out[block * kBlock + j] = static_cast<int16_t>(std::clamp<int64_t>(sum >> 8, -32767, 32767));
        }
    }
    return out;
}

struct Recording {
    bool ok = false;
    int format = 0;
    int channels = 0;
    int rate = 0;
    std::vector<int16_t> samples;
};

Recording readWithSndfile(const std::string& path)
{
    Recording recording;
    SF_INFO info {};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (file == nullptr)
        return recording;
    recording.format = info.format;
    recording.channels = info.channels;
    recording.rate = info.samplerate;
    recording.samples.resize(static_cast<size_t>(info.frames) * static_cast<size_t>(info.channels));
    recording.ok = sf_read_short(file, recording.samples.data(), static_cast<sf_count_t>(recording.samples.size()))
        == static_cast<sf_count_t>(recording.samples.size());
    sf_close(file);
    return recording;
}

class RecordedWalk : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::offscreenApplication();
        Outcome created = recorder.create(wavPath, 44100);
        ASSERT_TRUE(created.ok) << created.reason;
        program.sound.recorder = &recorder;
        ASSERT_TRUE(program.start(test::demoDataFolder(), true));
        for (uint32_t id = 0; id < mixer().registeredCount; ++id) {
            const RegisteredSample& sample = mixer().registry[id];
            samples.emplace_back(sample.data, sample.data + sample.length);
        }
        samples.resize(128);
    }

    void run(const std::string& script)
    {
        std::vector<ScriptCommand> commands;
        ScriptError error;
        ASSERT_TRUE(parseScript(script, commands, error)) << error.line << ": " << error.reason;
        ASSERT_TRUE(runScript(program, commands, error)) << error.line << ": " << error.reason;
    }

    GameContext& world() { return *program.world; }
    SoundMixer& mixer() { return program.sound.mixer; }
    uint64_t now() const { return program.sound.clock.elapsed; }

    // One pass of `dt` ms. An ambient sound it started (the world's timer
    // was wound up again) is expected with the sample and gain it drew: its
    // voice is the one of an ambient sample still at its start, as no block
    // has been mixed since.
    void pass(uint32_t dt)
    {
        const uint32_t timer = world().ambientTimer;
        run("frame " + std::to_string(dt) + "\n");
        if (world().ambientTimer <= timer)
            return;
        ambientAt.push_back(now());
        for (const Voice& voice : mixer().voices) {
            const int32_t id = voice.sampleId.load();
            if ((id == 9 || id == 14 || id == 15 || id == 61 || id == 72) && voice.position == 0) {
                played.push_back({now(), static_cast<uint32_t>(id), 1, voice.gain * 2});
                return;
            }
        }
        ADD_FAILURE() << "no voice took the ambient sound at " << now();
    }

    // Passes of 16 ms (the last one shorter) until `ms` have passed, as
    // "wait" makes them.
    void wait(uint32_t ms)
    {
        for (uint32_t left = ms; left > 0;) {
            const uint32_t dt = std::min(left, kPassMs);
            left -= dt;
            pass(dt);
        }
    }

    // Walks forward for `ms` and expects a footstep for every 0.625 cells
    // walked, left and right in turn, on a floor all the way.
    void walkForward(uint32_t ms)
    {
        run("key down up\n");
        for (uint32_t left = ms; left > 0;) {
            const uint32_t dt = std::min(left, kPassMs);
            left -= dt;
            stepDistance += 32 * dt;
            if (stepDistance >= 20480) {
                stepDistance -= 20480;
                leftFoot = !leftFoot;
                played.push_back({now() + dt, leftFoot ? 12u : 13u, 1, 256});
            }
            pass(dt);
            ASSERT_GE(world().player.eyeHeight, 0x8000); // never in the pool
        }
        run("key up up\n");
    }

    void turn(const char* key, uint32_t ms)
    {
        run(std::string("key down ") + key + "\n");
        wait(ms);
        run(std::string("key up ") + key + "\n");
    }

    // From the start (15.5, 16.5) facing south: east one cell, north three,
    // then facing the door half a cell away, the cursor on it.
    void toTheDoor()
    {
        turn("left", 819);
        walkForward(1024);
        turn("left", 819);
        walkForward(3072);
        turn("right", 819);
        run("mouse move 320 146\n");
        pass(16);
    }

    // Ends the run and compares the whole recording with the expected mix.
    void expectTheRecordingIsTheMix()
    {
        const uint64_t blocks = 2 + program.sound.clock.refills;
        program.finish();
        recorder.close();
        const Recording recording = readWithSndfile(wavPath);
        ASSERT_TRUE(recording.ok);
        EXPECT_EQ(recording.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
        EXPECT_EQ(recording.channels, 1);
        EXPECT_EQ(recording.rate, 44100);
        ASSERT_EQ(recording.samples.size(), blocks * kBlock);
        const std::vector<int16_t> expected = expectedMix(samples, played, blocks);
        for (size_t i = 0; i < expected.size(); ++i)
            ASSERT_EQ(recording.samples[i], expected[i]) << "block " << i / kBlock << ", sample " << i % kBlock;
    }

    test::TempFolder folder;
    std::string wavPath = folder.file("walk.wav");
    WavRecorder recorder;
    Program program;
    std::vector<std::vector<int16_t>> samples; // by sample id
    std::vector<Played> played;
    std::vector<uint64_t> ambientAt; // script clock of each ambient sound
    uint32_t stepDistance = 0;
    bool leftFoot = false;
};

TEST_F(RecordedWalk, SilenceUntilFootstepsEachInTheBlockAfterItsPass)
{
    wait(1960);
    walkForward(1300); // two steps: after 640 and 1280 ms
    ASSERT_EQ(played.size(), 2u);
    // The first falls on a block's end: it waits for the refill after it.
    EXPECT_EQ(played[0].at, 2600u);
    EXPECT_EQ(played[1].at, 3240u);
    // Minimised, the world stands still but the blocks go on.
    run("wait 500\nminimize\nwait 333\nrestore\nframe 7\n");
    EXPECT_EQ(now(), 4100u);
    EXPECT_EQ(program.sound.clock.refills, 82u);
    expectTheRecordingIsTheMix();
}

TEST_F(RecordedWalk, TheDoorOpensWithItsSoundAndClosesAtHalfGain)
{
    toTheDoor();
    const Door& door = world().level.doors[1];
    ASSERT_EQ(door.state, Cell::SwingDoor);
    // The next pass hands the world the click before its clock moves on:
    // the sound starts at the clock of the pass before.
    run("mouse down left\nmouse up left\n");
    played.push_back({now(), 49, 1, 256});
    pass(16);
    ASSERT_EQ(door.state, Cell::SwingDoor | Door::Opening);
    wait(1500 - 16);
    ASSERT_EQ(door.state, Cell::SwingDoor | Door::Open);
    // Through the doorway and down the corridor: four cells on, it closes.
    walkForward(4700);
    wait(200);
    ASSERT_EQ(door.state & Door::Closing, Door::Closing);
    // The world's clock has stood still at no time in this walk, so it is
    // the script's and tells when the door began to close.
    EXPECT_EQ(world().clock, now());
    played.push_back({door.startTime, 49, 1, 128});
    // The first pass at or after 10,000 ms on the world's clock.
    ASSERT_EQ(ambientAt.size(), 1u);
    EXPECT_GE(ambientAt[0], 10000u);
    EXPECT_LT(ambientAt[0], 10016u);
    expectTheRecordingIsTheMix();
}

TEST_F(RecordedWalk, TheFirstAmbientSoundAtTenSecondsWithTheDrawnGain)
{
    wait(9984);
    for (const Voice& voice : mixer().voices)
        ASSERT_EQ(voice.sampleId.load(), -1);
    EXPECT_TRUE(ambientAt.empty());
    pass(16);
    EXPECT_EQ(ambientAt, std::vector<uint64_t> {10000});
    // The pass at 10,000 ms drew the sample and the gain: whatever the
    // random numbers were, one ambient voice must now wait for its block.
    const Voice& voice = mixer().voices[0];
    const int32_t id = voice.sampleId.load();
    EXPECT_TRUE(id == 9 || id == 14 || id == 15 || id == 61 || id == 72) << id;
    EXPECT_GE(voice.gain, 32u);
    EXPECT_LE(voice.gain, 95u);
    EXPECT_EQ(voice.position, 0u);
    EXPECT_EQ(mixer().voices[1].sampleId.load(), -1);
    EXPECT_GE(world().ambientTimer, 10000u);
    wait(3000);
    expectTheRecordingIsTheMix();
}

// Clicks at a screen-unit position of the 640 x 400 frame.
std::string clickAt(int x, int y)
{
    return "mouse move " + std::to_string(2 * x) + " " + std::to_string(2 * y) + "\nframe\nmouse down left\nmouse up left\n";
}

TEST_F(RecordedWalk, AFireballsCastAndItsImpactAtTheWall)
{
    // Open the spell list, pick "Fireball" and click it again: the next pass casts.
    run("mouse move 320 146\nframe\n" + clickAt(100, 185) + clickAt(260, 188) + clickAt(260, 188));
    run("frame\n");
    ASSERT_EQ(world().hands.castEffect, 2);
    played.push_back({now(), 56, 1, 256});
    // Pass by pass until it meets the south wall half a cell ahead.
    const Projectile& fireball = world().level.projectiles[0];
    for (int pass = 0; pass < 100 && fireball.state == ProjectileState::Flying; ++pass) {
        const int32_t distance = fixedLength(fireball.x - world().player.x, fireball.z - world().player.z);
        run("frame\n");
        if (fireball.state == ProjectileState::Exploding) {
            const int32_t gain = 256 - (distance >> 11);
            ASSERT_GT(gain, 0);
            played.push_back({now(), 19, 1, static_cast<uint32_t>(gain)});
        }
    }
    ASSERT_EQ(static_cast<int32_t>(fireball.state), 2);
    wait(2000);
    expectTheRecordingIsTheMix();
}

TEST_F(RecordedWalk, ThreeRoundsAcrossABlockBoundaryAndANinthSoundDropped)
{
    // The shortest sound longer than a third of a block, three times over:
    // its rounds run on across block ends without a gap.
    uint32_t shortest = 0;
    uint32_t longest = 0;
    for (uint32_t id = 0; id < samples.size(); ++id) {
        if (3 * samples[id].size() > kBlock
            && (samples[shortest].size() * 3 <= kBlock || samples[id].size() < samples[shortest].size()))
            shortest = id;
        if (samples[id].size() > samples[longest].size())
            longest = id;
    }
    ASSERT_GT(3 * samples[shortest].size(), kBlock);
    ASSERT_GT(samples[longest].size(), 4 * kBlock);
    run("wait 130\n");
    program.sound.hear({ static_cast<SoundId>(shortest), 3, 256 });
    played.push_back({now(), shortest, 3, 256});
    // Nine long sounds at once: the eight voices take eight, the ninth is
    // lost; their sum clips.
    run("wait 250\n");
    for (uint32_t i = 0; i < 9; ++i) {
        program.sound.hear({ static_cast<SoundId>(longest), 1, 256 - 10 * i });
        played.push_back({now(), longest, 1, 256 - 10 * i});
    }
    run("wait 100\n");
    // With all eight busy, a sound started now is lost too.
    program.sound.hear({ static_cast<SoundId>(shortest), 1, 256 });
    played.push_back({now(), shortest, 1, 256});
    run("wait 1000\n");
    expectTheRecordingIsTheMix();
}

} // namespace
} // namespace qm
