#include "writers/lzw_codec.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <new>

namespace qm {

namespace {

constexpr uint32_t kClearAt = 4094; // the dictionary starts over once this code is assigned
constexpr uint32_t kFirstColumns = 512; // the prefixes cleared in every row before the first encode
constexpr int kAllocationFailed = 16;

// Four bytes, least significant first.
void storeWord(uint8_t* at, uint32_t word)
{
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(at, &word, 4);
    } else {
        at[0] = static_cast<uint8_t>(word);
        at[1] = static_cast<uint8_t>(word >> 8);
        at[2] = static_cast<uint8_t>(word >> 16);
        at[3] = static_cast<uint8_t>(word >> 24);
    }
}

// A row's address, hidden from the optimiser, which would otherwise fold
// the row's offset into the prefix index and so put more steps between each
// pixel's lookup and the next.
const uint16_t* pinned(const uint16_t* row)
{
#if defined(__GNUC__)
    __asm__("" : "+r"(row));
#endif
    return row;
}

} // namespace

void LzwCodec::clearColumns(uint32_t through)
{
    // 512 prefixes, then twice as many each time: a few long runs per row
    // clear faster than many short ones.
    while (clearedColumns <= through && clearedColumns < kTableSize) {
        const uint32_t next = std::max(kFirstColumns, 2 * clearedColumns);
        for (uint32_t pixel = 0; pixel < 256; ++pixel)
            std::memset(dictionary->codes + pixel * kRowLength + clearedColumns, 0, (next - clearedColumns) * sizeof(uint16_t));
        clearedColumns = next;
    }
}

void LzwCodec::resetDictionary()
{
    uint16_t* const codes = dictionary->codes;
    const uint32_t* const slots = dictionary->slots;
    for (uint32_t code = endCode + 1; code <= nextCode; ++code)
        codes[slots[code]] = 0;
    nextCode = endCode;
}

int LzwCodec::start(uint32_t codeSize)
{
    if (sink == nullptr)
        return 5;
    if (const int result = sink->begin())
        return result;
    if (!dictionary) {
        dictionary.reset(new (std::nothrow) Dictionary); // cleared as the codes reach it
        if (!dictionary)
            return kAllocationFailed;
        clearedColumns = 0;
        endCode = 0;
        nextCode = 0;
    }
    resetDictionary(); // what the last encode left
    encoding = true;
    bufferLength = 0;
    minCodeSize = codeSize;
    clearCode = 1u << codeSize;
    endCode = clearCode + 1;
    nextCode = endCode;
    clearColumns(nextCode);
    codeWidth = codeSize + 1;
    widthLimit = 1u << codeWidth;
    codeLimit = std::min(widthLimit, clearedColumns);
    pixelMask = clearCode - 1;
    prefix = kNoPrefix;
    bitBuffer = 0;
    bitCount = 0;
    return put(clearCode);
}

int LzwCodec::handOver()
{
    bufferLength = 0;
    return sink->write(buffer, static_cast<int32_t>(kBufferSize));
}

int LzwCodec::put(uint32_t code)
{
    bitBuffer |= static_cast<uint64_t>(code) << bitCount;
    bitCount += codeWidth;
    if (bitCount < 32)
        return 0;
    storeWord(buffer + bufferLength, static_cast<uint32_t>(bitBuffer));
    bufferLength += 4;
    bitBuffer >>= 32;
    bitCount -= 32;
    return bufferLength == kBufferSize ? handOver() : 0;
}

// Once nextCode reaches codeLimit: the codes need more of the table, a
// wider code, or a clear.
int LzwCodec::rareStep()
{
    int result = 0;
    if (nextCode >= widthLimit) {
        if (nextCode < kClearAt) {
            ++codeWidth;
            widthLimit = std::min(1u << codeWidth, kClearAt);
        } else {
            result = put(clearCode);
            resetDictionary();
            codeWidth = minCodeSize + 1;
            widthLimit = 1u << codeWidth;
        }
    }
    clearColumns(nextCode);
    codeLimit = std::min(widthLimit, clearedColumns);
    return result;
}

int LzwCodec::addPixel(uint8_t pixel) { return addRow(&pixel, 1); }

