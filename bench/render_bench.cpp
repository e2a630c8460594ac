// The rasterizers on scenes built from the demo data's textures, at each
// render size: a wall filling the view head-on, a corridor's floor and
// ceiling at a grazing angle (near cells perspective-correct, far cells
// affine), see-through panels, a screen of sprite rectangles, and whole
// frames of the hall's decorations, creatures and sword. Each frame starts
// with the frame buffer's clear, a plain memset of its pixels, depths and
// ids, which is timed too: the counter "x_memset" is the scene's time over
// the clear's, "fps" whole frames (clear and scene) per second, "pixels/s"
// the rate of drawn pixels. The whole frames run at every render size, on
// one thread and on two ("threads"), the clear timed on one; at the end the
// figures the drawing threads are held to are printed beside their goals.
// Pin the run to two cores (taskset -c 0,1) for them to mean what they say.

#include "data/data_set.h"
#include "render/frame_buffer.h"
#include "bench/demo_folder.h"
#include "render/screens.h"
#include "render/view_pipeline.h"
#include "world/content_tables.h"
#include "world/game_context.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using qm::GameContext;
using qm::ViewVertex;

constexpr int32_t kOne = 32768;

using qm::bench::demoFolder;
using qm::bench::loadDemoData;

// The demo data's art and the built dungeon, loaded once, and a frame
// buffer per render size. The single scenes stand at (10.5, 20.5), in rock
// far from the hall's lights.
struct Stage {
    qm::DataSet data = loadDemoData();
    std::unique_ptr<GameContext> world = std::make_unique<GameContext>(data);
    qm::FrameBuffer frame;
    // What the world describes for each frame, as the program keeps it.
    std::unique_ptr<qm::FrameDescription> scene = std::make_unique<qm::FrameDescription>();

    Stage()
    {
        (void)world->startUp();
        world->buildDungeon();
        world->setIlluminate(1);
        standInRock();
    }

    void standInRock()
    {
        world->player.x = 10 * kOne + kOne / 2;
        world->player.z = 20 * kOne + kOne / 2;
        world->player.eyeHeight = 46208;
        world->setHeading(0);
    }

    void useSize(int64_t width, int64_t height)
    {
        frame.resize(static_cast<uint32_t>(width), static_cast<uint32_t>(height));
    }

    void startFrame()
    {
        frame.clear(0);
        frame.setLightTable(data.lightNormal.data());
    }

    static Stage& get()
    {
        static Stage stage;
        return stage;
    }
};

ViewVertex at(int32_t x, int32_t y, int32_t z) { return { x, y, z, 0, 0, 0 }; }

// A wall 0.5 cells ahead, wider and taller than the view.
void wallScene(Stage& stage)
{
    GameContext& world = *stage.world;
    world.describeFrame(*stage.scene);
    qm::ViewPipeline pipeline(*stage.scene, stage.frame);
    pipeline.setTexture(&world.art.bitmaps[11]);
    const int32_t z = world.player.z - kOne / 2;
    const int32_t left = world.player.x - kOne * 6 / 10, right = world.player.x + kOne * 6 / 10;
    const int32_t top = world.player.eyeHeight + kOne * 3 / 10, bottom = world.player.eyeHeight - kOne * 3 / 10;
    pipeline.drawQuad(at(left, top, z), at(right, top, z), at(right, bottom, z), at(left, bottom, z), 0, false);
}

// A corridor three cells wide and 30 long: floor and ceiling quads per cell.
void corridorScene(Stage& stage)
{
    GameContext& world = *stage.world;
    world.describeFrame(*stage.scene);
    qm::ViewPipeline pipeline(*stage.scene, stage.frame);
    const int32_t column = world.player.x >> 15;
    const int32_t row = world.player.z >> 15;
    for (int32_t r = row - 30; r <= row; ++r)
        for (int32_t k = column - 1; k <= column + 1; ++k) {
            const int32_t x0 = k * kOne, x1 = (k + 1) * kOne, z0 = r * kOne, z1 = (r + 1) * kOne;
            pipeline.setTexture(&world.art.bitmaps[13]);
            pipeline.drawQuad(at(x0, kOne, z0), at(x1, kOne, z0), at(x1, kOne, z1), at(x0, kOne, z1), 0, false);
            pipeline.setTexture(&world.art.bitmaps[5]);
            pipeline.drawQuad(at(x0, 0xE000, z1), at(x1, 0xE000, z1), at(x1, 0xE000, z0), at(x0, 0xE000, z0), 0, false);
        }
}

