#pragma once
// The threads that draw a frame: made once, asleep between frames. The
// calling thread takes part, so `count` threads means count - 1 workers.

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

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
    // thread: thread i takes parts i, i + count(), ..., so that a band of the
    // frame stays with the core that drew it the frame before. Returns when
    // all are done.
    void run(uint32_t parts, Job job, void* context);
    // run() in two halves, for a caller with work of its own in between:
    // start() sets the workers on their parts and returns at once; finish()
    // takes the calling thread's parts and returns when all are done. Every
    // start() is followed by one finish() before the next.
    void start(uint32_t parts, Job job, void* context);
    void finish();

private:
    void work(uint32_t index);
    void takeParts(uint32_t first);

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
};

} // namespace qm
