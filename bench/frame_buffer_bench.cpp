// Clearing and presenting the frame at the three render sizes, each beside a
// plain memset of the same number of bytes as the yardstick. At the end each
// present is printed as a multiple of its memset: the nearest-neighbour ones
// beside Qt's general scaler, the smooth ones beside their goal.

#include "app/frame_present.h"
#include "platform/presentation.h"
#include "render/frame_buffer.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int64_t kSizes[][2] = { { 320, 200 }, { 640, 400 }, { 960, 600 } };

void renderSizes(benchmark::internal::Benchmark* bench)
{
    for (const auto& size : kSizes)
        bench->Args({ size[0], size[1] });
}

// Pixels, ids and depths: 1 + 4 + 4 bytes per pixel.
size_t clearedBytes(int64_t width, int64_t height) { return static_cast<size_t>(width * height) * 9; }

void Clear(benchmark::State& state)
{
    qm::FrameBuffer frameBuffer;
    frameBuffer.resize(static_cast<uint32_t>(state.range(0)), static_cast<uint32_t>(state.range(1)));
    for (auto _ : state) {
        frameBuffer.clear(0);
        benchmark::DoNotOptimize(frameBuffer.pixels.get());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * clearedBytes(state.range(0), state.range(1))));
}
BENCHMARK(Clear)->Apply(renderSizes);

