#pragma once
// The run-length coding shared by the CFA, DFA and CIF formats. A run opens
// with a control byte k: 0x00..0x7F copies the next k + 1 bytes, 0x80..0xFF
// repeats the next byte k - 127 times.

#include <cstddef>
#include <cstdint>

namespace qm {

// Decodes runs from `source` (sourceLength bytes) until n bytes are written.
// Never writes past n: the tail of a last run that would overshoot is
// dropped. Never reads past sourceLength: a stream that ends early leaves the
// rest of the n bytes 0. Returns the number of source bytes read, control and
// value bytes included (the whole last run even where its output is dropped).
size_t unpackRle(const uint8_t* source, size_t sourceLength, uint8_t* destination, size_t n);

// The most bytes `sourceLength` bytes of runs can produce (a repeat run makes
// at most 128 bytes of 2). Decoding more than this only adds zeros.
inline uint64_t rleOutputBound(size_t sourceLength) { return static_cast<uint64_t>(sourceLength) * 64u; }

} // namespace qm
