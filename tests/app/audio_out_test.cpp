// --audio-out as a user runs it: build/quellmar in a child process on the
// demo data. A scripted run's recording is the same file every time; a place
// that cannot be written stops the program before its window; and a live
// run killed in the middle leaves a whole WAV of the blocks it played.

#include "tests/support/demo_data.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace qm {
namespace {

using namespace std::chrono_literals;

constexpr sf_count_t kBlock = 2205;

// Starts build/quellmar with `arguments`, headless, on the dummy audio
// driver, with stdin from `input` and stderr into `errPath`.
pid_t startQuellmar(const std::vector<std::string>& arguments, const std::string& inPath, const std::string& errPath)
{
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string variable = *entry;
        if (variable.rfind("SDL_AUDIODRIVER=", 0) != 0)
            environment.push_back(variable);
    }
    environment.push_back("SDL_AUDIODRIVER=dummy");
    std::vector<std::string> command { std::string(QM_BINARY_DIR) + "/quellmar", "--headless" };
    command.insert(command.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& part : command)
        argv.push_back(part.data());
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& variable : environment)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        const int in = ::open(inPath.c_str(), O_RDONLY);
        const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(in, 0);
        ::dup2(err, 2);
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    return child;
}

int waitForExit(pid_t child)
{
    int status = 0;
    if (child <= 0 || ::waitpid(child, &status, 0) != child)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

struct Finished {
    int status = -1;
    std::string err;
};

Finished runQuellmar(const std::vector<std::string>& arguments, const std::string& input = "")
{
    test::TempFolder files;
    test::writeFile(files.file("in"), input);
    Finished run;
    run.status = waitForExit(startQuellmar(arguments, files.file("in"), files.file("err")));
    const std::vector<uint8_t> err = test::readFile(files.file("err"));
    run.err.assign(err.begin(), err.end());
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
    test::writeFile(folder.file("in"), std::string());
    const pid_t child = startQuellmar({ "--audio-out", wav, test::demoDataFolder() }, folder.file("in"),
                                       folder.file("err"));
    ASSERT_GT(child, 0);
    // The device plays in real time: wait for a few blocks past the first two.
    for (int i = 0; i < 1500 && test::fileSize(wav) < 46 + 6 * kBlock * 2; ++i)
        std::this_thread::sleep_for(10ms);
    ::kill(child, SIGKILL);
    EXPECT_EQ(waitForExit(child), 128 + SIGKILL);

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

} // namespace
} // namespace qm
