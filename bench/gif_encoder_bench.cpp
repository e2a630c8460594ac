// Our GIF writer beside giflib's encoder on the same frames, in the same run:
// a rendered-looking 960 x 600 view, a 960 x 600 frame of noise and a texture
// sheet. Both write a complete file (header, global palette, one frame with
// its local palette, trailer). At the end the ratio ours / giflib of the
// times is printed per frame beside the goal: ours in at most half
// giflib's time.

#include "writers/gif_file.h"

#include <benchmark/benchmark.h>
#include <gif_lib.h>

#include <cstdio>
#include <iostream>
#include <map>
#include <utility>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr double kGoal = 0.5; // ours / giflib, at most

struct Frame {
    int width;
    int height;
    std::vector<uint8_t> pixels;
};

// Ceiling and floor shaded by distance, walls of 64-pixel tiles darkening
// toward the vanishing point, like the dungeon view.
Frame renderedFrame()
{
    // Filled in by row, so the pixel at (x, y) sits at y * 960 + x with no padding between rows.
    Frame frame { 960, 600, std::vector<uint8_t>(960 * 600) };
    // The fixed seed gives the same grain on every run, so file sizes and times can be compared
    // between runs.
    std::mt19937 random(1);
    std::vector<uint8_t> tile(64 * 64);
    // Blocks of 8 x 8 pixels step through 0 to 3 and the grain adds 0 to 2, so a tile value lies
    // between 0 and 5.
    for (size_t i = 0; i < tile.size(); ++i)
        tile[i] = static_cast<uint8_t>(((i % 64) / 8 + (i / 64) / 8) % 4 + (random() % 3));
    for (int y = 0; y < 600; ++y) {
        // The added 1 keeps the divisions below from dividing by zero on the middle row, y = 300.
        const int distance = std::abs(y - 300) + 1;
        for (int x = 0; x < 960; ++x) {
            uint8_t value;
            // The wall's half height grows from 60 rows at its sides to 210 in the middle column:
            // at x = 360 it is 150 * 120 / 240 + 60 = 135, so rows 166 to 434 are wall.
            if (x > 240 && x < 720 && std::abs(y - 300) < 150 * (x < 480 ? x - 240 : 720 - x) / 240 + 60) {
                // Shade falls from 14 at x = 241 (300 / 21) to 1 at x = 480 (300 / 260), which
                // keeps the wall's values within a byte.
                const int shade = std::min(15, 300 / (std::min(x - 240, 720 - x) + 20));
                value = static_cast<uint8_t>(64 + shade * 8 + tile[static_cast<size_t>((y % 64) * 64 + x % 64)]);
            } else {
                // Left of the middle u is negative; the mask with 63 below still wraps it into the
                // tile, for example -6 becomes 58.
                const int u = (x - 480) * 64 / distance;
                const int v = 6400 / distance;
                const int shade = std::min(15, 3000 / (distance * 4));
                // The two bases keep ceiling and floor in separate index ranges: with shade at
                // most 15 and texture at most 3, the ceiling ends at 79 and the floor at 223.
                value = static_cast<uint8_t>((y < 300 ? 16 : 160) + shade * 4 + tile[static_cast<size_t>((v & 63) * 64 + (u & 63))] % 4);
            }
            frame.pixels[static_cast<size_t>(y * 960 + x)] = value;
        }
    }
    return frame;
}

Frame noiseFrame()
{
    Frame frame { 960, 600, std::vector<uint8_t>(960 * 600) };
    std::mt19937 random(2);
    for (uint8_t& p : frame.pixels)
        p = static_cast<uint8_t>(random());
    return frame;
}

// 8 x 8 cells of 64 x 64 tiles on background 7, as the texture dump lays them out.
Frame textureSheet()
{
    // The size follows from the cell pitch: 8 * 68 = 544 across and 8 * 78 = 624 down. Pixels no
    // tile covers keep the background.
    Frame frame { 544, 624, std::vector<uint8_t>(544 * 624, 7) };
    std::mt19937 random(3);
    for (int j = 0; j < 8; ++j)
        for (int i = 0; i < 8; ++i) {
            // A base below 200 plus a grain of at most 5 cannot wrap around a byte.
            const uint8_t base = static_cast<uint8_t>(random() % 200);
            for (int y = 0; y < 64; ++y)
                for (int x = 0; x < 64; ++x) {
                    // About one pixel in eight is random, the rest follow a regular pattern, so
                    // the data has both repeats and breaks in them.
                    const uint8_t grain = static_cast<uint8_t>((random() % 8 == 0) ? random() % 6 : ((x / 16 + y / 8) % 3));
                    frame.pixels[static_cast<size_t>((78 * j + 2 + y) * 544 + 68 * i + 2 + x)] = static_cast<uint8_t>(base + grain);
                }
        }
    return frame;
}

const Frame& frameFor(int64_t which)
{
    // All three frames are built on the first call, which the benchmarks make before their timed
    // loops. `which` must be 0 to 2.
    static const Frame frames[] = { renderedFrame(), noiseFrame(), textureSheet() };
    return frames[which];
}

// Must stay in the order of the array in frameFor, as the same number indexes both.
const char* kFrameNames[] = { "rendered960x600", "noise960x600", "textureSheet544x624" };

std::vector<uint8_t> palette()
{
    std::vector<uint8_t> rgb(768);
    for (size_t i = 0; i < rgb.size(); ++i)
        rgb[i] = static_cast<uint8_t>(i * 7);
    return rgb;
}