// Five see-through panels one behind the other.
void panelScene(Stage& stage)
{
    GameContext& world = *stage.world;
    world.describeFrame(*stage.scene);
    qm::ViewPipeline pipeline(*stage.scene, stage.frame);
    pipeline.setTexture(&world.art.bitmaps[12]);
    for (int32_t i = 0; i < 5; ++i) {
        const int32_t z = world.player.z - kOne / 2 - i * kOne / 4;
        const int32_t half = kOne * (6 + 3 * i) / 10;
        pipeline.drawQuad(at(world.player.x - half, world.player.eyeHeight + half / 2, z),
                       at(world.player.x + half, world.player.eyeHeight + half / 2, z),
                       at(world.player.x + half, world.player.eyeHeight - half / 2, z),
                       at(world.player.x - half, world.player.eyeHeight - half / 2, z), 0x10000000 + i, true);
    }
}

// Eight by four sprite rectangles over the view, nearest row last.
void spriteScene(Stage& stage)
{
    GameContext& world = *stage.world;
    qm::FrameBuffer& frame = stage.frame;
    const int32_t width = frame.viewWidth / 8, height = static_cast<int32_t>(frame.viewHeight) / 4;
    for (int32_t j = 0; j < 4; ++j)
        for (int32_t i = 0; i < 8; ++i) {
            const qm::AnimationSet& animation = world.art.spriteAnimations[(j * 8 + i) % qm::kFirstEffectRow];
            if (animation.empty())
                continue;
            frame.setTexture(&animation.frames[0]);
            const int32_t z = kOne * (4 - j);
            const ViewVertex topLeft { i * width * kOne, j * height * kOne, z, 0, 0, 20000 };
            const ViewVertex topRight { (i + 1) * width * kOne, 0, z, 0, 0, 0 };
            const ViewVertex bottomLeft { 0, (j + 1) * height * kOne, z, 0, 0, 0 };
            if ((i + j) % 2 == 0)
                frame.fillSprite(topLeft, topRight, bottomLeft, 0x30000000 + i);
            else
                frame.fillSpriteMirrored(topLeft, topRight, bottomLeft, 0x30000000 + i);
        }
}

// Whole frames of the program's 3D view screen in the built dungeon, 16 ms
// of world time apart: the view, its billboards and overlays, the status
// bar, the cursor and the frame rate.
struct Viewpoint {
    int32_t x, z, heading;
};
constexpr Viewpoint kStartRoom { 0x7C000, 0x84000, 16384 };
constexpr Viewpoint kCorridor { 18 * kOne + kOne / 2, 13 * kOne + kOne / 2, 8192 };
// The hall's north end looking south along it: every decoration and creature ahead.
constexpr Viewpoint kHall { 25 * kOne, 7 * kOne + kOne / 2, 16384 };

void frameFrom(Stage& stage, const Viewpoint& at)
{
    GameContext& world = *stage.world;
    world.player.x = at.x;
    world.player.z = at.z;
    world.player.eyeHeight = 46208;
    world.setHeading(at.heading);
    world.hands.weaponState = qm::WeaponState::Ready;
    world.clock += 16;
    world.advanceFrame(stage.frame.scale());
    world.describeFrame(*stage.scene);
    stage.scene->showFps = true;
    qm::drawScreen(*stage.scene, stage.frame);
}

// Decorations and creatures with at least one pixel on the screen.
uint32_t billboardsShown(const qm::FrameBuffer& frame)
{
    std::set<int32_t> ids;
    for (uint32_t i = 0; i < frame.pixelCount; ++i)
        if (frame.idBuffer[i] >= 0x20000000)
            ids.insert(frame.idBuffer[i]);
    return static_cast<uint32_t>(ids.size());
}

