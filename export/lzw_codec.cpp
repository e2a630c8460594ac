/*
 * Packs pixels into variable-width LZW codes with clear and end codes, as GIF does, and hands the
 * bytes to a sink one full buffer at a time. start opens the sink and sends a clear code, addRow
 * emits a code whenever the known string cannot grow, and finish sends the rest and closes the
 * sink. The unfinished string stays in prefix between calls, so strings run across row ends.
 * Non-zero results are failures, including those passed on from the sink.
 */
#include "export/lzw_codec.h"

#include <cstring>
#include <new>

namespace qm {

namespace {

constexpr uint32_t kEmpty = 0xFFFF;
constexpr uint32_t kClearAt = 4094; // the dictionary starts over once this code is assigned
constexpr int kAllocationFailed = 16;

} // namespace

void LzwCodec::resetDictionary()
{
    // Bytes of 0xFF make each 16-bit slot 0xFFFF, which is kEmpty. suffix needs no reset, because
    // a slot is written again before its code is linked.
    std::memset(childHead.get(), 0xFF, kTableSize * sizeof(uint16_t));
    std::memset(sibling.get(), 0xFF, kTableSize * sizeof(uint16_t));
}

int LzwCodec::start(uint32_t codeSize)
{
    if (sink == nullptr)
        return 5;
    if (const int result = sink->begin())
        return result;
    // The tables are kept for later starts. childHead stands for all three here, so a partial
    // allocation is dropped whole.
    if (!childHead) {
        childHead.reset(new (std::nothrow) uint16_t[kTableSize]);
        sibling.reset(new (std::nothrow) uint16_t[kTableSize]);
        suffix.reset(new (std::nothrow) uint8_t[kTableSize]());
        if (!childHead || !sibling || !suffix) {
            childHead.reset();
            sibling.reset();
            suffix.reset();
            return kAllocationFailed;
        }
    }
    resetDictionary();
    encoding = true;
    bufferLength = 0;
    minCodeSize = codeSize;
    clearCode = 1u << codeSize;
    endCode = clearCode + 1;
    // Holds the last code assigned, not the next free one: with codeSize 8, clear is 256, end is
    // 257, and addRow increments first, so the first string gets 258.
    nextCode = endCode;
    codeWidth = codeSize + 1;
    codeLimit = 1u << codeWidth;
    pixelMask = clearCode - 1;
    prefix = kNoPrefix;
    bitBuffer = 0;
    bitCount = 0;
    return emit(clearCode);
}

// Packs codes lowest bit first. With codeSize 8 the opening clear code 256 takes nine bits: a 0x00
// byte is stored and a single 1 bit waits for the next code.
int LzwCodec::emit(uint32_t code)
{
    bitBuffer |= code << bitCount;
    bitCount += codeWidth;
    while (bitCount >= 8) {
        buffer[bufferLength++] = static_cast<uint8_t>(bitBuffer);
        bitBuffer >>= 8;
        bitCount -= 8;
        if (bufferLength == kBufferSize) {
            // Emptied before the write, so that a failed write still leaves room for later bytes.
            bufferLength = 0;
            if (const int result = sink->write(buffer, static_cast<int32_t>(kBufferSize)))
                return result;
        }
    }
    return 0;
}

int LzwCodec::addPixel(uint8_t pixel) { return addRow(&pixel, 1); }

int LzwCodec::addRow(const uint8_t* pixels, uint32_t count)
{
    if (!encoding)
        return 4;
    uint32_t i = 0;
    if (prefix == kNoPrefix) {
        if (count == 0)
            return 0;
        // The mask keeps a pixel below clearCode, so it cannot pass for a clear or end code.
        prefix = pixels[0] & pixelMask;
        i = 1;
    }
    uint16_t* const heads = childHead.get();
    uint16_t* const siblings = sibling.get();
    uint8_t* const suffixes = suffix.get();
    uint32_t current = prefix;
    // heads gives a string's newest extension and siblings chains the others. For pixels 7 7 7 at
    // codeSize 8, the second 7 emits 7 and creates 258; the third finds 258, which becomes the
    // current string.
    for (; i < count; ++i) {
        const uint32_t pixel = pixels[i] & pixelMask;
        uint32_t code = heads[current];
        while (code != kEmpty && suffixes[code] != pixel)
            code = siblings[code];
        if (code != kEmpty) {
            current = code;
            continue;
        }

        // The string so far plus this pixel is new: send the string, give the
        // longer one the next code, and start again from the pixel.
        const int result = emit(current);
        ++nextCode;
        suffixes[nextCode] = static_cast<uint8_t>(pixel);
        siblings[nextCode] = heads[current];
        heads[current] = static_cast<uint16_t>(nextCode);
        current = pixel;
        // At codeSize 8, assigning 512 widens codes from 9 to 10 bits. At 12 bits the limit is
        // held at 4094, so the dictionary restarts before codes outgrow that width.
        if (nextCode >= codeLimit) {
            if (nextCode < kClearAt) {
                ++codeWidth;
                codeLimit = 1u << codeWidth;
                if (codeLimit > kClearAt)
                    codeLimit = kClearAt;
            } else {
                // Sent at the old width, so the width may be reset only afterwards.
                const int cleared = emit(clearCode);
                nextCode = endCode;
                codeWidth = minCodeSize + 1;
                codeLimit = 1u << codeWidth;
                resetDictionary();
                if (result == 0 && cleared != 0) {
                    prefix = current;
                    return cleared;
                }
            }
        }
        // Reported only now, when dictionary, width and prefix agree again.
        if (result != 0) {
            prefix = current;
            return result;
        }
    }
    prefix = current;
    return 0;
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
    // A reader returns to the starting width after a clear code, so the end code must use it.
    codeWidth = minCodeSize + 1;
    if (result == 0)
        result = emit(endCode);
    // Up to seven bits can be left; they go out as one byte with zeros above them.
    if (result == 0 && bitCount > 0) {
        buffer[bufferLength++] = static_cast<uint8_t>(bitBuffer);
        bitBuffer = 0;
        bitCount = 0;
    }
    if (result == 0 && bufferLength > 0)
        result = sink->write(buffer, static_cast<int32_t>(bufferLength));
    // Encoding ends even after a failure, so addRow and finish return 4 until the next start. The
    // sink's end is reached only on success.
    bufferLength = 0;
    encoding = false;
    prefix = kNoPrefix;
    if (result != 0)
        return result;
    return sink->end();
}

} // namespace qm
