#include "render/draw_threads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace qm {
namespace {

struct Tally {
    std::vector<std::atomic<uint32_t>> timesRun;
    std::mutex mutex;
    std::set<std::thread::id> threadsSeen;

    explicit Tally(uint32_t parts) : timesRun(parts) {}

    static void count(void* context, uint32_t part)
    {
        Tally& tally = *static_cast<Tally*>(context);
        tally.timesRun[part].fetch_add(1);
        const std::lock_guard<std::mutex> lock(tally.mutex);
        tally.threadsSeen.insert(std::this_thread::get_id());
    }
};

// Every part runs exactly once per run, for any number of parts against any
// number of threads, run after run on the same threads (a worker that missed
// a wake-up would hang the run or skip parts).
TEST(DrawThreads, EveryPartRunsOnceOnAThreadOfThePool)
{
    for (const uint32_t threads : { 1u, 2u, 3u, 8u }) {
        DrawThreads pool(threads);
        EXPECT_EQ(pool.count(), threads);
        std::set<std::thread::id> allSeen;
        for (const uint32_t parts : { 0u, 1u, 2u, 7u, 32u, 32u, 1u, 100u }) {
            Tally tally(parts);
            pool.run(parts, Tally::count, &tally);
            for (uint32_t part = 0; part < parts; ++part)
                ASSERT_EQ(tally.timesRun[part].load(), 1u) << threads << " threads, part " << part << " of " << parts;
            EXPECT_LE(tally.threadsSeen.size(), threads);
            allSeen.insert(tally.threadsSeen.begin(), tally.threadsSeen.end());
        }
        EXPECT_LE(allSeen.size(), threads);
    }
}

TEST(DrawThreads, ManyRunsInARowAllComplete)
{
    DrawThreads pool(3);
    std::atomic<uint32_t> total { 0 };
    auto add = [](void* context, uint32_t) { static_cast<std::atomic<uint32_t>*>(context)->fetch_add(1); };
    for (int run = 0; run < 2000; ++run)
        pool.run(5, add, &total);
    EXPECT_EQ(total.load(), 10000u);
}

// start() and finish() are run() in two halves: the workers are on their
// parts while the caller does work of its own, and finish() returns with
// every part run once, the caller's own among them.
TEST(DrawThreads, StartAndFinishRunEveryPartOnceAroundTheCallersOwnWork)
{
    for (const uint32_t threads : { 1u, 2u, 3u, 8u }) {
        DrawThreads pool(threads);
        for (const uint32_t parts : { 0u, 1u, 3u, 32u }) {
            Tally tally(parts);
            pool.start(parts, Tally::count, &tally);
            // The caller's own parts wait for finish().
            for (uint32_t part = 0; part < parts; part += threads)
                EXPECT_EQ(tally.timesRun[part].load(), 0u) << threads << " threads, part " << part;
            pool.finish();
            for (uint32_t part = 0; part < parts; ++part)
                ASSERT_EQ(tally.timesRun[part].load(), 1u) << threads << " threads, part " << part << " of " << parts;
            EXPECT_LE(tally.threadsSeen.size(), threads);
        }
    }
}

} // namespace
} // namespace qm