uint32_t drawnPixels(const qm::FrameBuffer& frame)
{
    uint32_t count = 0;
    for (uint32_t i = 0; i < frame.pixelCount; ++i)
        count += frame.depthBuffer[i] != 0 ? 1 : 0;
    return count;
}

// Times each iteration's clear (a memset of the three buffers) and then
// `draw`; the benchmark's time is the drawing's.
struct Timing {
    double clearSeconds = 0;
    double drawSeconds = 0;
};

template <typename Draw>
Timing timeFrames(benchmark::State& state, Stage& stage, Draw draw)
{
    using Clock = std::chrono::steady_clock;
    Timing timing;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        stage.startFrame();
        benchmark::ClobberMemory();
        const Clock::time_point cleared = Clock::now();
        draw();
        benchmark::ClobberMemory();
        const Clock::time_point drawn = Clock::now();
        const double seconds = std::chrono::duration<double>(drawn - cleared).count();
        state.SetIterationTime(seconds);
        timing.clearSeconds += std::chrono::duration<double>(cleared - start).count();
        timing.drawSeconds += seconds;
    }
    return timing;
}

void runScene(benchmark::State& state, void (*scene)(Stage&))
{
    Stage& stage = Stage::get();
    stage.useSize(state.range(0), state.range(1));
    stage.standInRock();
    const Timing timing = timeFrames(state, stage, [&stage, scene] { scene(stage); });
    const double pixels = drawnPixels(stage.frame);
    state.counters["pixels/s"] = benchmark::Counter(pixels * static_cast<double>(state.iterations()) / timing.drawSeconds);
    state.counters["x_memset"] = timing.drawSeconds / timing.clearSeconds;
}

void renderSizes(benchmark::internal::Benchmark* bench)
{
    for (const auto& size : { std::array<int64_t, 2> { 320, 200 }, { 640, 400 }, { 960, 600 } })
        bench->Args({ size[0], size[1] });
    bench->UseManualTime()->Unit(benchmark::kMicrosecond);
}

void Wall(benchmark::State& state) { runScene(state, wallScene); }
void FloorAndCeiling(benchmark::State& state) { runScene(state, corridorScene); }
void SeeThroughPanels(benchmark::State& state) { runScene(state, panelScene); }
void Sprites(benchmark::State& state) { runScene(state, spriteScene); }
// The clear that begins every drawScreen is part of the frame's time here;
// "x_memset" compares the whole frame with one more clear on one thread.
void runFrame(benchmark::State& state, const Viewpoint& at)
{
    Stage& stage = Stage::get();
    stage.useSize(state.range(0), state.range(1));
    stage.frame.setDrawThreads(static_cast<uint32_t>(state.range(2)));
    const Timing timing = timeFrames(state, stage, [&stage, &at] { frameFrom(stage, at); });
    state.counters["threads"] = stage.frame.drawThreads();
    state.counters["fps"] = static_cast<double>(state.iterations()) / timing.drawSeconds;
    state.counters["x_memset"] = timing.drawSeconds / timing.clearSeconds;
    state.counters["billboards shown"] = billboardsShown(stage.frame);
    stage.frame.setDrawThreads(1);
}

// Every render size, each with one thread and with two.
void frameSizes(benchmark::internal::Benchmark* bench)
{
    for (int64_t s = 1; s <= qm::kMaxRenderScale; ++s)
        for (const int64_t threads : { 1, 2 })
            bench->Args({ 320 * s, 200 * s, threads });
    bench->UseManualTime()->Unit(benchmark::kMicrosecond);
}

