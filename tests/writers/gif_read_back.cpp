/*
 * Reads GIF files back in two separate ways. decodeWithGiflib has giflib decode a file from disk
 * into frames of palette indices, while parseGifLayout walks bytes already in memory and lists the
 * blocks it meets without decoding pixels. The joined data and code size of an image block from
 * that walk are the input readLzwCodes needs to list the codes and their bit widths. A file that
 * cannot be read to its end leaves ok false in either result.
 */
#include "tests/writers/gif_read_back.h"

#include <gif_lib.h>

#include <sstream>

namespace qm::test {

namespace {

// A null map gives an empty vector; otherwise each entry adds three bytes.
std::vector<uint8_t> colours(const ColorMapObject* map)
{
    std::vector<uint8_t> rgb;
    if (map == nullptr)
        return rgb;
    for (int i = 0; i < map->ColorCount; ++i) {
        rgb.push_back(map->Colors[i].Red);
        rgb.push_back(map->Colors[i].Green);
        rgb.push_back(map->Colors[i].Blue);
    }
    return rgb;
}

} // namespace

DecodedGif decodeWithGiflib(const std::string& path)
{
    DecodedGif result;
    int error = 0;
    GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
    if (gif == nullptr) {
        result.error = GifErrorString(error);
        return result;
    }
    // DGifSlurp must come before the loop below, since it fills ImageCount and SavedImages. On
    // failure the error is read from gif before DGifCloseFile frees it.
    if (DGifSlurp(gif) != GIF_OK) {
        result.error = GifErrorString(gif->Error);
        DGifCloseFile(gif, &error);
        return result;
    }
    result.width = gif->SWidth;
    result.height = gif->SHeight;
    result.globalPalette = colours(gif->SColorMap);
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage& image = gif->SavedImages[i];
        DecodedFrame frame;
        frame.left = image.ImageDesc.Left;
        frame.top = image.ImageDesc.Top;
        frame.width = image.ImageDesc.Width;
        frame.height = image.ImageDesc.Height;
        frame.palette = colours(image.ImageDesc.ColorMap);
        // RasterBits holds one palette index per byte. The pixels are copied because closing the
        // file frees them.
        frame.pixels.assign(image.RasterBits, image.RasterBits + static_cast<size_t>(frame.width) * frame.height);
        GraphicsControlBlock control {};
        if (DGifSavedExtensionToGCB(gif, i, &control) == GIF_OK)
            frame.delay = control.DelayTime;
        result.frames.push_back(std::move(frame));
    }
    DGifCloseFile(gif, &error);
    result.ok = true;
    return result;
}

std::string GifLayout::sequence() const
{
    std::string text;
    for (const GifBlock& block : blocks)
        text += (text.empty() ? "" : " ") + block.kind;
    return text;
}

// ok turns true only when the trailer is the very last byte. Another kind of block, such as a
// comment extension, ends the walk and leaves the blocks found so far.
GifLayout parseGifLayout(const std::vector<uint8_t>& b)
{
    GifLayout layout;
    auto u16 = [&](size_t at) { return static_cast<uint32_t>(b[at] | (b[at + 1] << 8)); };
    if (b.size() < 13)
        return layout;
    layout.signature.assign(b.begin(), b.begin() + 6);
    layout.screenWidth = u16(6);
    layout.screenHeight = u16(8);
    layout.screenFlags = b[10];
    size_t at = 13;
    // The low three bits n stand for 2 << n colours of three bytes: n = 7 skips 768 bytes, n = 0
    // skips 6.
    if (layout.screenFlags & 0x80)
        at += 3u * (2u << (layout.screenFlags & 7));
    while (at < b.size()) {
        GifBlock block;
        block.offset = static_cast<uint32_t>(at);
        if (b[at] == 0x3B) {
            block.kind = "END";
            layout.blocks.push_back(block);
            layout.ok = at + 1 == b.size();
            return layout;
        }
        if (b[at] == 0x21 && at + 8 <= b.size() && b[at + 1] == 0xF9) {
            block.kind = "GCE";
            block.delay = static_cast<uint16_t>(u16(at + 4));
            at += 8;
        } else if (b[at] == 0x2C && at + 11 <= b.size()) {
            // The 11 bytes required are the 10-byte descriptor and the code size byte. A local
            // palette pushes the code size further on, so the position is checked again after it.
            block.kind = "IMG";
            block.width = u16(at + 5);
            block.height = u16(at + 7);
            block.flags = b[at + 9];
            at += 10;
            if (block.flags & 0x80)
                at += 3u * (2u << (block.flags & 7));
            if (at >= b.size())
                return layout;
            block.codeSize = b[at++];
            while (at < b.size() && b[at] != 0) {
                const uint32_t n = b[at];
                block.subBlocks.push_back(n);
                // A sub-block that runs past the end returns before the push, so this image is not
                // listed.
                if (at + 1 + n > b.size())
                    return layout;
                block.data.insert(block.data.end(), b.begin() + static_cast<long>(at) + 1, b.begin() + static_cast<long>(at + 1 + n));
                at += 1 + n;
            }
            ++at; // terminator
        } else {
            return layout;
        }
        layout.blocks.push_back(std::move(block));
    }
    return layout;
}

