#pragma once
// A frame drawn on a pool of threads. The window thread records the frame's
// drawing calls, but drawing that falls into many like parts (the 3D view's
// rows of cells) is recorded by every thread at once, each part into a list
// of its own, and the lists are drawn in the order of the parts where the
// window thread asked for them. Then every thread draws bands of rows
// through the whole recording in order. The threads are woken once a frame,
// at its first parts (or when it is finished), and stay with it until its
// last band is drawn.

#include "render/draw_list.h"
#include "render/draw_threads.h"
#include "render/part_queue.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <vector>

namespace qm {

struct FrameBuffer;

class FrameThreads {
public:
    explicit FrameThreads(uint32_t count);
    ~FrameThreads();
    FrameThreads(const FrameThreads&) = delete;
    FrameThreads& operator=(const FrameThreads&) = delete;

    uint32_t count() const { return pool.count(); }
    // The bands a frame of `rows` is drawn in, and the most there are.
    uint32_t bandsFor(uint32_t rows) const;
    uint32_t mostBands() const;
    // The parts of the frame last begun that every thread recorded (0: none).
    uint32_t parts() const { return partCount; }

    // A new frame: no parts yet.
    void beginFrame();
    // Lets go of a frame that will not be drawn (its size changed, or the
    // frame buffer goes): threads woken for its parts go back to sleep.
    void abandonFrame();
    // The first call of a frame: job(context, ...) on every thread at once,
    // until `parts` parts are recorded, each into its own list; returns
    // those lists, in the order of the parts, when all are complete. Null
    // for any later call of the frame, whose parts the caller records alone.
    const DrawList* recordParts(uint32_t parts, PartJob job, const void* context);
    // Draws the frame's recording, in bands of rows, on every thread; each
    // band sets the bits of its commands that had a pixel pass the depth
    // test in frame.bandPassed, `words` a band, from the band's first.
    void drawFrame(FrameBuffer& frame, size_t words);

private:
    friend class PartQueue;

    static void work(void* self, uint32_t thread);
    // This thread's share of the parts, taken one at a time.
    void recordSomeParts();
    uint32_t takePart() { return nextPart.fetch_add(1, std::memory_order_relaxed); }
    void partRecorded();
    void drawBands();

    DrawThreads pool;
    // One list per part, their room kept from frame to frame, in two sets
    // used frame about: the frame drawn last, which a frame buffer may hold
    // the next against, keeps its lists while the next one is recorded.
    std::vector<DrawList> partLists[2];
    uint32_t partSet = 0; // of the frame in hand

    // The frame in hand, set by the window thread before the threads wake.
    bool started = false; // the threads are on this frame
    PartJob partJob = nullptr;
    const void* partContext = nullptr;
    uint32_t partCount = 0;
    FrameBuffer* frame = nullptr; // set when the recording is complete
    uint32_t bandRows = 0;
    uint32_t bandCount = 0;
    size_t passedWords = 0; // of each band's bits

    // Where the threads are in the frame.
    std::atomic<uint32_t> nextPart { 0 };
    std::atomic<uint32_t> partsRecorded { 0 };
    std::atomic<uint32_t> recordingComplete { 0 }; // 1 once the bands may be drawn
    std::atomic<uint32_t> nextBand { 0 };
    // A thread that waited long for one of the counts above sleeps here
    // until the count moves (a mutex of the frame's own, taken only to sleep
    // and to wake; the pixels never see it).
    void waitUntil(const std::atomic<uint32_t>& value, uint32_t wanted);
    void wakeSleepers();
    std::mutex sleepers;
    std::condition_variable woken;
};

} // namespace qm
