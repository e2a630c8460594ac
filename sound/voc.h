#pragma once
// Sound effects as the archive stores them (Creative Voice files: unsigned
// 8-bit mono at a low rate) and their conversion to the mixer's format
// (signed 16-bit mono at 44,100 Hz).

#include "data/archive.h"

#include <cstdint>
#include <vector>

namespace qm {

inline constexpr uint32_t kOutputRate = 44100;

// The samples of a VOC entry: unsigned 8-bit, 128 = silence.
struct VocSound {
    std::vector<uint8_t> samples;
    uint32_t rate = 0; // Hz; 0 when the entry held no usable sample block
};

// Extracts the samples and the rate of `archive`'s entry `name`, with the
// fixed trims at the start and end of the samples. A name not in the archive,
// an entry without a sample block where one belongs, or a block too short for
// its trims gives an empty sound with rate 0.
VocSound readVoc(const Archive& archive, const char* name);
// The same on the bytes of one entry; nothing outside them is read.
VocSound parseVoc(const uint8_t* data, uint32_t size);

// Number of 44,100 Hz samples a sound of `count` samples at `rate` becomes:
// (count + 16) * 44100 / rate in 32-bit arithmetic; 0 for a rate of 0.
uint32_t convertedLength(uint32_t count, uint32_t rate);

// Resamples `count` 8-bit samples to `outCount` 16-bit samples by windowless
// sinc interpolation over 27 taps, then a moving average over `smoothing`
// samples (0 or 1: none; at most 32). The result is the same bit for bit on
// every build of the program.
void resampleVoc(const uint8_t* samples, int16_t* out, uint32_t count, uint32_t outCount, uint32_t smoothing);

// A sound read already, as the mixer gets it: the leading `silence`
// samples forced to 128, then resampleVoc.
std::vector<int16_t> convertVocSound(VocSound sound, uint32_t silence, uint32_t smoothing);

// readVoc, then convertVocSound.
std::vector<int16_t> convertVoc(const Archive& archive, const char* name, uint32_t silence, uint32_t smoothing);

} // namespace qm
