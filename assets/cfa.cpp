#include "assets/cfa.h"

#include "assets/rle.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace qm {

namespace {

struct CfaHeader {
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t rowLength = 0; // bytes of one packed row
    uint32_t bitsPerPixel = 0;
    uint32_t frameCount = 0;
    uint32_t headerLength = 0; // where the run-length stream starts
};

constexpr size_t kTableOffset = 76;

// Bytes of a group: the fewest whole bytes that hold a whole number of
// pixels at 1 to 7 bits per pixel.
constexpr uint32_t kGroupBytes[8] = { 0, 1, 1, 3, 2, 5, 3, 7 };
// Zero bytes kept after a row's span, so the last group reads whole.
constexpr uint32_t kRowPadding = 8;

CfaHeader parseHeader(ByteView file)
{
    CfaHeader header;
    header.width = file.u16(0);
    header.height = file.u16(2);
    header.rowLength = file.u16(4);
    header.bitsPerPixel = file.u8(10);
    header.frameCount = file.u8(11);
    header.headerLength = file.u16(12);
    return header;
}

// How rows of one file unpack: the pixels a packed row yields (whole groups
// of bytes, see below) cut to the width, and the bytes those pixels span.
struct RowLayout {
    uint32_t bitsPerPixel = 0;
    uint32_t rowLength = 0;
    uint32_t pixels = 0;     // pixels stored per row
    uint32_t spanBytes = 0;  // packed bytes those pixels lie in
    uint8_t table[256] {};   // value -> palette index (1 to 7 bits per pixel)
};

RowLayout makeLayout(const CfaHeader& header, ByteView file)
{
    RowLayout layout;
    const uint32_t b = header.bitsPerPixel;
    const uint32_t r = header.rowLength;
    layout.bitsPerPixel = b;
    layout.rowLength = r;
    uint64_t yielded = 0;
    if (b == 8) {
        yielded = r;
    } else if (b >= 1 && b <= 7) {
        // A group is the fewest whole bytes that hold a whole number of
        // pixels; bytes of the last group beyond the row read as 0.
        const uint32_t groupBytes = kGroupBytes[b];
        const uint32_t groups = (r + groupBytes - 1) / groupBytes;
        yielded = static_cast<uint64_t>(groups) * (groupBytes * 8 / b);
        for (uint32_t v = 0; v < (1u << b); ++v)
            layout.table[v] = file.u8(kTableOffset + v);
    }
    layout.pixels = static_cast<uint32_t>(std::min<uint64_t>(header.width, yielded));
    layout.spanBytes = static_cast<uint32_t>((static_cast<uint64_t>(layout.pixels) * b + 7) / 8);
    return layout;
}

// Translates `pixels` values of B bits, read group by group from `packed`
// (which holds whole groups, zero-padded).
template <uint32_t B>
void unpackValues(const uint8_t* packed, uint32_t pixels, const uint8_t* table, uint8_t* out)
{
    constexpr uint32_t groupBytes = kGroupBytes[B];
    constexpr uint32_t groupPixels = groupBytes * 8 / B;
    constexpr uint32_t mask = (1u << B) - 1;
    for (uint32_t x = 0; x < pixels; x += groupPixels, packed += groupBytes) {
        uint64_t bits = 0;
        for (uint32_t i = 0; i < groupBytes; ++i)
            bits = (bits << 8) | packed[i];
        const uint32_t count = pixels - x < groupPixels ? pixels - x : groupPixels;
        if (count == groupPixels) {
            for (uint32_t i = 0; i < groupPixels; ++i)
                out[x + i] = table[(bits >> (groupBytes * 8 - B * (i + 1))) & mask];
        } else {
            for (uint32_t i = 0; i < count; ++i)
                out[x + i] = table[(bits >> (groupBytes * 8 - B * (i + 1))) & mask];
        }
    }
}

// Unpacks one packed row. `packed` holds the `available` decoded bytes from
// the row's start on (fewer than the row length where the stream ended);
// `scratch` has room for spanBytes + kRowPadding. Writes layout.pixels pixels.
void unpackRow(const RowLayout& layout, const uint8_t* packed, uint64_t available, uint8_t* scratch, uint8_t* out)
{
    if (layout.pixels == 0)
        return;
    const size_t present = static_cast<size_t>(std::min<uint64_t>({ layout.spanBytes, layout.rowLength, available }));
    if (present == 0) {
        // Nothing of this row was decoded (or it has no bytes): every value is 0.
        std::memset(out, layout.bitsPerPixel == 8 ? 0 : layout.table[0], layout.pixels);
        return;
    }
    // Bytes beyond the packed row, or beyond what the stream produced, read 0.
    std::memcpy(scratch, packed, present);
    std::memset(scratch + present, 0, layout.spanBytes + kRowPadding - present);

    switch (layout.bitsPerPixel) {
    case 1: unpackValues<1>(scratch, layout.pixels, layout.table, out); break;
    case 2: unpackValues<2>(scratch, layout.pixels, layout.table, out); break;
    case 3: unpackValues<3>(scratch, layout.pixels, layout.table, out); break;
    case 4: unpackValues<4>(scratch, layout.pixels, layout.table, out); break;
    case 5: unpackValues<5>(scratch, layout.pixels, layout.table, out); break;
    case 6: unpackValues<6>(scratch, layout.pixels, layout.table, out); break;
    case 7: unpackValues<7>(scratch, layout.pixels, layout.table, out); break;
    default: std::memcpy(out, scratch, layout.pixels); break; // 8 bits: the bytes are the pixels
    }
}

// The run-length stream decoded to its first `wanted` bytes, or to as many
// as it can produce when fewer (all later bytes would be 0).
struct DecodedStream {
    std::unique_ptr<uint8_t[]> bytes;
    uint64_t size = 0;

