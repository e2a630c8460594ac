// Sound as a user meets it: build/quellmar in a child process on the demo
// data. A scripted run's recording is the same file every time; a place that
// cannot be written stops the program before its window; a live run killed
// in the middle leaves a whole WAV of the blocks it played; without a sound
// device the blocks are recorded on the wall clock; and a start without a
// sound card says so in one line of ours, with nothing of the sound
// library's or of Qt's about it.

#include "tests/support/demo_data.h"
#include "tests/support/run_program.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace qm {
namespace {

using namespace std::chrono_literals;

constexpr sf_count_t kBlock = 2205;

// build/quellmar's arguments for a run without a window.
std::vector<std::string> headless(std::vector<std::string> arguments)
{
    arguments.insert(arguments.begin(), "--headless");
    return arguments;
}

struct Finished {
    int status = -1;
    std::string err;
};

Finished runQuellmar(const std::vector<std::string>& arguments, const std::string& input = "")
{
    test::QuellmarProcess program(headless(arguments), { "SDL_AUDIODRIVER=dummy" }, input);
    Finished run;
    run.status = program.wait();
    run.err = program.err();
    return run;
}

// Frames libsndfile finds in a 16-bit mono 44,100 Hz WAV, or -1.
sf_count_t framesOf(const std::string& path, std::vector<int16_t>* samples = nullptr)
{
    SF_INFO info {};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (file == nullptr)
        return -1;
    sf_count_t frames = info.frames;
    if (info.channels != 1 || info.samplerate != 44100 || info.format != (SF_FORMAT_WAV | SF_FORMAT_PCM_16))
        frames = -1;
    if (samples != nullptr && frames >= 0) {
        samples->resize(static_cast<size_t>(frames));
        if (sf_read_short(file, samples->data(), frames) != frames)
            frames = -1;
    }
    sf_close(file);
    return frames;
}

// To the door, click it, through it and down the corridor, past ten seconds.
constexpr const char* kWalk = "key down left\nwait 819\nkey up left\nkey down up\nwait 1024\nkey up up\n"
                              "key down left\nwait 819\nkey up left\nkey down up\nwait 3072\nkey up up\n"
                              "key down right\nwait 819\nkey up right\nmouse move 320 146\nframe\n"
                              "mouse down left\nmouse up left\nwait 1500 10\nkey down up\nwait 4700 20\n"
                              "key up up\nwait 1000 33\n";

TEST(AudioOut, TheSameScriptRecordsTheSameFileEveryRun)
{
    test::TempFolder folder;
    const std::string script = folder.file("walk.txt");
    test::writeFile(script, std::string(kWalk));
    const std::string& data = test::demoDataFolder();
    const Finished first = runQuellmar({ "--script", script, "--audio-out", folder.file("first.wav"), data });
    ASSERT_EQ(first.status, 0) << first.err;
    const Finished again = runQuellmar({ "--audio-out=" + folder.file("again.wav"), "--script", script, data });
    ASSERT_EQ(again.status, 0) << again.err;

    std::vector<int16_t> samples;
    const sf_count_t frames = framesOf(folder.file("first.wav"), &samples);
    // Two silent blocks, then one refill for each 50 ms of the script's clock.
    const sf_count_t milliseconds = 819 * 3 + 1024 + 3072 + 16 + 1500 + 4700 + 1000;
    EXPECT_EQ(frames, (2 + milliseconds / 50) * kBlock);
    EXPECT_TRUE(std::all_of(samples.begin(), samples.begin() + 2 * kBlock, [](int16_t s) { return s == 0; }));
    EXPECT_TRUE(std::any_of(samples.begin(), samples.end(), [](int16_t s) { return s != 0; }));
    EXPECT_EQ(test::readFile(folder.file("first.wav")), test::readFile(folder.file("again.wav")));
}

TEST(AudioOut, APlaceThatCannotBeWrittenExitsWithTwoBeforeTheWindow)
{
    test::TempFolder folder;
    for (const std::string& place : { folder.file("no/such/folder/out.wav"), folder.path() }) {
        const Finished run = runQuellmar({ "--audio-out", place, "--script", "-", folder.path() }, "frame\n");
        EXPECT_EQ(run.status, 2) << place;
        EXPECT_NE(run.err.find("cannot write the sound to '" + place + "'"), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err; // one line
        // Nothing started: no cache warning, no sound cache.
        EXPECT_FALSE(test::exists(folder.file("Cache")));
    }
    EXPECT_EQ(runQuellmar({ "--audio-out" }).status, 2);
    EXPECT_EQ(runQuellmar({ "--audio-out", "" }).status, 2);
    EXPECT_EQ(runQuellmar({ "--audio-out", "a.wav", "--audio-out", "b.wav" }).status, 2);
}

TEST(AudioOut, ALiveRunKilledInTheMiddleLeavesAWholeWav)
{
    test::TempFolder folder;
    const std::string wav = folder.file("live.wav");
    test::QuellmarProcess program(headless({ "--audio-out", wav, test::demoDataFolder() }), { "SDL_AUDIODRIVER=dummy" });
    ASSERT_TRUE(program.started());
    // The device plays in real time: wait for a few blocks past the first two.
    program.waitFor([&] { return test::fileSize(wav) >= 46 + 6 * kBlock * 2; }, 15s);
    program.signal(SIGKILL);
    EXPECT_EQ(program.wait(), 128 + SIGKILL);

    std::vector<int16_t> samples;
    const sf_count_t frames = framesOf(wav, &samples);
    ASSERT_GE(frames, 6 * kBlock);
    EXPECT_EQ(frames % kBlock, 0);
    // A block written just before the kill may be in the file beyond what
    // the header counts, never the other way round.
    EXPECT_GE(test::fileSize(wav), static_cast<uint64_t>(46 + frames * 2));
    EXPECT_LE(test::fileSize(wav), static_cast<uint64_t>(46 + (frames + kBlock) * 2));
    // Nothing sounds in the first seconds of standing still.
    EXPECT_TRUE(std::all_of(samples.begin(), samples.end(), [](int16_t s) { return s == 0; }));
}

// SDL's dummy driver plays nothing but opens; an unknown driver cannot open;
// ALSA with a device that is not there is a machine without a sound card,
// whatever this one has. None has XDG_RUNTIME_DIR, as a session without a
// login has none (Qt notes that at every start).
const std::vector<std::string> kDummyDriver { "SDL_AUDIODRIVER=dummy", "XDG_RUNTIME_DIR" };
const std::vector<std::string> kNoDriver { "SDL_AUDIODRIVER=quellmar-no-such-driver", "XDG_RUNTIME_DIR" };
const std::vector<std::string> kNoSoundCard { "SDL_AUDIODRIVER=alsa", "AUDIODEV=quellmar_no_such_card",
                                              "XDG_RUNTIME_DIR" };

// The demo data with its sound cache made, so that a start is quiet about it.
const std::string& demoDataWithCache()
{
    static const bool made = runQuellmar({ "--script", "-", test::demoDataFolder() }, "frame\n").status == 0;
    EXPECT_TRUE(made);
    return test::demoDataFolder();
}

// The sound effects as the program converted them.
std::vector<std::vector<int16_t>> cachedSounds()
{
    std::vector<std::vector<int16_t>> sounds;
    for (const auto& file : std::filesystem::directory_iterator(demoDataWithCache() + "Cache")) {
        std::vector<int16_t> samples;
        if (framesOf(file.path().string(), &samples) > 0)
            sounds.push_back(samples);
    }
    return sounds;
}

// True when the block at `start` begins a sound of `sounds` played alone at a
// voice gain (the gain the world asks for, halved) of 0 to 128: the mixer's
// sum, shifted right by 8, for the next two blocks or the sound's length.
bool beginsOneOf(const std::vector<int16_t>& recording, size_t start, const std::vector<std::vector<int16_t>>& sounds)
{
    for (const std::vector<int16_t>& sound : sounds) {
        const size_t length = std::min({ sound.size(), recording.size() - start, size_t {2 * kBlock} });
        for (int32_t gain = 0; gain <= 128; ++gain) {
            size_t j = 0;
            while (j < length && recording[start + j] == std::clamp((sound[j] * gain) >> 8, -32767, 32767))
                ++j;
            if (j == length && length > 0)
                return true;
        }
    }
    return false;
}

// A window with no sound device to open records what the device would have
// played, block by block on the real clock: as many samples as the time it
// ran, the first of the dungeon's sounds (the first ambient sound, ten
// seconds in) among them, mixed as the device's would be.
TEST(AudioOut, WithoutADeviceTheWallClockTakesTheBlocks)
{
    const std::string& data = demoDataWithCache();
    test::TempFolder folder;
    const std::string wav = folder.file("live.wav");
    const auto launched = std::chrono::steady_clock::now();
    test::QuellmarProcess program(headless({ "--audio-out", wav, data }), kNoDriver);
    ASSERT_TRUE(program.started());
    ASSERT_TRUE(program.waitFor([&] { return test::fileSize(wav) > 46; })) << program.err();
    const auto firstBlocks = std::chrono::steady_clock::now();
    const auto terminate = firstBlocks + 12s;
    std::this_thread::sleep_until(terminate);
    program.signal(SIGTERM);
    EXPECT_EQ(program.wait(), 0);
    const auto ended = std::chrono::steady_clock::now();

    const std::vector<std::string> said = test::lines(program.err());
    ASSERT_EQ(said.size(), 1u) << program.err();
    EXPECT_NE(said[0].find("quellmar: no sound device could be opened"), std::string::npos) << said[0];

    std::vector<int16_t> samples;
    const sf_count_t frames = framesOf(wav, &samples);
    EXPECT_EQ(frames % kBlock, 0);
    // Two blocks at the start, then one for every 50 ms of the wall clock:
    // never ahead of the time the program ran, and behind only by the time
    // before the first blocks and a block or two being refilled.
    const auto milliseconds = [](auto span) {
        return static_cast<sf_count_t>(std::chrono::duration_cast<std::chrono::milliseconds>(span).count());
    };
    EXPECT_LE(frames, (2 + milliseconds(ended - launched) / 50) * kBlock);
    EXPECT_GE(frames, (milliseconds(terminate - firstBlocks) / 50 - 4) * kBlock);

    // Silence until the first ambient sound, ten seconds into the world's
    // time (the creatures are out of earshot); then that sound.
    const auto sounding = std::find_if(samples.begin(), samples.end(), [](int16_t s) { return s != 0; });
    ASSERT_NE(sounding, samples.end()) << "silent for " << frames / 44100.0 << " s";
    const size_t firstSound = static_cast<size_t>(sounding - samples.begin());
    EXPECT_GE(firstSound, size_t {10000 / 50} * kBlock);
    const std::vector<std::vector<int16_t>> sounds = cachedSounds();
    ASSERT_FALSE(sounds.empty());
    bool found = false;
    // The sound's own first samples may round to 0 at its gain.
    for (size_t block = firstSound / kBlock + 1; block-- > 0 && block + 3 > firstSound / kBlock && !found;)
        found = beginsOneOf(samples, block * kBlock, sounds);
    EXPECT_TRUE(found) << "the sound at " << firstSound / 44100.0 << " s is none of the game's";
}

// What a start prints on standard error, once its sound is settled: started
// headless (no script), left running for a moment, then ended by SIGTERM.
std::string startAndTerminate(const std::vector<std::string>& environment, bool deviceOpens)
{
    test::QuellmarProcess program(headless({ demoDataWithCache() }), environment);
    EXPECT_TRUE(program.started());
    // Once the device's thread is there, or our line about its absence, the
    // sound is settled; a moment more lets any late noise out.
    const bool settled = program.waitFor([&] {
        return deviceOpens ? program.hasThread("SDLAudio") : program.err().find("sound device") != std::string::npos;
    }, 30s);
    EXPECT_TRUE(settled) << program.err();
    std::this_thread::sleep_for(500ms);
    program.signal(SIGTERM);
    EXPECT_EQ(program.wait(), 0);
    return program.err();
}

constexpr char kWithoutSound[] = "running without sound";

TEST(QuietStart, WithoutASoundCardOneLineOfOursSaysSo)
{
    struct Case {
        const char* what;
        std::vector<std::string> environment;
        bool deviceOpens;
    };
    const Case cases[] = {
        { "no sound card", kNoSoundCard, false },
        { "an unknown driver", kNoDriver, false },
        { "the dummy driver", kDummyDriver, true },
    };
    for (const Case& c : cases) {
        const std::string err = startAndTerminate(c.environment, c.deviceOpens);
        if (c.deviceOpens) {
            EXPECT_EQ(err, "") << c.what;
            continue;
        }
        const std::vector<std::string> said = test::lines(err);
        ASSERT_EQ(said.size(), 1u) << c.what << ":\n" << err;
        EXPECT_EQ(said[0].rfind("quellmar: no sound device could be opened", 0), 0u) << said[0];
        EXPECT_NE(said[0].find(kWithoutSound), std::string::npos) << said[0];
    }
}

// The note about XDG_RUNTIME_DIR is the only one of Qt's messages left out.
TEST(QuietStart, QtsOtherMessagesStillShow)
{
    std::vector<std::string> environment = kDummyDriver;
    environment.push_back("QT_LOGGING_RULES=qt.qpa.*.debug=true");
    const std::string err = startAndTerminate(environment, true);
    EXPECT_NE(err.find("qt.qpa."), std::string::npos) << err;
    EXPECT_EQ(err.find("XDG_RUNTIME_DIR"), std::string::npos) << err;
}

// This machine's own sound, as it is: when it has no sound card, a start
// with nothing set says so in our one line alone.
TEST(QuietStart, ThisMachineWithoutASoundCard)
{
    std::ifstream cards("/proc/asound/cards");
    std::string first;
    if (cards && std::getline(cards, first) && first.find("no soundcards") == std::string::npos)
        GTEST_SKIP() << "this machine has a sound card: " << first;
    const std::string err = startAndTerminate({ "SDL_AUDIODRIVER", "AUDIODEV", "XDG_RUNTIME_DIR" }, false);
    const std::vector<std::string> said = test::lines(err);
    ASSERT_EQ(said.size(), 1u) << err;
    EXPECT_NE(said[0].find(kWithoutSound), std::string::npos) << said[0];
}

} // namespace
} // namespace qm
