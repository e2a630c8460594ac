#pragma once
// The threads that draw a frame: made once, asleep between frames. The
// calling thread takes part, so `count` threads means count - 1 workers.

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>
#include <atomic>

namespace qm {

class DrawThreads {
public:
    using Job = void (*)(void* context, uint32_t part);

    explicit DrawThreads(uint32_t count);
    ~DrawThreads();
    DrawThreads(const DrawThreads&) = delete;
    DrawThreads& operator=(const DrawThreads&) = delete;

    uint32_t count() const { return static_cast<uint32_t>(workers.size()) + 1; }

    // job(context, part) for every part in [0, parts), each part on one
    // thread, the parts taken in turn by whichever thread is free; returns
    // when all are done.
    void run(uint32_t parts, Job job, void* context);

private:
    void work();
    void takeParts();

    std::vector<std::thread> workers;
    std::mutex mutex;
    std::condition_variable wake;    // a new run, or the end
    std::condition_variable done;    // the last worker finished its run
    uint64_t generation = 0;         // runs started
    uint32_t busyWorkers = 0;
    bool stopping = false;
    // The current run, written before `generation` moves.
    Job currentJob = nullptr;
    void* currentContext = nullptr;
    uint32_t partCount = 0;
    std::atomic<uint32_t> nextPart { 0 };
};

} // namespace qm
