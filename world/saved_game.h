#pragma once
// A saved game's bytes: a magic word, the layout's version, the fingerprint
// of the data set it was made from, the length of the state, the state (the
// world's record, the program's frame count beside it and the sound's
// voices and clock) and an FNV-1a checksum over everything before it. All
// integers little-endian, of fixed widths.
//
// The reader is pure over its input: it reads only inside the bytes, and
// either gives the whole saved state or one reason there is none; nothing
// is applied anywhere until it has given the whole.

#include "core/outcome.h"
#include "sound/sound_mixer.h"
#include "world/world_record.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace qm {

// Bumped whenever the layout of the bytes changes.
inline constexpr uint32_t kSaveVersion = 1;
inline constexpr char kSaveMagic[8] = { 'Q', 'M', 'S', 'A', 'V', 'E', '\r', '\n' };
// Larger than any save: a file past it is no save, and is not read whole.
inline constexpr uint64_t kLargestSave = 1u << 20;

// The program's frame count beside the world, as times before the moment
// of the save, so that a run started at any time takes it up.
struct FramePace {
    uint32_t sinceLastFrame = 0;   // ms since the last frame's time
    uint32_t sinceCountStart = 0;  // ms since the frames-per-second count began
    uint32_t framesCounted = 0;    // frames in the count so far
    uint32_t framesPerSecond = 0;  // the figure shown
    uint32_t sinceSoundClock = 0;  // ms since the time a script's sound clock reached
};

// The program's keys and buttons held at the save, one bit each (the
// arrows, W A S D, the two mouse buttons): a script that goes on from a
// save goes on holding what it held.
inline constexpr uint32_t kHeldInputBits = 10;

struct SavedGame {
    std::unique_ptr<WorldRecord> world = std::make_unique<WorldRecord>();
    FramePace pace;
    SoundRecord sound;
    uint16_t heldInput = 0;
};

// The bytes of a saved game made from the data set of `fingerprint`.
std::vector<uint8_t> saveGameBytes(const SavedGame& game, uint64_t fingerprint);

// The saved game in `bytes`, made from the data of `fingerprint`, or why
// not: "not a Quellmar save", "cut short", "damaged: its checksum does not
// match", "made by a newer Quellmar (version N)", "made from other data",
// "damaged: ...".
OutcomeOf<SavedGame> readSavedGame(std::span<const uint8_t> bytes, uint64_t fingerprint);

} // namespace qm