    uint64_t availableFrom(uint64_t at) const { return at < size ? size - at : 0; }
    const uint8_t* at(uint64_t offset) const { return offset < size ? bytes.get() + offset : nullptr; }
};

DecodedStream decodeStream(ByteView file, uint32_t headerLength, uint64_t wanted)
{
    const ByteView stream = file.from(headerLength);
    DecodedStream decoded;
    decoded.size = std::min(wanted, rleOutputBound(stream.size));
    if (decoded.size > 0) {
        decoded.bytes.reset(new uint8_t[static_cast<size_t>(decoded.size)]);
        unpackRle(stream.data, stream.size, decoded.bytes.get(), static_cast<size_t>(decoded.size));
    }
    return decoded;
}

bool supportedDepth(uint32_t bitsPerPixel) { return bitsPerPixel >= 1 && bitsPerPixel <= 8; }

} // namespace

AnimationSize readCfaHeader(ByteView file)
{
    const CfaHeader header = parseHeader(file);
    return { header.width, header.height, header.frameCount };
}

void decodeCfaFrame(ByteView file, uint32_t width, uint32_t height, uint32_t frame, uint8_t* destination, size_t destinationSize)
{
    const CfaHeader header = parseHeader(file);
    if (frame >= header.frameCount || width != header.width || height != header.height)
        return;
    const uint64_t pixels = static_cast<uint64_t>(width) * height;
    if (destination == nullptr || pixels > destinationSize)
        return;
    if (pixels > 0)
        std::memset(destination, 0, static_cast<size_t>(pixels));
    if (!supportedDepth(header.bitsPerPixel) || pixels == 0)
        return;

    // Frames follow each other in the stream, so frame f needs its first
    // (f + 1) * height rows only.
    const uint64_t rowLength = header.rowLength;
    const DecodedStream stream = decodeStream(file, header.headerLength, (static_cast<uint64_t>(frame) + 1) * height * rowLength);
    const RowLayout layout = makeLayout(header, file);
    std::vector<uint8_t> scratch(layout.spanBytes + kRowPadding);
    for (uint32_t y = 0; y < height; ++y) {
        const uint64_t start = (static_cast<uint64_t>(frame) * height + y) * rowLength;
        unpackRow(layout, stream.at(start), stream.availableFrom(start), scratch.data(), destination + static_cast<size_t>(y) * width);
    }
}

Outcome loadCfaFrames(AnimationSet& set, ByteView file)
{
    const CfaHeader header = parseHeader(file);
    if (Outcome fits = checkAnimationSize({ header.width, header.height, header.frameCount }); !fits)
        return fits;

    set.allocateFrames(header.frameCount);
    set.width = header.width;
    set.height = header.height;

    DecodedStream stream;
    RowLayout layout;
    std::vector<uint8_t> scratch;
    const uint64_t rowLength = header.rowLength;
    if (supportedDepth(header.bitsPerPixel)) {
        stream = decodeStream(file, header.headerLength, static_cast<uint64_t>(header.frameCount) * header.height * rowLength);
        layout = makeLayout(header, file);
        scratch.resize(layout.spanBytes + kRowPadding);
    }
    for (uint32_t f = 0; f < header.frameCount; ++f) {
        Bitmap& bitmap = set.frames[f];
        bitmap.create(header.width, header.height);
        if (supportedDepth(header.bitsPerPixel)) {
            for (uint32_t y = 0; y < header.height; ++y) {
                const uint64_t start = (static_cast<uint64_t>(f) * header.height + y) * rowLength;
                unpackRow(layout, stream.at(start), stream.availableFrom(start), scratch.data(), bitmap.row(y));
            }
        }
        bitmap.fillEdges(true);
    }
    if (!supportedDepth(header.bitsPerPixel))
        return Outcome::failure("damaged: " + std::to_string(header.bitsPerPixel) + " bits per pixel, so its frames are blank");
    return Outcome::success();
}

} // namespace qm
