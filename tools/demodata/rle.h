#pragma once
// The run-length code shared by CFA streams, DFA base frames and CIF frames:
// control byte k = 0x00..0x7F copies the next k + 1 bytes, k = 0x80..0xFF
// repeats the next byte k - 127 times.

#include "tools/demodata/bytes.h"

namespace qm::demo {

// Encodes the bytes as one stream of runs. Equal bytes become repeat runs
// (at most 128 per run), everything else literal runs (at most 128 bytes).
Bytes encodeRle(const uint8_t* data, size_t length);
Bytes encodeRle(const Bytes& data);

// Single runs, for fixtures that need an exact stream.
Bytes rleLiteral(const Bytes& bytes);          // 1..128 bytes
Bytes rleRepeat(uint8_t value, uint32_t count); // 1..128 times

} // namespace qm::demo
