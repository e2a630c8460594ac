// The whole art load of start-up from the demo data folder (the global data,
// the light tables, the texture and picture slots, the water, the weapon
// images, the spell effects and the 99 + 150 dungeon animations), beside a
// plain read of the archive file's bytes as the yardstick. Also the creature
// animations decoded frame by frame, as the per-frame decoder does, to show
// what decoding each stream once per file saves.

#include "assets/animation.h"
#include "assets/cfa.h"
#include "data/data_set.h"
#include "bench/demo_folder.h"
#include "world/content_tables.h"
#include "world/game_context.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// The demo data folder, generated once per run.
using qm::bench::demoFolder;
using qm::bench::loadDemoData;

void ReadArchiveFile(benchmark::State& state)
{
    const std::string path = demoFolder() + "Global.BSA";
    std::vector<uint8_t> bytes;
    for (auto _ : state) {
        FILE* file = std::fopen(path.c_str(), "rb");
        std::fseek(file, 0, SEEK_END);
        bytes.resize(static_cast<size_t>(std::ftell(file)));
        std::fseek(file, 0, SEEK_SET);
        benchmark::DoNotOptimize(std::fread(bytes.data(), 1, bytes.size(), file));
        std::fclose(file);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(ReadArchiveFile)->Unit(benchmark::kMillisecond);

void LoadDataSet(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(qm::loadDataSet(demoFolder()));
}
BENCHMARK(LoadDataSet)->Unit(benchmark::kMillisecond);

// Everything start-up loads of the art, from reading the archive on.
void LoadAllArt(benchmark::State& state)
{
    for (auto _ : state) {
        const qm::DataSet data = qm::loadDataSet(demoFolder());
        if (!data.archiveRead)
            state.SkipWithError("the demo archive could not be read");
        state.PauseTiming();
        auto world = std::make_unique<qm::GameContext>(data);
        state.ResumeTiming();
        (void)world->startUp();
        world->buildDungeon(); // loads the decorations' and creatures' animations
        benchmark::DoNotOptimize(world->art.creatureAnimations[24][5].frameCount);
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(LoadAllArt)->Unit(benchmark::kMillisecond);

// The dungeon's 99 + 150 animations decoded on 1, 2, 4 or 8 threads, or one
// per core (0), as buildDungeon decodes them.
void BuildDungeon(benchmark::State& state)
{
    const qm::DataSet data = loadDemoData();
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<qm::GameContext>(data);
        world->decodeThreads = static_cast<uint32_t>(state.range(0));
        state.ResumeTiming();
        world->buildDungeon();
        benchmark::DoNotOptimize(world->art.creatureAnimations[24][5].frameCount);
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BuildDungeon)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// The 150 creature animations as loaded (one stream decode per file) ...
void CreatureAnimations(benchmark::State& state)
{
    const qm::DataSet data = loadDemoData();
    std::vector<qm::AnimationSet> sets(qm::kCreatureKindRows * 6);
    for (auto _ : state)
        for (int32_t k = 0; k < qm::kCreatureKindRows; ++k)
            (void)qm::loadCreatureAnimations(data.archive, &sets[static_cast<size_t>(k) * 6], qm::creatureTable[k].prefix);
}
BENCHMARK(CreatureAnimations)->Unit(benchmark::kMillisecond);

// ... and the same frames with the per-frame decoder, which decodes the
// stream up to each frame again.
void CreatureAnimationsFrameByFrame(benchmark::State& state)
{
    const qm::DataSet data = loadDemoData();
    std::vector<uint8_t> frame;
    for (auto _ : state) {
        for (int32_t k = 0; k < qm::kCreatureKindRows; ++k) {
            for (int i = 1; i <= 6; ++i) {
                const std::string name = std::string(qm::creatureTable[k].prefix) + std::to_string(i) + ".CFA";
                const int32_t entry = data.find(name.c_str());
                const qm::ByteView file = qm::entryBytes(data.archive, entry);
                const qm::AnimationSize size = qm::readCfaHeader(file);
                frame.resize(static_cast<size_t>(size.width) * size.height);
                for (uint32_t f = 0; f < size.frameCount; ++f) {
                    qm::decodeCfaFrame(file, size.width, size.height, f, frame.data(), frame.size());
                    benchmark::DoNotOptimize(frame.data());
                }
            }
        }
    }
}
BENCHMARK(CreatureAnimationsFrameByFrame)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
