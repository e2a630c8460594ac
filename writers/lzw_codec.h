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
    int emit(uint32_t code);
    void resetDictionary();

    uint8_t buffer[kBufferSize];
    uint32_t bufferLength = 0;
    bool encoding = false;
    uint32_t minCodeSize = 0;
    uint32_t codeWidth = 0;
    uint32_t clearCode = 0;
    uint32_t endCode = 0;
    uint32_t nextCode = 0;  // the code most recently assigned
    uint32_t codeLimit = 0; // the width grows when nextCode reaches this
    uint32_t pixelMask = 0; // keeps every pixel below the clear code
    uint32_t bitBuffer = 0;
    uint32_t bitCount = 0;
    uint32_t prefix = kNoPrefix;

    // The dictionary: (prefix code, pixel) -> code, in an open-addressing
    // hash table of entries key << 12 | code, kFreeSlot when empty. The key
    // (prefix << 8 | pixel) fits 20 bits and code 4095 is never assigned, so
    // no entry equals kFreeSlot. Made on the first encode and kept for every
    // later frame; 32 KiB, emptied at each start and each clear.
    static constexpr uint32_t kHashSize = 8192;
    static constexpr uint32_t kFreeSlot = 0xFFFFFFFF;
    std::unique_ptr<uint32_t[]> dictionary;
};

} // namespace qm
