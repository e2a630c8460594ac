// Clearing and presenting the frame at the three render sizes, each beside a
// plain memset of the same number of bytes as the yardstick.

#include "platform/presentation.h"
#include "render/frame_buffer.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr int64_t kSizes[][2] = { { 320, 200 }, { 640, 400 }, { 960, 600 } };

void renderSizes(benchmark::internal::Benchmark* bench)
{
    for (const auto& size : kSizes)
        bench->Args({ size[0], size[1] });
}

void presentSizes(benchmark::internal::Benchmark* bench)
{
    for (const auto& size : kSizes)
        for (int64_t mode : { 1, 4 })
            bench->Args({ size[0], size[1], mode });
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

// The frame converted through the palette and stretched into a window of
// twice its size: mode 1 nearest neighbour, mode 4 smooth.
void Present(benchmark::State& state)
{
    const auto width = static_cast<uint32_t>(state.range(0));
    const auto height = static_cast<uint32_t>(state.range(1));
    qm::FrameBuffer frameBuffer;
    frameBuffer.resize(width, height);
    frameBuffer.clear(0);
    for (uint32_t i = 0; i < frameBuffer.pixelCount; ++i)
        frameBuffer.pixels[i] = static_cast<uint8_t>(i * 7 + i / width);
    frameBuffer.setStretchMode(static_cast<int32_t>(state.range(2)));
    frameBuffer.setWindowSize(static_cast<int32_t>(width * 2), static_cast<int32_t>(height * 2));
    QImage window(static_cast<int>(width * 2), static_cast<int>(height * 2), QImage::Format_RGB32);
    QPainter painter(&window);
    qm::DeviceContext deviceContext { &painter };
    for (auto _ : state) {
        frameBuffer.present(deviceContext);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * window.sizeInBytes()));
    state.SetLabel(state.range(2) == 4 ? "smooth" : "nearest");
}
BENCHMARK(Present)->Apply(presentSizes)->Unit(benchmark::kMicrosecond);

// The bytes the presentation writes into the window.
void PresentMemset(benchmark::State& state)
{
    std::vector<uint8_t> bytes(static_cast<size_t>(state.range(0) * state.range(1)) * 4 * 4);
    for (auto _ : state) {
        std::memset(bytes.data(), 0, bytes.size());
        benchmark::DoNotOptimize(bytes.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(PresentMemset)->Apply(renderSizes)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    int qtArgc = 1;
    QGuiApplication application(qtArgc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
