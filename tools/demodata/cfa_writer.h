#pragma once
// CFA creature and effect animations: a 76-byte header, a colour translation
// table, and all frames' packed rows (1..8 bits per pixel) run-length coded
// as one stream.

#include "tools/demodata/bytes.h"

namespace qm::demo {

inline constexpr size_t kCfaHeaderSize = 76;

// Frames as palette indices, width * height bytes each, row after row.
struct CfaImage {
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<Bytes> frames;
};

// Encodes at `bitsPerPixel` (1..8). Below 8 bits the distinct palette
// indices of all frames, in ascending order (so index 0 stays value 0),
// become the translation table, padded with zeros to 2^bits entries; more
// distinct indices than 2^bits throw. At 8 bits the indices are stored as
// they are and no table is written.
Bytes encodeCfa(const CfaImage& image, int bitsPerPixel);

// The same with the values and the table given, for exact fixtures: every
// value must be below 2^bitsPerPixel; the table is written as it is and the
// header length is 76 plus its size.
Bytes encodeCfaValues(const CfaImage& values, int bitsPerPixel, const Bytes& table);

// Bytes per packed row: width * bits rounded up to whole bytes.
uint32_t cfaPackedRowLength(uint32_t width, int bitsPerPixel);
// One row of values packed most significant bit first.
Bytes packCfaRow(const uint8_t* values, uint32_t width, int bitsPerPixel);

// How many distinct palette indices the frames use (index 0 included).
size_t cfaDistinctColours(const CfaImage& image);

} // namespace qm::demo
