#pragma once
// The variable-width LZW encoder of GIF image data. Codes are packed least
// significant bit first, staged in an 8,192-byte buffer and handed to the
// sink in chunks of exactly that size (the last chunk shorter), so the same
// pixels always give the same bytes and the same sub-blocks.
//
// Table policy: the width grows when the most recently assigned code reaches
// 2^width, up to 12 bits; as soon as code 4094 has been assigned a clear code
// is sent at the current width and the dictionary starts over (code 4095 is
// never assigned). A frame ends with: the last string, a clear code, and the
// end-of-information code at the starting width.

#include "writers/byte_sink.h"

#include <cstdint>
#include <memory>

namespace qm {

class LzwCodec {
public:
    static constexpr uint32_t kBufferSize = 8192;
    static constexpr uint32_t kTableSize = 4096;
    static constexpr uint32_t kNoPrefix = 0xFFFF;

    ByteSink* sink = nullptr; // not owned

    // Result 5 without a sink; else the sink's begin result. Sends the clear
    // code. `minCodeSize` is 2..8.
    int start(uint32_t minCodeSize);
    // Result 4 when no encode was started; else 0 or the sink's write result.
    int addPixel(uint8_t pixel);
    // Adds the bytes in order, stopping at the first non-zero result.
    int addRow(const uint8_t* pixels, uint32_t count);
    // Sends the last string, a clear code and the end code, hands over what
    // is buffered and ends the sink. Result 4 when not encoding.
    int finish();

    // Drops an encode that failed, without sending anything more.
    void abandon()
    {
        encoding = false;
        bufferLength = 0;
        prefix = kNoPrefix;
    }
    bool isEncoding() const { return encoding; }

private:
    // (prefix code, pixel) -> code, looked up directly in the pixel's row at
    // the prefix: one row of 4,096 prefixes per pixel, so the few colours of
    // a picture's area keep to a few rows. Each row is one cache line longer
    // than its prefixes, so the same prefix in different rows falls in
    // different cache sets. 0 when the string has no code (every assigned
    // code is above the end code). Only the codes from endCode + 1 to
    // nextCode are in the table, and `slots` says where each is, so emptying
    // the table touches those alone.
    static constexpr uint32_t kRowLength = kTableSize + 32;
    struct Dictionary {
        uint16_t codes[kRowLength * 256];
        uint32_t slots[kTableSize]; // by code: pixel * kRowLength + prefix
    };

    template <bool masked>
    int encode(const uint8_t* at, const uint8_t* end);
    int put(uint32_t code);
    int handOver();
    int rareStep();
    void clearColumns(uint32_t through);
    void resetDictionary();

    // The codes go to the buffer a 32-bit word at a time, so its length is a
    // multiple of 4 until finish() and reaches kBufferSize exactly.
    uint8_t buffer[kBufferSize];
    uint32_t bufferLength = 0;
    bool encoding = false;
    uint32_t minCodeSize = 0;
    uint32_t codeWidth = 0;
    uint32_t clearCode = 0;
    uint32_t endCode = 0;
    uint32_t nextCode = 0;   // the code most recently assigned
    uint32_t widthLimit = 0; // the width grows when nextCode reaches this
    uint32_t codeLimit = 0;  // the smaller of widthLimit and clearedColumns
    uint32_t pixelMask = 0; // keeps every pixel below the clear code
    uint64_t bitBuffer = 0; // the bits not yet in the buffer, first code lowest
    uint32_t bitCount = 0;  // below 32 between codes
    uint32_t prefix = kNoPrefix;

    // Made on the first encode and kept for every later frame (2 MiB). Its
    // prefixes (columns) are cleared in every row only as the codes reach
    // them, so a small picture clears a small part; below clearedColumns
    // the table is in order, and no code at or above it is in use.
    std::unique_ptr<Dictionary> dictionary;
    uint32_t clearedColumns = 0;
};

} // namespace qm
