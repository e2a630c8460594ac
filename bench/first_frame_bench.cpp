// Start to the first frame: the real program, started as a user starts it,
//   quellmar --headless --script FILE DATA
// with FILE holding "frame" and "screenshot out.gif", on the demo data with
// its sound cache made (the first start, which converts the sounds, is not
// timed), measured from the spawn to the exit, so the window, the data, the
// sound device and the shut-down all count. Beside the wall clock time: the
// child's CPU time and its peak memory, and the goal the start is held to.
//
// QM_FIRST_FRAME_PROGRAM names another build of the program to time the
// same way (an older one, for a before and after on the same machine).

#include "bench/demo_folder.h"

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr double kGoalSeconds = 0.15;

const std::string& scriptFile()
{
    static const std::string path = [] {
        const std::string folder = qm::bench::demoFolder() + "first-frame/";
        std::filesystem::create_directories(folder);
        std::ofstream(folder + "first-frame.txt") << "frame\nscreenshot " << folder << "out.gif\n";
        return folder + "first-frame.txt";
    }();
    return path;
}

struct Run {
    bool ok = false;
    double wallSeconds = 0;
    double cpuSeconds = 0; // user and system, all its threads
    double peakMegabytes = 0;
};

double seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; }

// One start of `program`, its output to /dev/null as a script's would go
// unread.
Run runOnce(const std::string& program)
{
    std::vector<std::string> arguments { program, "--headless", "--script", scriptFile(), qm::bench::demoFolder() };
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    Run run;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return run;
    int status = 0;
    rusage usage {};
    if (::wait4(pid, &status, 0, &usage) != pid)
        return run;
    run.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    run.peakMegabytes = static_cast<double>(usage.ru_maxrss) / 1024.0;
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

void FirstFrame(benchmark::State& state, const std::string& program)
{
    // The first start converts the sounds into the cache; later ones read it.
    if (!runOnce(program).ok) {
        state.SkipWithError(("'" + program + "' did not run the script").c_str());
        return;
    }
    double cpu = 0;
    double peak = 0;
    double fastest = 1e9;
    for (auto _ : state) {
        const Run run = runOnce(program);
        if (!run.ok) {
            state.SkipWithError("a start failed");
            return;
        }
        state.SetIterationTime(run.wallSeconds);
        cpu += run.cpuSeconds;
        peak = std::max(peak, run.peakMegabytes);
        fastest = std::min(fastest, run.wallSeconds);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["goal_s"] = kGoalSeconds;
    state.counters["fastest_s"] = fastest;
    state.counters["cpu_s"] = cpu / runs;
    state.counters["peak_MB"] = peak;
}

const bool registered = [] {
    const auto add = [](const std::string& name, const std::string& program) {
        benchmark::RegisterBenchmark(name.c_str(), FirstFrame, program)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(30)
            ->Repetitions(3)
            ->ReportAggregatesOnly(false);
    };
    add("FirstFrame", QM_PROGRAM);
    if (const char* other = std::getenv("QM_FIRST_FRAME_PROGRAM"); other != nullptr && other[0] != '\0') {
        std::printf("FirstFrame/other: %s\n", other);
        add("FirstFrame/other", other);
    }
    return true;
}();

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("goal: start to first frame in at most %.2f s of wall clock (the time column, per start)\n", kGoalSeconds);
    return 0;
}
