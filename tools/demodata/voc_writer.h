#pragma once
// Creative Voice sound files: the 26-byte file header, an optional repeat
// block (type 6, six bytes) and one sound data block (type 1: length, time
// constant, packing, unsigned 8-bit samples), then the terminator.

#include "tools/demodata/bytes.h"

namespace qm::demo {

inline constexpr size_t kVocHeaderSize = 26;
inline constexpr uint8_t kVocRate11111 = 0xA6; // 1,000,000 / (256 - tc) Hz
inline constexpr uint8_t kVocRate10000 = 0x9C;
inline constexpr uint8_t kVocRate8000 = 0x83;
inline constexpr uint8_t kVocRate22222 = 0xD3;

inline uint32_t vocSampleRate(uint8_t timeConstant) { return 1000000u / (256u - timeConstant); }

// The samples (128 = silence) at the rate of the time constant. With
// `repeatBlock` a type-6 block comes first and a matching end-of-repeat
// block (type 7) follows the samples. Throws when the samples do not fit the
// block's 16-bit length as the program reads it (at most 65,533).
Bytes encodeVoc(const Bytes& samples, uint8_t timeConstant, bool repeatBlock = false);

} // namespace qm::demo
