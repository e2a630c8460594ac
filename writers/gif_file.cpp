/*
 * Builds a GIF in a growing memory buffer and hands the whole of it to the output file at the end.
 * Header, palettes, control blocks and descriptors go through writeBytes, which appends at
 * position and calls growOutput when the buffer is full. Pixel data takes another way: the LZW
 * encoder writes through a SubBlockSink straight behind position. writeHeader must come before
 * writeImage, since it sets the screen size that frames are cut to. Palette, code size and delay
 * outlive close and open, so they carry over to the next file.
 */
#include "writers/gif_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <utility>

namespace qm {

namespace {

constexpr uint8_t kExtensionIntroducer = 0x21;
constexpr uint8_t kGraphicControlLabel = 0xF9;
constexpr uint8_t kImageSeparator = 0x2C;
constexpr uint8_t kTrailer = 0x3B;
// Positions are 32-bit; a GIF stays below 2 GiB.
constexpr uint64_t kLargestOutput = 0x7FFF0000u;

// Low byte first, as GIF stores its 16-bit numbers: 320 (0x0140) becomes 0x40, 0x01.
void put16(uint8_t* at, uint32_t value)
{
    at[0] = static_cast<uint8_t>(value);
    at[1] = static_cast<uint8_t>(value >> 8);
}

uint32_t tableEntries(uint32_t count) { return 2u << gifTableSizeField(count); }

} // namespace

// For 5 colours, 4 entries are too few, so n goes from 1 to 2 and the table has 8. The stop at 7
// caps it at 256 entries, which is what the 768-byte table buffers hold.
uint32_t gifTableSizeField(uint32_t count)
{
    uint32_t n = 1;
    while (n < 7 && (2u << n) < count)
        ++n;
    return n;
}

const char* gifResultText(GifResult result)
{
    switch (result) {
    case kGifOk: return "";
    case kGifNullArgument: return "nothing to write";
    case kGifNoFileName: return "no file name";
    case kGifCannotOpen: return "the file cannot be created";
    case kGifNotOpen: return "no file is open";
    case kGifNoRoom: return "the picture does not fit the output area";
    case kGifEmptyFrame: return "the frame is empty";
    case kGifBadCodeSize: return "a code size above 8";
    case kGifNoRoomForData: return "no room is left for the picture's data";
    case kGifEncoderFailed: return "the picture could not be compressed";
    case kGifCannotWrite: return "the file could not be written";
    }
    return "an unknown failure";
}

GifResult GifFile::open(const char* path)
{
    close();
    lastSystemError = 0;
    if (path == nullptr || path[0] == '\0')
        return kGifNoFileName;
    if (const int error = file.create(path)) {
        lastSystemError = error;
        return kGifCannotOpen;
    }
    output.reset(new (std::nothrow) uint8_t[kGifInitialCapacity]);
    if (!output) {
        file.abandon();
        // No system call failed here, so the error number is set by hand for describe() to turn
        // into words.
        lastSystemError = ENOMEM;
        return kGifCannotOpen;
    }
    base = output.get();
    capacity = kGifInitialCapacity;
    position = 0;
    framesWritten = 0;
    return kGifOk;
}

// position and framesWritten keep their values, so bytesWritten() and frameCount() still answer
// for a finished file until the next open.
GifResult GifFile::close()
{
    file.abandon();
    output.reset();
    base = nullptr;
    capacity = 0;
    return kGifOk;
}

std::string GifFile::describe(GifResult result) const
{
    if ((result == kGifCannotOpen || result == kGifCannotWrite) && lastSystemError != 0)
        return std::strerror(lastSystemError);
    return gifResultText(result);
}

// Doubles the capacity until it holds `needed`: from 1 MiB, a need of 3 MiB gives 4 MiB. The old
// buffer is freed on success, so pointers taken from base before the call must be fetched again;
// on failure the buffer stays as it was.
bool GifFile::growOutput(uint64_t needed)
{
    if (!file.isOpen())
        return false;
    if (needed <= capacity)
        return true;
    if (needed > kLargestOutput)
        return false;
    uint64_t newCapacity = std::max<uint64_t>(capacity, kGifInitialCapacity);
    while (newCapacity < needed)
        newCapacity *= 2;
    newCapacity = std::min(newCapacity, kLargestOutput);
    std::unique_ptr<uint8_t[]> larger(new (std::nothrow) uint8_t[newCapacity]);
    if (!larger)
        return false;
    // Copies the full capacity, not just up to position: while a frame is being encoded, its bytes
    // already lie past position, which moves on only once the frame is complete.
    std::memcpy(larger.get(), base, capacity);
    output = std::move(larger);
    base = output.get();
    capacity = static_cast<uint32_t>(newCapacity);
    return true;
}

GifResult GifFile::writeBytes(const uint8_t* data, int64_t count)
{
    if (!file.isOpen())
        return kGifNotOpen;
    if (data == nullptr || count < 0)
        return kGifNullArgument;
    // Added in 64 bits, so a large count cannot wrap round and pass the capacity check.
    if (static_cast<uint64_t>(position) + static_cast<uint64_t>(count) > capacity
        && !growOutput(static_cast<uint64_t>(position) + static_cast<uint64_t>(count)))
        return kGifNoRoom;
    std::memcpy(base + position, data, static_cast<size_t>(count));
    position += static_cast<uint32_t>(count);
    return kGifOk;
}

GifResult GifFile::setCodeSize(int32_t bits)
{
    if (bits > 8)
        return kGifBadCodeSize;
    codeSize = static_cast<uint8_t>(std::max(bits, 2));
    return kGifOk;
}

GifResult GifFile::setGlobalPalette(int32_t count, const uint8_t* rgb)
{
    // Comes before the count is looked at, so even removing the table with a count of 0 needs a
    // non-null rgb.
    if (rgb == nullptr)
        return kGifNullArgument;
    std::memset(globalPalette, 0, sizeof globalPalette);
    if (count <= 0) {
        globalPaletteCount = 0;
        return kGifOk;
    }
    // Only the caller's entries are read; the rest of the declared table is black.
    const uint32_t given = std::min<uint32_t>(static_cast<uint32_t>(count), 256);
    std::memcpy(globalPalette, rgb, given * 3);
    // Holds the rounded size, not the caller's count: 5 colours are stored as 8, the last three
    // black.
    globalPaletteCount = tableEntries(given);
    return kGifOk;
}

GifResult GifFile::setDelay(uint16_t hundredths)
{
    delay = hundredths;
    return kGifOk;
}

void GifFile::writeTable(uint8_t* out, const uint8_t* rgb, uint32_t count) const
{
    const uint32_t entries = tableEntries(count);
    std::memset(out, 0, entries * 3);
    std::memcpy(out, rgb, std::min<uint32_t>(count, 256) * 3);
}

GifResult GifFile::writeHeader(int32_t width, int32_t height)
{
    if (!file.isOpen())
        return kGifNotOpen;
    screenWidth = static_cast<uint32_t>(width) & 0xFFFF;
    screenHeight = static_cast<uint32_t>(height) & 0xFFFF;

    // 6 bytes of signature, 7 of screen descriptor, then room for the largest table, 256 entries
    // of 3 bytes.
    uint8_t header[13 + 768];
    std::memcpy(header, "GIF87a", 6);
    put16(header + 6, screenWidth);
    put16(header + 8, screenHeight);
    uint32_t length = 13;
    if (globalPaletteCount == 0) {
        header[10] = 0;
    } else {
        const uint32_t n = gifTableSizeField(globalPaletteCount);
        // The top bit announces a global table; n stands both as colour resolution and as table
        // size. 16 colours give n = 3 and the byte 0xB3.
        header[10] = static_cast<uint8_t>(0x80 | (n << 4) | n);
        writeTable(header + 13, globalPalette, globalPaletteCount);
        length += tableEntries(globalPaletteCount) * 3;
    }
    header[11] = 0; // background colour
    header[12] = 0; // pixel aspect ratio
    return writeBytes(header, length);
}

GifResult GifFile::writeControlBlock()
{
    const uint8_t block[8] = { kExtensionIntroducer, kGraphicControlLabel, 0x04, 0x00,
                               static_cast<uint8_t>(delay), static_cast<uint8_t>(delay >> 8), 0x00, 0x00 };
    (void)writeBytes(block, sizeof block);
    return kGifOk;
}

GifResult GifFile::writeImage(const GifImage& image, int32_t firstRow, int32_t firstColumn)
{
    if (image.pixels == nullptr)
        return kGifNullArgument;
    firstRow = std::max(firstRow, 0);
    firstColumn = std::max(firstColumn, 0);
    // Must precede the subtractions below, which are unsigned and would wrap for a start beyond
    // the screen.
    if (static_cast<uint32_t>(firstColumn) >= screenWidth || static_cast<uint32_t>(firstRow) >= screenHeight)
        return kGifEmptyFrame;
    // On a screen 320 wide, a firstColumn of 300 leaves at most 20 columns.
    const uint32_t w = std::min(static_cast<uint32_t>(image.width) & 0xFFFF, screenWidth - static_cast<uint32_t>(firstColumn));
    const uint32_t h = std::min(static_cast<uint32_t>(image.height) & 0xFFFF, screenHeight - static_cast<uint32_t>(firstRow));
    if (w == 0 || h == 0)
        return kGifEmptyFrame;

    if (framesWritten > 0)
        writeControlBlock();

    // Image descriptor and local colour table.
    uint8_t descriptor[10 + 768];
    descriptor[0] = kImageSeparator;
    put16(descriptor + 1, 0);
    put16(descriptor + 3, 0);
    put16(descriptor + 5, w);
    put16(descriptor + 7, h);
    uint32_t length = 10;
    if (image.paletteCount > 0) {
        descriptor[9] = static_cast<uint8_t>(0x80 | gifTableSizeField(image.paletteCount));
        writeTable(descriptor + 10, image.palette, image.paletteCount);
        length += tableEntries(image.paletteCount) * 3;
    } else {
        descriptor[9] = 0;
    }
    if (const GifResult result = writeBytes(descriptor, length))
        return result;

    // A file that never had its code size set is written with 8 bits, the
    // size of every palette index.
    const uint8_t minCodeSize = codeSize != 0 ? codeSize : 8;
    if (const GifResult result = writeBytes(&minCodeSize, 1))
        return result;
    // The sink needs at least one byte to start with.
    if (position >= capacity && !growOutput(static_cast<uint64_t>(position) + 1))
        return kGifNoRoomForData;

    SubBlockSink sink;
    sink.out = base + position;
    sink.room = capacity - position;
    sink.owner = this;
    // The encoder borrows a local object, so the pointer is cleared again before any return below.
    lzw.sink = &sink;
    int result = lzw.start(minCodeSize);
    for (uint32_t row = 0; row < h && result == 0; ++row) {
        // Widened to 64 bits before multiplying by the stride, so tall pictures do not overflow.
        const uint8_t* rowPixels = image.pixels + static_cast<int64_t>(firstRow + static_cast<int32_t>(row)) * image.stride + firstColumn;
        result = lzw.addRow(rowPixels, w);
    }
    if (result == 0) {
        result = lzw.finish();
    } else {
        lzw.abandon(); // idle again for the next frame
    }
    lzw.sink = nullptr;
    if (result != 0)
        return kGifEncoderFailed;
    // The sink counted its own bytes; only now do they become part of the file.
    position += sink.length;
    ++framesWritten;
    return kGifOk;
}

GifResult GifFile::finish()
{
    if (!file.isOpen())
        return kGifNotOpen;
    if (framesWritten > 1)
        writeControlBlock();
    const uint8_t trailer = kTrailer;
    if (const GifResult result = writeBytes(&trailer, 1))
        return result;
    // Patched in memory because the number of frames was unknown when writeHeader ran.
    if (framesWritten > 1 && position >= 6)
        std::memcpy(base, "GIF89a", 6);
    // commit() runs only after a complete write; on either error, close() abandons the new file.
    int error = file.write(base, position);
    if (error == 0)
        error = file.commit();
    close();
    if (error != 0) {
        lastSystemError = error;
        return kGifCannotWrite;
    }
    return kGifOk;
}

} // namespace qm
