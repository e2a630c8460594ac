#pragma once
// A walk through the demo dungeon whose frames are drawn once on the window
// thread and again by frame buffers that draw on several threads, each of
// which must come out the same to the byte: pixels, palette, depths, ids;
// there the 3D view's rows of cells are recorded by every thread at once.
// The world advances as the program's loop advances it (input, tick, the
// frame's step) and each frame buffer draws the same advanced world.

#include "data/data_set.h"
#include "render/frame_buffer.h"
#include "render/frame_threads.h"
#include "render/screens.h"
#include "tests/render/world_drawing.h"
#include "tests/support/demo_data.h"
#include "tests/support/test_support.h"
#include "world/game_context.h"
#include "world/picking.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace qm::test {

inline constexpr int32_t kOneCell = 32768;


// Where two buffers of `count` values first differ, and in how many places.
struct Difference {
    int64_t first = -1;
    uint32_t count = 0;
};

template <typename T>
Difference differenceOf(const T* a, const T* b, uint32_t count)
{
    Difference difference;
    if (std::memcmp(a, b, static_cast<size_t>(count) * sizeof(T)) == 0)
        return difference;
    for (uint32_t i = 0; i < count; ++i)
        if (a[i] != b[i]) {
            if (difference.first < 0)
                difference.first = i;
            ++difference.count;
        }
    return difference;
}

// An empty text when `other` shows what `one` shows, else what differs.
inline std::string frameDifference(const FrameBuffer& one, const FrameBuffer& other)
{
    if (one.width() != other.width() || one.height() != other.height())
        return "sizes differ";
    std::string report;
    const auto describe = [&](const char* what, const Difference& d, int64_t a, int64_t b) {
        if (d.first < 0)
            return;
        const int64_t x = d.first % one.width();
        const int64_t y = d.first / one.width();
        report += std::string(what) + ": " + std::to_string(d.count) + " differ, the first at (" + std::to_string(x) +
                  ", " + std::to_string(y) + "): " + std::to_string(a) + " on one thread, " + std::to_string(b) +
                  " on several; ";
    };
    const Difference pixels = differenceOf(one.pixels.get(), other.pixels.get(), one.pixelCount);
    if (pixels.first >= 0)
        describe("pixels", pixels, one.pixels[pixels.first], other.pixels[pixels.first]);
    const Difference depths = differenceOf(one.depthBuffer.get(), other.depthBuffer.get(), one.pixelCount);
    if (depths.first >= 0)
        describe("depths", depths, one.depthBuffer[depths.first], other.depthBuffer[depths.first]);
    const Difference ids = differenceOf(one.idBuffer.get(), other.idBuffer.get(), one.pixelCount);
    if (ids.first >= 0)
        describe("ids", ids, one.idBuffer[ids.first], other.idBuffer[ids.first]);
    if (one.palette == nullptr || other.palette == nullptr ||
        !std::equal(one.palette, one.palette + 256, other.palette))
        report += "palettes differ; ";
    return report;
}

class ThreadWalk {
public:
    // The demo dungeon at a render scale; its frames drawn on one thread and
    // on each of `threadCounts`. The world frees the global data when it
    // goes, so every walk loads them.
    ThreadWalk(uint32_t scale, const std::vector<uint32_t>& threadCounts) : s(scale)
    {
        const uint32_t width = 320 * scale;
        const uint32_t height = 200 * scale;
        EXPECT_TRUE(data.archiveRead);
        EXPECT_TRUE(world->startUp());
        world->buildDungeon();
        // The frame rate's text on every frame, as with "Show FPS", and the
        // player's own light, as with "Illuminate Surroundings": the rooms
        // away from the hall's lights would be black.
        world->setIlluminate(1);
        EXPECT_TRUE(one.resize(width, height));
        one.setDrawThreads(1);
        for (const uint32_t count : threadCounts) {
            auto& frame = many.emplace_back(std::make_unique<FrameBuffer>());
            EXPECT_TRUE(frame->resize(width, height));
            frame->setDrawThreads(count);
            counts.push_back(count);
        }
    }

