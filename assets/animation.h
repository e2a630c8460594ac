#pragma once
// Loading whole animations (CFA and DFA files of the archive) into
// AnimationSets, and the limits every frame decoder keeps to.

#include "assets/bitmap.h"
#include "core/outcome.h"
#include "data/archive.h"

#include <cstdint>

namespace qm {

class DamageReports;
struct DamageFound;

// Width, height and frame count as an animation header states them.
struct AnimationSize {
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t frameCount = 0;
};

#ifndef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
// A frame of more than a megabyte of pixels is refused; no game file comes
// near it, and it bounds what a damaged header can make us allocate.
inline constexpr uint64_t kMaxFramePixels = 1048576;
// Likewise for all frames of one set together, edges included.
inline constexpr uint64_t kMaxAnimationBytes = 16u << 20;
#else
// Fuzz builds refuse at smaller sizes: every path stays reachable (game
// frames are at most 320 x 200), and an input no longer spends milliseconds
// allocating and clearing the megabytes a damaged header asks for.
inline constexpr uint64_t kMaxFramePixels = 65536;
inline constexpr uint64_t kMaxAnimationBytes = 256u << 10;
#endif

// True when `frameCount` frames of width x height stay within both limits.
bool animationFits(uint64_t width, uint64_t height, uint64_t frameCount);

// Whether a header's size can be loaded: a failure (the reason, without the
// entry's name) for a zero width, height or frame count, and for frames
// beyond the limits above.
Outcome checkAnimationSize(const AnimationSize& size);

// Destroys the set's frames, then loads `archive`'s entry `name`: ".CFA"
// and ".DFA" (exact case) are decoded, every frame with its edges clamped.
// A failure, its reason naming the entry, when the name is not in the
// archive, when it has another extension (or none), when the header gives a
// zero width, height or frame count, or when the frames exceed the limits
// above: the set is then empty. A CFA of an unknown bit depth loads blank
// frames, also a failure. A DFA whose header does not hold together is
// loaded as decoded, a success, and told to `reports` under its archive name
// (none given: to nobody).
Outcome loadAnimation(const Archive& archive, AnimationSet& set, const char* name, DamageReports* reports = nullptr);
// The same, with what there is to tell of a DFA's header kept in `found`
// instead (its check held when there is nothing), for the caller to tell.
Outcome loadAnimation(const Archive& archive, AnimationSet& set, const char* name, DamageFound& found);

// Loads prefix + "1.CFA" .. prefix + "6.CFA" into sets[0..5]; a missing file
// leaves its set empty. The reasons of the files that failed, one line each.
Outcome loadCreatureAnimations(const Archive& archive, AnimationSet sets[6], const char* prefix);

} // namespace qm
