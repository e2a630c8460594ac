/*
 * Runs a job over numbered parts on a fixed set of threads, the caller being thread 0. start()
 * publishes the job under the mutex and moves `generation`; each worker wakes, takes its parts
 * without locking and counts itself out of `busyWorkers`, which finish() waits to see at zero.
 */
#include "render/draw_threads.h"

namespace qm {

DrawThreads::DrawThreads(uint32_t count)
{
    for (uint32_t i = 1; i < count; ++i)
        workers.emplace_back([this, i] { work(i); });
}

DrawThreads::~DrawThreads()
{
    {
        const std::lock_guard<std::mutex> lock(mutex);
        // Set under the mutex, so a worker cannot miss the wake-up between testing the flag and
        // falling asleep.
        stopping = true;
    }
    wake.notify_all();
    for (std::thread& worker : workers)
        worker.join();
}

void DrawThreads::takeParts(uint32_t first)
{
    // With 3 threads and 8 parts, thread 1 takes parts 1, 4 and 7.
    for (uint32_t part = first; part < partCount; part += count())
        currentJob(currentContext, part);
}

void DrawThreads::run(uint32_t parts, Job job, void* context)
{
    start(parts, job, context);
    finish();
}

void DrawThreads::start(uint32_t parts, Job job, void* context)
{
    if (workers.empty()) {
        currentJob = job;
        currentContext = context;
        partCount = parts;
        return;
    }
    {
        const std::lock_guard<std::mutex> lock(mutex);
        currentJob = job;
        currentContext = context;
        partCount = parts;
        // Set before any worker can wake; otherwise finish() could find zero and return early.
        busyWorkers = static_cast<uint32_t>(workers.size());
        ++generation;
    }
    wake.notify_all();
}

void DrawThreads::finish()
{
    takeParts(0);
    if (workers.empty())
        return;
    std::unique_lock<std::mutex> lock(mutex);
    done.wait(lock, [this] { return busyWorkers == 0; });
}

void DrawThreads::work(uint32_t index)
{
    uint64_t seen = 0;
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(mutex);
            wake.wait(lock, [this, seen] { return stopping || generation != seen; });
            if (stopping)
                return;
            // Remembering the run keeps a spurious wake-up from repeating it.
            seen = generation;
        }
        takeParts(index);
        bool last;
        {
            const std::lock_guard<std::mutex> lock(mutex);
            last = --busyWorkers == 0;
        }
        if (last)
            done.notify_one();
    }
}

} // namespace qm