std::string outputPath(const char* who)
{
    // The process id keeps simultaneous runs from writing to the same file.
    return "/tmp/quellmar-gif-bench-" + std::to_string(::getpid()) + "-" + who + ".gif";
}

void Ours(benchmark::State& state)
{
    const Frame& frame = frameFor(state.range(0));
    const auto rgb = palette();
    qm::GifImage image;
    image.width = frame.width;
    image.height = frame.height;
    image.stride = frame.width;
    image.pixelCount = frame.width * frame.height;
    image.pixels = frame.pixels.data();
    std::copy(rgb.begin(), rgb.end(), image.palette);
    image.paletteCount = 256;
    const std::string path = outputPath("ours");
    uint32_t bytes = 0;
    // Opening and finishing the file are inside the loop, as they are for giflib, so both times
    // include the file handling.
    for (auto _ : state) {
        qm::GifFile gif;
        gif.open(path.c_str());
        gif.setCodeSize(8);
        gif.setGlobalPalette(256, rgb.data());
        gif.writeHeader(frame.width, frame.height);
        gif.writeImage(image, 0, 0);
        // Read before finish(), with one added for the GIF trailer, which is a single byte.
        bytes = gif.bytesWritten() + 1;
        gif.finish();
    }
    std::remove(path.c_str());
    state.SetLabel(kFrameNames[state.range(0)]);
    state.counters["file_bytes"] = bytes;
    // Counts input pixels, one byte each, not file bytes, so the rates of both encoders compare
    // directly.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * frame.width * frame.height);
}

void Giflib(benchmark::State& state)
{
    const Frame& frame = frameFor(state.range(0));
    const auto rgb = palette();
    GifColorType colours[256];
    for (int i = 0; i < 256; ++i)
        colours[i] = { rgb[static_cast<size_t>(3 * i)], rgb[static_cast<size_t>(3 * i + 1)], rgb[static_cast<size_t>(3 * i + 2)] };
    const std::string path = outputPath("giflib");
    for (auto _ : state) {
        int error = 0;
        GifFileType* gif = EGifOpenFileName(path.c_str(), false, &error);
        // GifMakeMapObject allocates a map with its own copy of the colours, so both maps are
        // freed in each iteration.
        ColorMapObject* global = GifMakeMapObject(256, colours);
        ColorMapObject* local = GifMakeMapObject(256, colours);
        EGifPutScreenDesc(gif, frame.width, frame.height, 8, 0, global);
        EGifPutImageDesc(gif, 0, 0, frame.width, frame.height, false, local);
        // giflib takes one row at a time through a non-const pointer, hence the cast.
        for (int y = 0; y < frame.height; ++y)
            EGifPutLine(gif, const_cast<GifPixelType*>(frame.pixels.data() + static_cast<size_t>(y) * frame.width), frame.width);
        EGifCloseFile(gif, &error);
        GifFreeMapObject(global);
        GifFreeMapObject(local);
    }
    // The size is taken from the file the last iteration left, outside the timing; it stays 0 if
    // the file cannot be opened.
    FILE* file = std::fopen(path.c_str(), "rb");
    long bytes = 0;
    if (file != nullptr) {
        std::fseek(file, 0, SEEK_END);
        bytes = std::ftell(file);
        std::fclose(file);
    }
    std::remove(path.c_str());
    state.SetLabel(kFrameNames[state.range(0)]);
    state.counters["file_bytes"] = static_cast<double>(bytes);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * frame.width * frame.height);
}

// DenseRange includes both ends, giving runs "Ours/0" to "Ours/2", whose number picks the frame.
BENCHMARK(Ours)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(Giflib)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// Prints the usual table, then ours / giflib per frame and the goal.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // Aggregates such as means are skipped; with repetitions, a later run replaces the
            // earlier one's times.
            if (run.run_type != Run::RT_Iteration)
                continue;
            const std::string name = run.benchmark_name();
            const auto slash = name.find('/');
            // "Ours/2" is stored as times["Ours"]["2"], so both encoders' results for a frame
            // share the inner key.
            times[name.substr(0, slash)][name.substr(slash + 1)] = { run.GetAdjustedRealTime(), run.GetAdjustedCPUTime() };
        }
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        // A frame is printed only if both encoders ran it, so a filtered run leaves lines out.
        for (const auto& [frame, ours] : times["Ours"]) {
            const auto other = times["Giflib"].find(frame);
            if (other == times["Giflib"].end() || other->second.first <= 0 || other->second.second <= 0)
                continue;
            const double real = ours.first / other->second.first;
            const double cpu = ours.second / other->second.second;
            // Both ratios must reach the goal: 4 ms against 10 ms gives 0.4, but a CPU ratio of
            // 0.6 would still print "not met".
            std::cout << "ours / giflib, " << kFrameNames[std::stoi(frame)] << ": real time " << real << ", CPU time " << cpu
                      << " (goal <= " << kGoal << ": " << (real <= kGoal && cpu <= kGoal ? "met" : "not met") << ")\n";
        }
    }

private:
    std::map<std::string, std::map<std::string, std::pair<double, double>>> times; // real, CPU
};

} // namespace

int main(int argc, char** argv)
{
    // Takes the library's own flags out of the arguments, so it has to come before the benchmarks
    // are run.
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
