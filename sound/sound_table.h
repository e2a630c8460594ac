#pragma once
// The game's 76 sound effects. A sound's row in this table is also its mixer
// sample id for the whole run: the rows are registered in order into an empty
// mixer, so row i gets id i.

#include <cstdint>

namespace qm {

inline constexpr uint32_t kSoundCount = 76;

struct SoundTableRow {
    const char* name;  // archive name without ".VOC"
    int32_t slot;      // entry of the sound slots that receives the mixer id
    int32_t smoothing; // moving-average length of the conversion (0, 1: none)
    int32_t silence;   // leading source samples forced to silence
};

extern const SoundTableRow soundTable[kSoundCount];

} // namespace qm