// What the world describes of the hall's frame, alone: the part of every
// frame's time that goes to the description rather than the pixels.
void DescribeHallFrame(benchmark::State& state)
{
    Stage& stage = Stage::get();
    GameContext& world = *stage.world;
    world.player.x = kHall.x;
    world.player.z = kHall.z;
    world.player.eyeHeight = 46208;
    world.setHeading(kHall.heading);
    for (auto _ : state) {
        world.describeFrame(*stage.scene);
        benchmark::DoNotOptimize(stage.scene->decorations[0].image);
    }
    state.SetLabel("the hall");
}
BENCHMARK(DescribeHallFrame)->Unit(benchmark::kMicrosecond);

void StartRoomFrame(benchmark::State& state) { runFrame(state, kStartRoom); }
void CorridorFrame(benchmark::State& state) { runFrame(state, kCorridor); }
void HallFrame(benchmark::State& state) { runFrame(state, kHall); }
BENCHMARK(Wall)->Apply(renderSizes);
BENCHMARK(FloorAndCeiling)->Apply(renderSizes);
BENCHMARK(SeeThroughPanels)->Apply(renderSizes);
BENCHMARK(Sprites)->Apply(renderSizes);
BENCHMARK(StartRoomFrame)->Apply(frameSizes);
BENCHMARK(CorridorFrame)->Apply(frameSizes);
BENCHMARK(HallFrame)->Apply(frameSizes);

// Prints the usual table, then the whole frames' figures beside their goals:
// two threads against one per viewpoint at 960 x 600 and at 320 x 200, and
// the hall on two threads as a multiple of its memset. With repetitions,
// each figure is the median of its runs: a shared machine's bad moments
// pull a mean far off.
class GoalReporter : public benchmark::ConsoleReporter {
public:
    // In colour on a terminal only, so that the figures read well in a file.
    GoalReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred)
                continue;
            // "HallFrame/960/600/2": the name, the size and the threads.
            Figures& figures = frames[run.run_name.function_name + "/" + run.run_name.args];
            figures.times.push_back(run.GetAdjustedRealTime());
            const auto memset = run.counters.find("x_memset");
            figures.memsets.push_back(memset != run.counters.end() ? memset->second.value : 0);
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::cout << "\nGoals of drawing on two threads (measured in this run):\n";
        for (const char* viewpoint : { "StartRoomFrame", "CorridorFrame", "HallFrame" })
            speedUp(viewpoint, "960/600", ">= 1.70");
        memsets("HallFrame", "960/600", "<= 11.0");
        memsets("HallFrame", "1920/1200", "<= 8.0");
        for (const char* viewpoint : { "StartRoomFrame", "CorridorFrame", "HallFrame" })
            speedUp(viewpoint, "320/200", ">= 1.00");
    }

private:
    struct Figures {
        std::vector<double> times;
        std::vector<double> memsets;
    };

    static double median(std::vector<double> values)
    {
        std::sort(values.begin(), values.end());
        const size_t half = values.size() / 2;
        return values.size() % 2 == 1 ? values[half] : (values[half - 1] + values[half]) / 2;
    }

    // Null when it did not run.
    const Figures* find(const std::string& name, const std::string& size, int threads) const
    {
        const auto found = frames.find(name + "/" + size + "/" + std::to_string(threads));
        return found != frames.end() && !found->second.times.empty() ? &found->second : nullptr;
    }

    void speedUp(const std::string& name, const std::string& size, const char* goal) const
    {
        const Figures* one = find(name, size, 1);
        const Figures* two = find(name, size, 2);
        std::cout << "  " << name << " " << size << ", one thread's time / two threads': ";
        if (one == nullptr || two == nullptr || median(two->times) <= 0)
            std::cout << "not run";
        else
            std::cout << median(one->times) / median(two->times);
        std::cout << " (goal " << goal << ")\n";
    }

    void memsets(const std::string& name, const std::string& size, const char* goal) const
    {
        const Figures* two = find(name, size, 2);
        std::cout << "  " << name << " " << size << " on two threads, x memset: ";
        if (two == nullptr)
            std::cout << "not run";
        else
            std::cout << median(two->memsets);
        std::cout << " (goal " << goal << ")\n";
    }

    std::map<std::string, Figures> frames; // by name, size and threads
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    GoalReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
