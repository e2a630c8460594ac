// The cost of the sound effects: converting all 76 demo sounds on one thread
// and on every core (the cache's first start), and mixing one 50 ms block.

#include "data/archive.h"
#include "sound/sound_cache.h"
#include "sound/sound_mixer.h"
#include "tools/demodata/generator.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

std::vector<uint32_t> allRows()
{
    std::vector<uint32_t> rows(qm::kSoundCount);
    std::iota(rows.begin(), rows.end(), 0u);
    return rows;
}

// The demo archive, built once per run.
const qm::Archive& demoArchive()
{
    static const qm::Archive archive = [] {
        qm::Archive built;
        built.image = qm::demo::buildDemoData().archive.build();
        built.buildIndex();
        return built;
    }();
    return archive;
}

double secondsOf(const std::vector<uint32_t>& rows, unsigned threads, std::vector<std::vector<int16_t>>& out)
{
    const auto start = Clock::now();
    out = qm::convertSounds(demoArchive(), rows, threads);
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// One thread and all cores in the same run; the ratio is what the cache's
// first start gains. The samples must be the same either way.
void BM_ConvertAllSounds(benchmark::State& state)
{
    (void)demoArchive(); // built before the timing
    const std::vector<uint32_t> rows = allRows();
    const unsigned cores = qm::conversionThreads();
    double serial = 0, parallel = 0;
    size_t outputSamples = 0;
    for (auto _ : state) {
        std::vector<std::vector<int16_t>> one, all;
        serial += secondsOf(rows, 1, one);
        parallel += secondsOf(rows, cores, all);
        if (one != all) {
            state.SkipWithError("the parallel conversion gave other samples");
            return;
        }
        outputSamples = 0;
        for (const auto& sound : one)
            outputSamples += sound.size();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["one_thread_ms"] = serial / n * 1000.0;
    state.counters["all_cores_ms"] = parallel / n * 1000.0;
    state.counters["speedup"] = serial / parallel;
    state.counters["cores"] = cores;
    state.counters["output_samples"] = static_cast<double>(outputSamples);
}
BENCHMARK(BM_ConvertAllSounds)->Unit(benchmark::kMillisecond)->Iterations(3);

// One 50 ms block with all eight voices playing (no device: the mixing alone).
void BM_MixOneBlockEightVoices(benchmark::State& state)
{
    std::vector<int16_t> sample(44100 * 2);
    for (size_t i = 0; i < sample.size(); ++i)
        sample[i] = static_cast<int16_t>((i * 7919) % 65536 - 32768);
    qm::SoundMixer mixer;
    const int32_t id = mixer.registerSample(sample.data(), static_cast<uint32_t>(sample.size()));
    for (uint32_t v = 0; v < qm::kVoiceCount; ++v)
        mixer.play(static_cast<uint32_t>(id), 0xFFFFFFFFu, 1 + v * 36);
    for (auto _ : state) {
        mixer.fillAndSubmit();
        benchmark::DoNotOptimize(mixer.buffers);
    }
}
BENCHMARK(BM_MixOneBlockEightVoices)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
