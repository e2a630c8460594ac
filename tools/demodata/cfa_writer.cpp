/*
 * Turns frames of palette indices into one CFA file in memory. Below 8 bits, encodeCfa() renumbers
 * the used colours into small values with a table that leads back to the palette, and hands both
 * to encodeCfaValues(), which packs all rows, run-length codes them as one stream and puts the
 * header and the plain table in front. Sizes, frame lengths and values are checked on the way, and
 * a misfit throws before any bytes are returned.
 */
#include "tools/demodata/cfa_writer.h"

#include "tools/demodata/rle.h"

#include <array>

namespace qm::demo {

namespace {

void checkFrames(const CfaImage& image)
{
    // The header stores the sizes in 16 bits and the frame count in one byte, hence the limits.
    require(image.width >= 1 && image.width <= 0xFFFF && image.height >= 1 && image.height <= 0xFFFF,
        "CFA: frame size " + std::to_string(image.width) + "x" + std::to_string(image.height) + " is not 1..65535");
    require(!image.frames.empty() && image.frames.size() <= 255,
        "CFA: " + std::to_string(image.frames.size()) + " frames; a CFA holds 1 to 255");
    for (size_t f = 0; f < image.frames.size(); ++f)
        require(image.frames[f].size() == static_cast<size_t>(image.width) * image.height,
            "CFA: frame " + std::to_string(f) + " holds " + std::to_string(image.frames[f].size()) + " pixels, expected "
                + std::to_string(image.width * image.height));
}

void checkBits(int bitsPerPixel)
{
    require(bitsPerPixel >= 1 && bitsPerPixel <= 8, "CFA: " + std::to_string(bitsPerPixel) + " bits per pixel is not 1..8");
}

} // namespace

uint32_t cfaPackedRowLength(uint32_t width, int bitsPerPixel)
{
    // Five pixels at 3 bits need 15 bits, and (15 + 7) / 8 gives 2 bytes.
    return (width * static_cast<uint32_t>(bitsPerPixel) + 7) / 8;
}

Bytes packCfaRow(const uint8_t* values, uint32_t width, int bitsPerPixel)
{
    checkBits(bitsPerPixel);
    Bytes row(cfaPackedRowLength(width, bitsPerPixel), 0);
    // Counts bits across the whole row, so a value may straddle two bytes. At 3 bits, 5 and 3
    // become 101 011 and the byte 0xAC, its unused low bits staying zero.
    uint32_t bit = 0;
    for (uint32_t x = 0; x < width; ++x) {
        const uint32_t value = values[x];
        require(value < (1u << bitsPerPixel),
            "CFA: value " + std::to_string(value) + " does not fit " + std::to_string(bitsPerPixel) + " bits");
        for (int b = bitsPerPixel - 1; b >= 0; --b, ++bit)
            if (value & (1u << b))
                row[bit / 8] = static_cast<uint8_t>(row[bit / 8] | (0x80u >> (bit % 8)));
    }
    return row;
}

size_t cfaDistinctColours(const CfaImage& image)
{
    std::array<bool, 256> used {};
    for (const Bytes& frame : image.frames)
        for (uint8_t index : frame)
            used[index] = true;
    size_t count = 0;
    for (bool u : used)
        count += u ? 1 : 0;
    return count;
}

Bytes encodeCfaValues(const CfaImage& values, int bitsPerPixel, const Bytes& table)
{
    checkBits(bitsPerPixel);
    checkFrames(values);
    const uint32_t rowLength = cfaPackedRowLength(values.width, bitsPerPixel);

    Bytes stream;
    stream.reserve(values.frames.size() * values.height * rowLength);
    for (const Bytes& frame : values.frames)
        for (uint32_t y = 0; y < values.height; ++y)
            append(stream, packCfaRow(frame.data() + static_cast<size_t>(y) * values.width, values.width, bitsPerPixel));

    Bytes out;
    put16(out, values.width, "CFA width");
    put16(out, values.height, "CFA height");
    put16(out, rowLength, "CFA packed row length");
    put32(out, 0);
    put8(out, static_cast<uint32_t>(bitsPerPixel));
    put8(out, static_cast<uint32_t>(values.frames.size()));
    put16(out, static_cast<uint32_t>(kCfaHeaderSize + table.size()), "CFA header length");
    // The fields above take 14 bytes and the rest of the header is zero. The padding must come
    // before the table, which has to start at byte 76.
    out.resize(kCfaHeaderSize, 0);
    append(out, table);
    append(out, encodeRle(stream));
    return out;
}

Bytes encodeCfa(const CfaImage& image, int bitsPerPixel)
{
    checkBits(bitsPerPixel);
    checkFrames(image);
    if (bitsPerPixel == 8)
        return encodeCfaValues(image, 8, Bytes {});

    std::array<int, 256> valueOf {};
    valueOf.fill(-1);
    std::array<bool, 256> used {};
    for (const Bytes& frame : image.frames)
        for (uint8_t index : frame)
            used[index] = true;
    const size_t capacity = size_t { 1 } << bitsPerPixel;
    Bytes table;
    for (int index = 0; index < 256; ++index) {
        if (!used[static_cast<size_t>(index)])
            continue;
        // table.size() is the value the next colour gets. Indices 0, 5 and 9 at 2 bits become 0, 1
        // and 2 with the table 0, 5, 9, 0; a fifth colour throws.
        require(table.size() < capacity,
            "CFA: the frames use " + std::to_string(cfaDistinctColours(image)) + " colours, more than "
                + std::to_string(capacity) + " at " + std::to_string(bitsPerPixel) + " bits per pixel");
        valueOf[static_cast<size_t>(index)] = static_cast<int>(table.size());
        table.push_back(static_cast<uint8_t>(index));
    }
    table.resize(capacity, 0);

    CfaImage values { image.width, image.height, {} };
    values.frames.reserve(image.frames.size());
    for (const Bytes& frame : image.frames) {
        Bytes mapped(frame.size());
        // The scan above saw these same frames, so no -1 is left to be looked up here.
        for (size_t i = 0; i < frame.size(); ++i)
            mapped[i] = static_cast<uint8_t>(valueOf[frame[i]]);
        values.frames.push_back(std::move(mapped));
    }
    return encodeCfaValues(values, bitsPerPixel, table);
}

} // namespace qm::demo