// With minCodeSize 2, clear is 4, end is 5, the first new string gets 6 and reading starts at 3
// bits. Reading stops after the end code, or when too few bits remain for another code.
std::vector<LzwCode> readLzwCodes(const std::vector<uint8_t>& data, uint32_t minCodeSize, std::vector<uint8_t>* pixels)
{
    std::vector<LzwCode> codes;
    const uint32_t clear = 1u << minCodeSize;
    const uint32_t end = clear + 1;
    uint32_t width = minCodeSize + 1;
    uint32_t next = end + 1; // the code the next new string gets
    std::vector<std::vector<uint8_t>> table;
    auto reset = [&] {
        table.assign(end + 1, {});
        for (uint32_t i = 0; i < clear; ++i)
            table[i] = { static_cast<uint8_t>(i) };
        width = minCodeSize + 1;
        next = end + 1;
    };
    reset();
    uint64_t bitBuffer = 0;
    uint32_t bits = 0;
    size_t at = 0;
    int previous = -1;
    for (;;) {
        while (bits < width && at < data.size()) {
            // Codes are packed from the lowest bit up, so new bytes go in above the bits still
            // waiting.
            bitBuffer |= static_cast<uint64_t>(data[at++]) << bits;
            bits += 8;
        }
        if (bits < width)
            break;
        const uint32_t code = static_cast<uint32_t>(bitBuffer & ((1u << width) - 1));
        bitBuffer >>= width;
        bits -= width;
        codes.push_back({ code, width });
        if (code == end)
            break;
        if (code == clear) {
            reset();
            previous = -1;
            continue;
        }
        std::vector<uint8_t> entry;
        if (code < table.size() && !table[code].empty())
            entry = table[code];
        else if (previous >= 0) {
            // The code names the string about to be added: the previous string plus its own first
            // byte. After a clear, codes 1 and 6 decode to 1 and then 1, 1.
            entry = table[static_cast<size_t>(previous)];
            entry.push_back(entry[0]);
        }
        if (pixels != nullptr)
            pixels->insert(pixels->end(), entry.begin(), entry.end());
        // The first code after a clear has no predecessor and adds nothing. At 4096 strings the
        // table is full and stays as it is until the next clear.
        if (previous >= 0 && next < 4096) {
            std::vector<uint8_t> added = table[static_cast<size_t>(previous)];
            added.push_back(entry.empty() ? 0 : entry[0]);
            if (table.size() <= next)
                table.resize(next + 1);
            table[next] = std::move(added);
            ++next;
            // The width grows once next no longer fits. With minCodeSize 2, the third code after a
            // clear fills slot 7, so the fourth is read at 4 bits.
            if (next == (1u << width) && width < 12)
                ++width;
        }
        previous = static_cast<int>(code);
    }
    return codes;
}

} // namespace qm::test
