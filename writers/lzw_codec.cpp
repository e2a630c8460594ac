/*
 * Turns palette indices into LZW codes of growing width and passes the packed bytes to the sink a
 * buffer at a time. start prepares the dictionary and sends a clear code, addRow extends the
 * current string or sends it, and finish flushes what is left. The current string and the unsent
 * bits are kept between calls, so strings run on across row ends.
 */
#include "writers/lzw_codec.h"

#include <cstring>
#include <new>

namespace qm {

namespace {

constexpr uint32_t kClearAt = 4094; // the dictionary starts over once this code is assigned
constexpr int kAllocationFailed = 16;

} // namespace

void LzwCodec::resetDictionary()
{
    std::memset(dictionary.get(), 0xFF, kHashSize * sizeof(uint32_t));
}

int LzwCodec::start(uint32_t codeSize)
{
    if (sink == nullptr)
        return 5;
    if (const int result = sink->begin())
        return result;
    if (!dictionary) {
        dictionary.reset(new (std::nothrow) uint32_t[kHashSize]);
        if (!dictionary)
            return kAllocationFailed;
    }
    resetDictionary();
    encoding = true;
    bufferLength = 0;
    minCodeSize = codeSize;
    clearCode = 1u << codeSize;
    endCode = clearCode + 1;
    // nextCode holds the last code given out, so the first new string gets the one after endCode:
    // 258 with a code size of 8.
    nextCode = endCode;
    codeWidth = codeSize + 1;
    codeLimit = 1u << codeWidth;
    pixelMask = clearCode - 1;
    prefix = kNoPrefix;
    bitBuffer = 0;
    bitCount = 0;
    return emit(clearCode);
}

int LzwCodec::emit(uint32_t code)
{
    // Codes are packed from the low bit up. With code size 8 the opening clear code is 256 in 9
    // bits: byte 0x00 goes out and a single 1 bit waits for the next code.
    bitBuffer |= code << bitCount;
    bitCount += codeWidth;
    while (bitCount >= 8) {
        buffer[bufferLength++] = static_cast<uint8_t>(bitBuffer);
        bitBuffer >>= 8;
        bitCount -= 8;
        if (bufferLength == kBufferSize) {
            bufferLength = 0;
            if (const int result = sink->write(buffer, static_cast<int32_t>(kBufferSize)))
                return result;
        }
    }
    return 0;
}

int LzwCodec::addPixel(uint8_t pixel) { return addRow(&pixel, 1); }

// Three pixels of value 5 at code size 8 show the steps: the first becomes the prefix, the second
// makes a new string, so 5 is sent and 258 assigned, and the third finds that string and makes 258
// the prefix.
int LzwCodec::addRow(const uint8_t* pixels, uint32_t count)
{
    if (!encoding)
        return 4;
    uint32_t i = 0;
    if (prefix == kNoPrefix) {
        if (count == 0)
            return 0;
        prefix = pixels[0] & pixelMask;
        i = 1;
    }

    // The per-pixel loop keeps the coder's state in locals and stores it back
    // on the way out.
    uint32_t* const table = dictionary.get();
    uint32_t current = prefix;
    uint32_t bits = bitBuffer;
    uint32_t filled = bitCount;
    uint32_t width = codeWidth;
    uint32_t assigned = nextCode;
    uint32_t limit = codeLimit;
    uint32_t length = bufferLength;
    int result = 0;

    auto send = [&](uint32_t code) {
        bits |= code << filled;
        filled += width;
        while (filled >= 8) {
            buffer[length++] = static_cast<uint8_t>(bits);
            bits >>= 8;
            filled -= 8;
            if (length == kBufferSize) {
                length = 0;
                const int written = sink->write(buffer, static_cast<int32_t>(kBufferSize));
                if (result == 0)
                    result = written;
            }
        }
    };

    for (; i < count; ++i) {
        const uint32_t pixel = pixels[i] & pixelMask;
        // A 12-bit prefix and an 8-bit pixel make a 20-bit key, so key and code together fill one
        // 32-bit entry. Colliding keys move on to the next slot, wrapping at the table's end.
        const uint32_t key = current << 8 | pixel;
        uint32_t slot = ((key >> 12) ^ key) & (kHashSize - 1);
        uint32_t entry;
        while ((entry = table[slot]) != kFreeSlot && (entry >> 12) != key)
            slot = (slot + 1) & (kHashSize - 1);
        if (entry != kFreeSlot) {
            current = entry & 0xFFF;
            continue;
        }

        // The string so far plus this pixel is new: send the string, give the
        // longer one the next code, and start again from the pixel.
        send(current);
        ++assigned;
        table[slot] = key << 12 | assigned;
        current = pixel;
        // Assigning code 512 widens the codes from 9 to 10 bits. At 12 bits the limit would be
        // 4096 and is cut to 4094, so the dictionary restarts before a 13th bit is needed.
        if (assigned >= limit) {
            if (assigned < kClearAt) {
                ++width;
                limit = 1u << width;
                if (limit > kClearAt)
                    limit = kClearAt;
            } else {
                // The clear code must go out at the old width, before the width is set back.
                send(clearCode);
                assigned = endCode;
                width = minCodeSize + 1;
                limit = 1u << width;
                resetDictionary();
            }
        }
        if (result != 0)
            break;
    }

    prefix = current;
    bitBuffer = bits;
    bitCount = filled;
    codeWidth = width;
    nextCode = assigned;
    codeLimit = limit;
    bufferLength = length;
    return result;
}

int LzwCodec::finish()
{
    if (!encoding)
        return 4;
    int result = 0;
    if (prefix != kNoPrefix)
        result = emit(prefix);
    if (result == 0)
        result = emit(clearCode);
    // The end code follows a clear code, so it is written at the starting width.
    codeWidth = minCodeSize + 1;
    if (result == 0)
        result = emit(endCode);
    if (result == 0 && bitCount > 0) {
        // The last bits go out as one byte, its unused high bits zero.
        buffer[bufferLength++] = static_cast<uint8_t>(bitBuffer);
        bitBuffer = 0;
        bitCount = 0;
    }
    if (result == 0 && bufferLength > 0)
        result = sink->write(buffer, static_cast<int32_t>(bufferLength));
    bufferLength = 0;
    encoding = false;
    prefix = kNoPrefix;
    if (result != 0)
        return result;
    return sink->end();
}

} // namespace qm
