#pragma once
// Drawing that falls into many like parts (the 3D view's rows of cells),
// recorded by a job that takes the parts one at a time: on one thread in
// order, or on every drawing thread at once (render/frame_threads.h).

#include <cstdint>

namespace qm {

struct DrawList;
class FrameThreads;

// Hands out the parts of a recording to one thread, each part once, with
// the list it is recorded into: a list of its own, or none, which means the
// frame buffer itself on the thread that owns it.
class PartQueue {
public:
    // Parts 0 .. count - 1 in order, each with no list.
    explicit PartQueue(uint32_t count) : count(count) {}
    PartQueue(const PartQueue&) = delete;
    PartQueue& operator=(const PartQueue&) = delete;

    // The next part and its list; false when none is left. A part counts as
    // recorded when the next one is asked for.
    bool next(uint32_t& part, DrawList*& list);

private:
    friend class FrameThreads;
    static constexpr uint32_t kNone = UINT32_MAX;

    PartQueue(FrameThreads& frame, uint32_t taken) : shared(&frame), pending(taken) {}

    FrameThreads* shared = nullptr; // null: the parts in order on this thread
    uint32_t count = 0;             // without `shared`
    uint32_t following = 0;
    uint32_t pending = kNone;       // taken before the job began, not yet handed out
    uint32_t current = kNone;       // handed out, being recorded
};

// Records parts from `parts` until it has none left; it must not touch
// `context` once next() said so, as the caller may have gone on by then.
using PartJob = void (*)(const void* context, PartQueue& parts);

} // namespace qm