int LzwCodec::addRow(const uint8_t* pixels, uint32_t count)
{
    if (!encoding)
        return 4;
    const uint8_t* at = pixels;
    const uint8_t* const end = pixels + count;
    if (prefix == kNoPrefix) {
        if (count == 0)
            return 0;
        prefix = *at++ & pixelMask;
    }
    // 8-bit codes take every byte as it is.
    return pixelMask == 0xFF ? encode<false>(at, end) : encode<true>(at, end);
}

// The per-pixel loop. The state it changes on every pixel or every code
// lives in locals, stored back before anything rare (a wider code, a clear,
// a full buffer) and on the way out.
template <bool masked>
int LzwCodec::encode(const uint8_t* at, const uint8_t* end)
{
    uint16_t* const codes = dictionary->codes;
    uint32_t* const slots = dictionary->slots;
    uint32_t current = prefix;
    uint64_t bits = bitBuffer;
    uint32_t filled = bitCount;
    uint32_t length = bufferLength;
    uint32_t assigned = nextCode;
    uint32_t width = codeWidth;
    int result = 0;

    if (at == end)
        return 0;
    auto colour = [this](uint8_t byte) { return masked ? byte & pixelMask : uint32_t(byte); };
    uint32_t pixel = colour(*at);
    const uint16_t* row = pinned(codes + pixel * kRowLength);
    for (;;) {
        // The next pixel's row is found before this pixel's lookup is known,
        // so a new string (a mispredicted branch) does not wait for it.
        ++at;
        const bool more = at != end;
        const uint32_t nextPixel = colour(*(more ? at : at - 1));
        const uint16_t* const nextRow = pinned(codes + nextPixel * kRowLength);
        // The strings that end in this pixel, by prefix code: the row's
        // address does not wait for the previous lookup, only the entry does.
        // In a picture most pixels extend a string that is known.
        const uint32_t code = row[current];
        if (code != 0) [[likely]] {
            current = code;
            if (!more)
                break;
            pixel = nextPixel;
            row = nextRow;
            continue;
        }

        // The string so far plus this pixel is new: send the string, give the
        // longer one the next code, and start again from the pixel. (The
        // entry is stored through the table, not the row, so the lookup
        // above keeps its short address.)
        bits |= static_cast<uint64_t>(current) << filled;
        filled += width;
        const uint32_t slot = pixel * kRowLength + current;
        ++assigned;
        codes[slot] = static_cast<uint16_t>(assigned);
        slots[assigned] = slot;
        current = pixel;
        if (filled >= 32) {
            storeWord(buffer + length, static_cast<uint32_t>(bits));
            length += 4;
            bits >>= 32;
            filled -= 32;
            if (length == kBufferSize) {
                length = 0;
                result = sink->write(buffer, static_cast<int32_t>(kBufferSize));
                if (result != 0)
                    break;
            }
        }
        if (assigned >= codeLimit) {
            bitBuffer = bits;
            bitCount = filled;
            bufferLength = length;
            nextCode = assigned;
            result = rareStep();
            bits = bitBuffer;
            filled = bitCount;
            length = bufferLength;
            assigned = nextCode;
            width = codeWidth;
            if (result != 0)
                break;
        }
        if (!more)
            break;
        pixel = nextPixel;
        row = nextRow;
    }

    prefix = current;
    bitBuffer = bits;
    bitCount = filled;
    bufferLength = length;
    nextCode = assigned;
    return result;
}

int LzwCodec::finish()
{
    if (!encoding)
        return 4;
    int result = 0;
    if (prefix != kNoPrefix)
        result = put(prefix);
    if (result == 0)
        result = put(clearCode);
    codeWidth = minCodeSize + 1;
    if (result == 0)
        result = put(endCode);
    // The last bits, a byte at a time: a multiple of 4 below kBufferSize
    // leaves room for the 4 bytes they take at most.
    for (; result == 0 && bitCount > 0; bitCount = bitCount > 8 ? bitCount - 8 : 0) {
        buffer[bufferLength++] = static_cast<uint8_t>(bitBuffer);
        bitBuffer >>= 8;
    }
    if (result == 0 && bufferLength > 0)
        result = sink->write(buffer, static_cast<int32_t>(bufferLength));
    bufferLength = 0;
    bitBuffer = 0;
    bitCount = 0;
    encoding = false;
    prefix = kNoPrefix;
    if (result != 0)
        return result;
    return sink->end();
}

} // namespace qm
