#pragma once
// Mono PCM WAV files with a 46-byte header (an 18-byte format chunk): the
// Sounds dump writes unsigned 8-bit samples at the sound's own rate, the sound
// cache signed 16-bit samples at 44,100 Hz.

#include "core/outcome.h"

#include <cstdint>

namespace qm {

inline constexpr uint32_t kWavHeaderSize = 46;
inline constexpr uint32_t kWavDataSizeOffset = 42;

// Fills the 46-byte header for `byteCount` bytes of samples. False when the
// sizes do not fit its 32-bit fields.
bool makeWavHeader(uint8_t (&head)[kWavHeaderSize], uint32_t byteCount, uint32_t sampleRate, uint16_t bitsPerSample);

// Writes `path` with `byteCount` bytes of samples (8-bit unsigned, or 16-bit
// signed little-endian) at `sampleRate`. A failure says why: the file cannot
// be created or written, or the sizes do not fit the header's 32-bit fields.
Outcome writeWav(const char* path, const void* samples, uint32_t byteCount, uint32_t sampleRate, uint16_t bitsPerSample);

} // namespace qm