    GameContext& w() { return *world; }
    const FrameBuffer& frame() const { return one; }
    uint32_t scale() const { return s; }

    // The mouse at a position in 320 x 200 screen units.
    void pointAt(int32_t x, int32_t y)
    {
        world->setMousePosition(x * static_cast<int32_t>(s), y * static_cast<int32_t>(s));
    }

    // A left click at screen units (x, y) on what the last frame shows there.
    void click(int32_t x, int32_t y)
    {
        pointAt(x, y);
        world->leftClick(s, pointedAt(*world, one, world->mouseX, world->mouseY));
    }

    // The player at a cell position (17.15) facing `heading`.
    void standAt(int32_t x, int32_t z, int32_t heading)
    {
        world->player.x = x;
        world->player.z = z;
        world->player.eyeHeight = 46208;
        world->setHeading(heading);
    }

    // Frames of 16 ms that are not looked at: the world moves on as the
    // program's loop moves it, held keys first.
    void advance(uint32_t millis, int walkDirection = 0)
    {
        for (uint32_t t = 0; t < millis; t += kFrameMillis) {
            if (walkDirection != 0)
                world->walk(kFrameMillis, walkDirection > 0);
            world->tick(kFrameMillis);
            world->advanceFrame(s);
        }
    }

    // One more frame, drawn on one thread and by every other frame buffer;
    // what differs is reported under `situation`. True when all agree.
    bool show(const std::string& situation)
    {
        world->tick(kFrameMillis);
        world->advanceFrame(s);
        test::describeInto(*world, *scene, { .shown = true, .perSecond = 60 });
        drawScreen(*scene, one);
        bool same = true;
        for (size_t i = 0; i < many.size(); ++i) {
            FrameBuffer& frame = *many[i];
            drawScreen(*scene, frame);
            // The 3D view's rows of cells were recorded on every thread.
            if (scene->screen == Screen::DungeonView && frame.drawingThreads->parts() != static_cast<uint32_t>(scene->rowsDrawn)) {
                ADD_FAILURE() << situation << " at scale " << s << " with " << counts[i]
                              << " threads: the cells were not recorded on every thread";
                same = false;
            }
            const std::string difference = frameDifference(one, frame);
            if (!difference.empty()) {
                ADD_FAILURE() << situation << " at scale " << s << " with " << counts[i] << " threads: " << difference;
                same = false;
            }
        }
        return same;
    }

    // Whether the last frame shows anything with this id.
    bool shows(int32_t id) const
    {
        const int32_t* ids = one.idBuffer.get();
        return std::find(ids, ids + one.pixelCount, id) != ids + one.pixelCount;
    }

    // How many different things of a kind (doors, creatures, decorations)
    // the last frame shows.
    uint32_t shownOf(PickedKind kind) const
    {
        std::vector<bool> seen(1u << kPickedKindShift);
        uint32_t count = 0;
        for (uint32_t i = 0; i < one.pixelCount; ++i) {
            const int32_t id = one.idBuffer[i];
            if (pickedKind(id) == kind && !seen[pickedIndex(id)]) {
                seen[pickedIndex(id)] = true;
                ++count;
            }
        }
        return count;
    }

    static constexpr uint32_t kFrameMillis = 16;

private:
    uint32_t s;
    DataSet data = loadDataSet(demoDataFolder()); // the world's data: it outlives the world
    std::unique_ptr<GameContext> world = std::make_unique<GameContext>(data);
    FrameBuffer one;
    std::unique_ptr<FrameDescription> scene = std::make_unique<FrameDescription>();
    std::vector<std::unique_ptr<FrameBuffer>> many;
    std::vector<uint32_t> counts; // of many's frame buffers
};

} // namespace qm::test
