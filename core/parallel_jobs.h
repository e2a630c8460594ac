#pragma once
// Independent jobs 0 .. count - 1 shared out over several threads, the
// calling one among them, each taking the next job not yet taken. A job
// writes only what is its own, so what they make together is the same for
// every number of threads.

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <system_error>
#include <thread>
#include <vector>

namespace qm {

// One thread per core; at least one.
inline unsigned threadsOfEveryCore() { return std::max(std::thread::hardware_concurrency(), 1u); }

// Runs job(i) for every i below `count` on up to `threads` threads (at
// least the calling one) and returns once all are done. Fewer threads than
// asked, when the system has none to spare, give the same results.
template <typename Job>
void runJobs(size_t count, unsigned threads, const Job& job)
{
    std::atomic<size_t> next {0};
    const auto work = [&] {
        for (size_t k = next.fetch_add(1); k < count; k = next.fetch_add(1))
            job(k);
    };
    std::vector<std::thread> helpers;
    const size_t helperCount = count > 0 ? std::min<size_t>(std::max(threads, 1u) - 1, count - 1) : 0;
    for (size_t h = 0; h < helperCount; ++h) {
        try {
            helpers.emplace_back(work);
        } catch (const std::system_error&) {
            break;
        }
    }
    work();
    for (std::thread& helper : helpers)
        helper.join();
}

} // namespace qm
