// Drawing in parts (FrameBuffer::recordInParts): on several threads the
// first such drawing of a frame is recorded by every thread at once, each
// part into a list of its own, and the frame comes out as one thread draws
// it, byte for byte; a later one of the same frame is drawn in order on the
// calling thread; a frame left unfinished lets its threads go.

#include "render/frame_buffer.h"
#include "render/frame_threads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace qm {
namespace {

constexpr uint32_t kWidth = 320, kHeight = 200;

// How a drawing's parts were handed out.
struct Handed {
    std::vector<std::atomic<uint32_t>> times;
    std::vector<const DrawList*> lists;
    std::mutex mutex;
    std::set<std::thread::id> threads;

    explicit Handed(uint32_t parts) : times(parts), lists(parts) {}
};

// Outlines crossing each other, one per part, so that their order shows in
// the pixels: part p at (5p, 3p), in colour first + p.
struct Outlines {
    FrameBuffer* frame;
    uint8_t firstColour;
    Handed* handed;
    uint32_t partsPerCall; // stops after this many, as a job that breaks off
};

void drawOutlines(const void* context, PartQueue& parts)
{
    const Outlines& outlines = *static_cast<const Outlines*>(context);
    uint32_t part = 0;
    DrawList* list = nullptr;
    for (uint32_t taken = 0; taken < outlines.partsPerCall && parts.next(part, list); ++taken) {
        Handed& handed = *outlines.handed;
        handed.times[part].fetch_add(1);
        handed.lists[part] = list;
        {
            const std::lock_guard<std::mutex> lock(handed.mutex);
            handed.threads.insert(std::this_thread::get_id());
        }
        const int32_t p = static_cast<int32_t>(part);
        const auto colour = static_cast<uint8_t>(outlines.firstColour + part);
        if (list != nullptr)
            list->addRectOutline(5 * p % 280, 3 * p % 170, 40, 30, colour);
        else
            outlines.frame->drawRectOutline(5 * p % 280, 3 * p % 170, 40, 30, colour);
    }
}

// A frame: a clear, two drawings in parts with an outline of the frame's
// own between and after them.
void drawFrame(FrameBuffer& frame, uint32_t parts, Handed& first, Handed& second)
{
    frame.beginFrame();
    frame.clear(0);
    const Outlines one { &frame, 1, &first, UINT32_MAX };
    frame.recordInParts(parts, drawOutlines, &one);
    frame.drawRectOutline(10, 10, 200, 150, 200);
    const Outlines two { &frame, 100, &second, UINT32_MAX };
    frame.recordInParts(parts, drawOutlines, &two);
    frame.drawRectOutline(20, 20, 100, 100, 201);
    frame.finishFrame();
}

bool samePixels(const FrameBuffer& a, const FrameBuffer& b)
{
    return a.pixelCount == b.pixelCount && std::memcmp(a.pixels.get(), b.pixels.get(), a.pixelCount) == 0;
}

TEST(FrameThreads, PartsRecordedOnEveryThreadDrawTheFrameOfOne)
{
    for (const uint32_t parts : { 1u, 2u, 7u, 40u }) {
        FrameBuffer one;
        ASSERT_TRUE(one.resize(kWidth, kHeight));
        Handed oneFirst(parts), oneSecond(parts);
        drawFrame(one, parts, oneFirst, oneSecond);
        for (uint32_t part = 0; part < parts; ++part) {
            EXPECT_EQ(oneFirst.times[part].load(), 1u);
            EXPECT_EQ(oneFirst.lists[part], nullptr) << "one thread draws at once";
        }

        for (const uint32_t threads : { 2u, 3u, 8u }) {
            const std::string where = std::to_string(parts) + " parts on " + std::to_string(threads) + " threads";
            FrameBuffer many;
            ASSERT_TRUE(many.resize(kWidth, kHeight));
            many.setDrawThreads(threads);
            // Frame after frame on the same threads, the lists reused.
            for (int frame = 0; frame < 20; ++frame) {
                Handed first(parts), second(parts);
                drawFrame(many, parts, first, second);
                ASSERT_TRUE(samePixels(one, many)) << where << ", frame " << frame;
                EXPECT_EQ(many.drawingThreads->parts(), parts) << where;
                std::set<const DrawList*> lists;
                for (uint32_t part = 0; part < parts; ++part) {
                    ASSERT_EQ(first.times[part].load(), 1u) << where << ", part " << part;
                    EXPECT_NE(first.lists[part], nullptr) << where << ": recorded apart";
                    lists.insert(first.lists[part]);
                    // The frame's second drawing in parts: in order here.
                    ASSERT_EQ(second.times[part].load(), 1u) << where << ", part " << part;
                    EXPECT_EQ(second.lists[part], nullptr) << where;
                }
                EXPECT_EQ(lists.size(), parts) << where << ": a list per part";
                EXPECT_LE(first.threads.size(), threads) << where;
                EXPECT_EQ(second.threads, std::set<std::thread::id> { std::this_thread::get_id() }) << where;
            }
        }
    }
}

// A job that breaks off before the parts run out: the parts left are drawn
// as nothing and the frame is finished all the same.
TEST(FrameThreads, AJobThatBreaksOffLeavesTheRestEmpty)
{
    for (const uint32_t threads : { 2u, 3u, 8u }) {
        FrameBuffer frame;
        ASSERT_TRUE(frame.resize(kWidth, kHeight));
        frame.setDrawThreads(threads);
        Handed handed(40);
        frame.beginFrame();
        frame.clear(0);
        const Outlines outlines { &frame, 1, &handed, 1 };
        frame.recordInParts(40, drawOutlines, &outlines);
        frame.finishFrame();
        uint32_t drawn = 0;
        for (uint32_t part = 0; part < 40; ++part)
            drawn += handed.times[part].load();
        EXPECT_GE(drawn, 1u);
        EXPECT_LE(drawn, threads);
        // Each outline drawn shows, and the rest of the frame is clear.
        FrameBuffer one;
        ASSERT_TRUE(one.resize(kWidth, kHeight));
        one.clear(0);
        for (uint32_t part = 0; part < 40; ++part)
            if (handed.times[part].load() != 0) {
                const int32_t p = static_cast<int32_t>(part);
                one.drawRectOutline(5 * p % 280, 3 * p % 170, 40, 30, static_cast<uint8_t>(1 + part));
            }
        EXPECT_TRUE(samePixels(one, frame)) << threads << " threads";
    }
}

// A frame whose parts woke the threads but that is never finished: a new
// size, a new frame, other threads or the frame buffer's end let them go,
// and the next frame is drawn as on one thread.
TEST(FrameThreads, AFrameLeftUnfinishedLetsItsThreadsGo)
{
    FrameBuffer one;
    ASSERT_TRUE(one.resize(kWidth, kHeight));
    Handed oneFirst(12), oneSecond(12);
    drawFrame(one, 12, oneFirst, oneSecond);

    using Leave = void (*)(std::unique_ptr<FrameBuffer>&);
    const std::pair<const char*, Leave> ways[] = {
        { "resized", [](std::unique_ptr<FrameBuffer>& frame) { EXPECT_TRUE(frame->resize(kWidth, kHeight)); } },
        { "begun again", [](std::unique_ptr<FrameBuffer>& frame) { frame->beginFrame(); } },
        { "given other threads", [](std::unique_ptr<FrameBuffer>& frame) { frame->setDrawThreads(2); } },
        { "destroyed",
          [](std::unique_ptr<FrameBuffer>& frame) {
              frame = std::make_unique<FrameBuffer>();
              EXPECT_TRUE(frame->resize(kWidth, kHeight));
              frame->setDrawThreads(3);
          } },
    };
    for (const auto& [way, leave] : ways) {
        auto frame = std::make_unique<FrameBuffer>();
        ASSERT_TRUE(frame->resize(kWidth, kHeight));
        frame->setDrawThreads(3);
        Handed handed(12);
        frame->beginFrame();
        frame->clear(0);
        const Outlines outlines { frame.get(), 1, &handed, UINT32_MAX };
        frame->recordInParts(12, drawOutlines, &outlines);
        leave(frame);
        Handed first(12), second(12);
        drawFrame(*frame, 12, first, second);
        EXPECT_TRUE(samePixels(one, *frame)) << "a frame " << way;
    }
}

} // namespace
} // namespace qm
