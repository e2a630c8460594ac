#pragma once
// The sound effect table: how each sound is found and converted, one row per
// sound id (sound_id.h), in id order.

#include "sound/sound_id.h"

#include <cstdint>

namespace qm {

struct SoundTableRow {
    const char* name;  // archive name without ".VOC"
    int32_t smoothing; // moving-average length of the conversion (0, 1: none)
    int32_t silence;   // leading source samples forced to silence
};

extern const SoundTableRow soundTable[kSoundCount];

} // namespace qm
