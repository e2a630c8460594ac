#include "render/frame_threads.h"

#include "render/frame_buffer.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace qm {

namespace {

// Bands per thread, taken in turn by whichever thread is free: small enough
// that a thread done with a light band (the status bar, the sky) takes
// another while the others finish theirs, and that the last band keeps the
// others waiting only briefly; each band reads the whole recording, so not
// smaller.
constexpr uint32_t kBandsPerThread = 8;
constexpr uint32_t kMinimumBandRows = 8;

// How long a thread spins for the others before it sleeps: waits inside a
// frame are for a part being recorded or the window thread's last calls,
// mostly far shorter than a wake-up from sleep.
constexpr std::chrono::microseconds kSpinTime { 500 };

void cpuRelax()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#else
    std::this_thread::yield();
#endif
}

} // namespace

bool PartQueue::next(uint32_t& part, DrawList*& list)
{
    list = nullptr;
    if (shared == nullptr) {
        if (following >= count)
            return false;
        part = following++;
        return true;
    }
    if (current != kNone)
        shared->partRecorded();
    current = pending != kNone ? pending : shared->takePart();
    pending = kNone;
    if (current >= shared->partCount) {
        current = kNone;
        return false;
    }
    part = current;
    list = &shared->partLists[shared->partSet][current];
    list->clear();
    return true;
}

FrameThreads::FrameThreads(uint32_t count) : pool(count) {}

FrameThreads::~FrameThreads() { abandonFrame(); }

void FrameThreads::waitUntil(const std::atomic<uint32_t>& value, uint32_t wanted)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point sleepAt = Clock::now() + kSpinTime;
    while (value.load(std::memory_order_acquire) < wanted) {
        if (Clock::now() < sleepAt) {
            cpuRelax();
            continue;
        }
        std::unique_lock lock(sleepers);
        woken.wait(lock, [&] { return value.load(std::memory_order_acquire) >= wanted; });
    }
}

void FrameThreads::wakeSleepers()
{
    // Taken once the value moved: a thread about to sleep either saw it or
    // is asleep by now, and is woken.
    { const std::lock_guard lock(sleepers); }
    woken.notify_all();
}

void FrameThreads::abandonFrame()
{
    if (!started)
        return;
    frame = nullptr;
    bandCount = 0;
    recordingComplete.store(1, std::memory_order_release);
    wakeSleepers();
    pool.finish();
    started = false;
}

uint32_t FrameThreads::bandsFor(uint32_t rows) const
{
    const uint32_t bands = std::clamp(rows / kMinimumBandRows, 1u, count() * kBandsPerThread);
    const uint32_t rowsEach = (rows + bands - 1) / bands;
    return rowsEach == 0 ? 0 : (rows + rowsEach - 1) / rowsEach;
}

uint32_t FrameThreads::mostBands() const { return count() * kBandsPerThread; }

void FrameThreads::beginFrame()
{
    abandonFrame();
    partSet ^= 1;
    partJob = nullptr;
    partContext = nullptr;
    partCount = 0;
    frame = nullptr;
    nextPart.store(0, std::memory_order_relaxed);
    partsRecorded.store(0, std::memory_order_relaxed);
    recordingComplete.store(0, std::memory_order_relaxed);
    nextBand.store(0, std::memory_order_relaxed);
}

const DrawList* FrameThreads::recordParts(uint32_t parts, PartJob job, const void* context)
{
    if (started || parts == 0)
        return nullptr;
    std::vector<DrawList>& lists = partLists[partSet];
    if (lists.size() < parts)
        lists.resize(parts); // the first frames only: the lists keep their room
    partJob = job;
    partContext = context;
    partCount = parts;
    started = true;
    pool.start(count(), work, this);
    recordSomeParts();
    waitUntil(partsRecorded, parts);
    return lists.data();
}

void FrameThreads::drawFrame(FrameBuffer& target, size_t words)
{
    const uint32_t rows = target.height();
    const uint32_t bands = std::clamp(rows / kMinimumBandRows, 1u, count() * kBandsPerThread);
    frame = &target;
    bandRows = (rows + bands - 1) / bands;
    bandCount = bandRows == 0 ? 0 : (rows + bandRows - 1) / bandRows;
    passedWords = words;
    recordingComplete.store(1, std::memory_order_release);
    if (started) {
        wakeSleepers();
    } else {
        started = true;
        pool.start(count(), work, this);
    }
    pool.finish();
    started = false;
}

void FrameThreads::work(void* self, uint32_t thread)
{
    FrameThreads& threads = *static_cast<FrameThreads*>(self);
    // The window thread recorded its share before it came here.
    if (thread != 0)
        threads.recordSomeParts();
    threads.waitUntil(threads.recordingComplete, 1);
    threads.drawBands();
}

void FrameThreads::recordSomeParts()
{
    // A part taken before the job is called keeps the job's context alive
    // until the part is recorded: a thread woken late finds none and stays
    // clear of it.
    const uint32_t first = takePart();
    if (first >= partCount)
        return;
    PartQueue queue(*this, first);
    partJob(partContext, queue);
    // Parts a job left untaken are recorded empty, so that the wait for
    // them ends.
    uint32_t part = 0;
    DrawList* list = nullptr;
    while (queue.next(part, list)) {
    }
}

void FrameThreads::partRecorded()
{
    if (partsRecorded.fetch_add(1, std::memory_order_acq_rel) + 1 == partCount)
        wakeSleepers();
}

void FrameThreads::drawBands()
{
    for (uint32_t band = nextBand.fetch_add(1, std::memory_order_relaxed); band < bandCount;
         band = nextBand.fetch_add(1, std::memory_order_relaxed)) {
        const int32_t first = static_cast<int32_t>(band * bandRows);
        const int32_t end = static_cast<int32_t>(std::min<uint64_t>(uint64_t { band + 1 } * bandRows, frame->height()));
        frame->recording.drawBand(frame->band({ first, end }), frame->bandPassed.data() + band * passedWords);
    }
}

} // namespace qm