void ClearMemset(benchmark::State& state)
{
    std::vector<uint8_t> bytes(clearedBytes(state.range(0), state.range(1)));
    for (auto _ : state) {
        std::memset(bytes.data(), 0, bytes.size());
        benchmark::DoNotOptimize(bytes.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(ClearMemset)->Apply(renderSizes);

// The frame converted through the palette into a window of 1, 2 or 3 times
// its size, as the window presents it (the picture kept between frames):
// "Fast Blit" at every zoom, "Smooth Blit" at 2x and 3x.
void presentSizes(benchmark::internal::Benchmark* bench)
{
    for (const auto& size : kSizes) {
        for (int64_t zoom : { 1, 2, 3 })
            bench->Args({ size[0], size[1], zoom, static_cast<int64_t>(qm::StretchMode::Nearest) });
        for (int64_t zoom : { 2, 3 })
            bench->Args({ size[0], size[1], zoom, static_cast<int64_t>(qm::StretchMode::Smooth) });
    }
}

void zoomSizes(benchmark::internal::Benchmark* bench)
{
    for (const auto& size : kSizes)
        for (int64_t zoom : { 1, 2, 3 })
            bench->Args({ size[0], size[1], zoom });
}

struct PresentScene {
    qm::FrameBuffer frameBuffer;
    QImage window;

    explicit PresentScene(const benchmark::State& state)
    {
        const auto width = static_cast<uint32_t>(state.range(0));
        const auto height = static_cast<uint32_t>(state.range(1));
        const auto zoom = static_cast<uint32_t>(state.range(2));
        frameBuffer.resize(width, height);
        frameBuffer.clear(0);
        for (uint32_t i = 0; i < frameBuffer.pixelCount; ++i)
            frameBuffer.pixels[i] = static_cast<uint8_t>(i * 7 + i / width);
        window = QImage(static_cast<int>(width * zoom), static_cast<int>(height * zoom), QImage::Format_RGB32);
    }
    qm::IndexedFrame frame() const
    {
        // The shown palette: the frame's own is not set before a palette is.
        return { frameBuffer.pixels.get(), frameBuffer.width(), frameBuffer.height(), frameBuffer.shownPalette() };
    }
};

std::string zoomLabel(const benchmark::State& state) { return std::to_string(state.range(2)) + "x"; }

void Present(benchmark::State& state)
{
    PresentScene scene(state);
    const qm::PictureSettings settings { qm::ScaleMode::Stretch, static_cast<qm::StretchMode>(state.range(3)) };
    const auto width = static_cast<uint32_t>(scene.window.width());
    const auto height = static_cast<uint32_t>(scene.window.height());
    QPainter painter(&scene.window);
    qm::PresentationCache cache;
    qm::PaintTarget paintTarget { &painter, false, &cache };
    for (auto _ : state) {
        qm::presentFrame(scene.frameBuffer, settings, width, height, paintTarget);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * scene.window.sizeInBytes()));
    state.SetLabel(zoomLabel(state) + (state.range(3) == static_cast<int64_t>(qm::StretchMode::Smooth) ? " smooth" : " nearest"));
}
BENCHMARK(Present)->Apply(presentSizes)->Unit(benchmark::kMicrosecond);

// Qt's general nearest-neighbour scaler at the same zooms: what the whole
// zooms took before they had loops of their own.
void PresentGeneral(benchmark::State& state)
{
    PresentScene scene(state);
    QPainter painter(&scene.window);
    qm::PaintTarget paintTarget { &painter };
    const qm::PictureRect picture { 0, 0, static_cast<uint32_t>(scene.window.width()),
                                    static_cast<uint32_t>(scene.window.height()) };
    for (auto _ : state) {
        qm::nearestAnyZoom(paintTarget, scene.frame(), picture);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * scene.window.sizeInBytes()));
    state.SetLabel(zoomLabel(state));
}
BENCHMARK(PresentGeneral)->Apply(zoomSizes)->Unit(benchmark::kMicrosecond);

// The yardstick: a memset of the window image the presentation writes.
void PresentMemset(benchmark::State& state)
{
    PresentScene scene(state);
    uchar* bits = scene.window.bits();
    const size_t bytes = static_cast<size_t>(scene.window.sizeInBytes());
    for (auto _ : state) {
        std::memset(bits, 0, bytes);
        benchmark::DoNotOptimize(bits);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
    state.SetLabel(zoomLabel(state));
}
BENCHMARK(PresentMemset)->Apply(zoomSizes)->Unit(benchmark::kMicrosecond);

// Prints the usual table, then each nearest-neighbour present (ours and the
// general scaler) as a multiple of the memset of the same window, and each
// smooth present likewise beside its goal.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration)
                continue;
            // "Present/640/400/2/1": the name, then the size and the zoom.
            const std::string name = run.benchmark_name();
            const size_t slash = name.find('/');
            std::string key = name.substr(slash + 1);
            std::string bench = name.substr(0, slash);
            if (bench == "Present") {
                // The stretch mode comes last: 0 nearest, 1 smooth.
                if (key.ends_with("/1"))
                    bench = "PresentSmooth";
                key.resize(key.size() - 2);
            }
            times[bench][key] = { run.GetAdjustedRealTime(), run.GetAdjustedCPUTime() };
        }
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        for (const auto& [key, memset] : times["PresentMemset"]) {
            if (memset.first <= 0 || memset.second <= 0)
                continue;
            const auto ours = times["Present"][key];
            const auto general = times["PresentGeneral"][key];
            std::cout << "present / memset, " << key << ": real time " << ours.first / memset.first << ", CPU time "
                      << ours.second / memset.second << " (general scaler: " << general.first / memset.first << ", "
                      << general.second / memset.second << ")\n";
        }
        for (const auto& [key, smooth] : times["PresentSmooth"]) {
            const auto memset = times["PresentMemset"][key];
            if (memset.first <= 0 || memset.second <= 0)
                continue;
            std::cout << "smooth present / memset, " << key << ": real time " << smooth.first / memset.first
                      << ", CPU time " << smooth.second / memset.second << " (goal: at most " << kSmoothGoal << ")\n";
        }
    }

private:
    static constexpr double kSmoothGoal = 8; // the smooth filter against a memset of its picture
    std::map<std::string, std::map<std::string, std::pair<double, double>>> times; // real, CPU
};

} // namespace

int main(int argc, char** argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    int qtArgc = 1;
    QGuiApplication application(qtArgc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
