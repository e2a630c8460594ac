#include "assets/dfa_cif.h"

#include "assets/load_problems.h"
#include "assets/rle.h"
#include "data/data_set.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace qm {

namespace {

// A header check: the expression's own text and line when it does not hold.
// Decoding always goes on; the caller decides whom to tell.
#define BSA_CHECK(expression) ((expression) ? HeaderCheck {} : HeaderCheck { #expression, __LINE__ })

// Field names as the reports print them.
struct DfaHeader {
    uint16_t FrameCount;
    uint16_t Width;
    uint16_t Height;
    uint16_t CompressedSize;
};

struct CifHeader {
    uint16_t OffsetX;
    uint16_t OffsetY;
    uint16_t Width;
    uint16_t Height;
    uint16_t Encoding;
    uint16_t DataLength;
};

constexpr size_t kDfaHeaderSize = 12;
constexpr size_t kCifHeaderSize = 12;
constexpr uint16_t kCifRunLength = 0x0802;

DfaHeader parseDfaHeader(ByteView file)
{
    return DfaHeader { file.u16(0), file.u16(6), file.u16(8), file.u16(10) };
}

// Decodes the base picture into `picture` (width * height bytes) and returns
// the number of stream bytes its runs took.
size_t decodeDfaBase(ByteView file, const DfaHeader& header, uint8_t* picture)
{
    const ByteView stream = file.from(kDfaHeaderSize);
    return unpackRle(stream.data, stream.size, picture, static_cast<size_t>(header.Width) * header.Height);
}

// Position of the chunk after the one at `position`, or nothing when this
// chunk's length field does not lie inside the file.
bool nextDfaChunk(ByteView file, size_t& position)
{
    if (!file.holds(position, 2))
        return false;
    position += static_cast<size_t>(file.u16(position)) + 2;
    return true;
}

// Writes the patches of the chunk at `position` over `picture`. Patches stop
// where the file ends; patch bytes outside the picture are dropped.
void applyDfaChunk(ByteView file, size_t position, uint8_t* picture, size_t pictureSize)
{
    if (!file.holds(position, 4))
        return;
    const uint32_t patchCount = file.u16(position + 2);
    size_t at = position + 4;
    for (uint32_t p = 0; p < patchCount; ++p) {
        if (!file.holds(at, 4))
            return;
        const size_t target = file.u16(at);
        const size_t length = file.u16(at + 2);
        at += 4;
        const size_t present = std::min(length, file.size - at);
        if (target < pictureSize)
            std::memcpy(picture + target, file.data + at, std::min(present, pictureSize - target));
        at += present;
        if (present < length)
            return;
    }
}

void copyRows(const uint8_t* picture, uint32_t width, uint32_t height, uint8_t* destination, size_t rowLength)
{
    if (width == 0)
        return;
    for (uint32_t y = 0; y < height; ++y)
        std::memcpy(destination + y * rowLength, picture + static_cast<size_t>(y) * width, width);
}

// True when `height` rows of `width` bytes at row length `rowLength` fit.
bool rowsFit(uint64_t width, uint64_t height, uint64_t rowLength, size_t destinationSize)
{
    if (width == 0 || height == 0)
        return true;
    return rowLength >= width && (height - 1) * rowLength + width <= destinationSize;
}

// Finds frame `frame` of a CIF file: its header and where its data starts.
bool findCifFrame(ByteView file, uint32_t frame, CifHeader& header, size_t& dataAt)
{
    size_t position = 0;
    for (uint32_t i = 0; position < file.size; ++i) {
        if (!file.holds(position, kCifHeaderSize))
            return false; // a header cut short by the end of the file
        if (i == frame) {
            header = CifHeader { file.u16(position), file.u16(position + 2), file.u16(position + 4),
                                 file.u16(position + 6), file.u16(position + 8), file.u16(position + 10) };
            dataAt = position + kCifHeaderSize;
            return true;
        }
        position += kCifHeaderSize + file.u16(position + 10);
    }
    return false;
}

// The picture of a found CIF frame, written row by row into `destination`
// (rows of `width` at row length width + 1). Rows and columns beyond either
// the expected or the stored size are left out. Returns the first size
// check that failed.
HeaderCheck decodeCifPicture(ByteView file, const CifHeader* pHeader, size_t dataAt, uint32_t width, uint32_t height,
                             uint8_t* destination, size_t destinationSize)
{
    HeaderCheck check = BSA_CHECK(width == pHeader->Width);
    if (check.held())
        check = BSA_CHECK(height == pHeader->Height);
    const size_t storedPixels = static_cast<size_t>(pHeader->Width) * pHeader->Height;
    const uint32_t columns = std::min<uint32_t>(width, pHeader->Width);
    const uint32_t rows = std::min<uint32_t>(height, pHeader->Height);
    const size_t rowLength = static_cast<size_t>(width) + 1;
    if (columns == 0 || rows == 0 || storedPixels > kMaxFramePixels || destination == nullptr
        || !rowsFit(columns, rows, rowLength, destinationSize))
        return check;

    const ByteView data = file.from(dataAt);
    if (pHeader->Encoding == kCifRunLength) {
        // The whole stored picture first: its rows are cut to the columns asked for.
        std::vector<uint8_t> scratch(storedPixels);
        unpackRle(data.data, data.size, scratch.data(), storedPixels);
        for (uint32_t y = 0; y < rows; ++y)
            std::memcpy(destination + y * rowLength, scratch.data() + static_cast<size_t>(y) * pHeader->Width, columns);
        return check;
    }
    for (uint32_t y = 0; y < rows; ++y) {
        const size_t start = static_cast<size_t>(y) * pHeader->Width;
        const size_t present = start < data.size ? std::min<size_t>(columns, data.size - start) : 0;
        uint8_t* row = destination + y * rowLength;
        if (present > 0)
            std::memcpy(row, data.data + start, present);
        std::memset(row + present, 0, columns - present);
    }
    return check;
}

} // namespace

HeaderCheck checkDfaCompressedSize(size_t compressedSize, uint16_t headerCompressedSize)
{
    const DfaHeader header { 0, 0, 0, headerCompressedSize };
    const DfaHeader* pHeader = &header;
    return BSA_CHECK(compressedSize == pHeader->CompressedSize);
}

AnimationSize readDfaHeader(ByteView file)
{
    const DfaHeader header = parseDfaHeader(file);
    return { header.Width, header.Height, header.FrameCount };
}

HeaderCheck decodeDfaFrame(ByteView file, uint32_t width, uint32_t height, uint32_t rowLength, uint32_t frame,
                           uint8_t* destination, size_t destinationSize)
{
    const DfaHeader header = parseDfaHeader(file);
    if (width != header.Width || height != header.Height)
        return {};
    const size_t pixels = static_cast<size_t>(width) * height;
    if (pixels > kMaxFramePixels || destination == nullptr || !rowsFit(width, height, rowLength, destinationSize))
        return {};

    // Room of its own for the picture: the base and one chunk's patches.
    std::vector<uint8_t> picture(pixels);
    const HeaderCheck check = checkDfaCompressedSize(decodeDfaBase(file, header, picture.data()), header.CompressedSize);

    // Every chunk patches the base picture, so only chunk `frame` is applied.
    size_t position = kDfaHeaderSize + header.CompressedSize;
    bool found = true;
    for (uint32_t k = 1; k < frame && found; ++k)
        found = nextDfaChunk(file, position);
    if (frame >= 1 && found)
        applyDfaChunk(file, position, picture.data(), pixels);
    copyRows(picture.data(), width, height, destination, rowLength);
    return check;
}

Outcome loadDfaFrames(AnimationSet& set, ByteView file, HeaderCheck& check)
{
    const DfaHeader header = parseDfaHeader(file);
    if (Outcome fits = checkAnimationSize({ header.Width, header.Height, header.FrameCount }); !fits)
        return fits;

    set.allocateFrames(header.FrameCount);
    set.width = header.Width;
    set.height = header.Height;

    // The base picture is decoded once; each frame starts from a copy of it.
    const size_t pixels = static_cast<size_t>(header.Width) * header.Height;
    std::vector<uint8_t> base(pixels);
    std::vector<uint8_t> picture(pixels);
    check = checkDfaCompressedSize(decodeDfaBase(file, header, base.data()), header.CompressedSize);

    size_t chunk = kDfaHeaderSize + header.CompressedSize; // chunk of frame 1
    bool chunkInside = true;
    for (uint32_t f = 0; f < header.FrameCount; ++f) {
        std::memcpy(picture.data(), base.data(), pixels);
        if (f >= 1 && chunkInside) {
            applyDfaChunk(file, chunk, picture.data(), pixels);
            chunkInside = nextDfaChunk(file, chunk);
        }
        Bitmap& bitmap = set.frames[f];
        bitmap.create(header.Width, header.Height);
        copyRows(picture.data(), header.Width, header.Height, bitmap.pixels.get(), static_cast<size_t>(bitmap.stride));
        bitmap.fillEdges(true);
    }
    return Outcome::success();
}

bool readCifFrameInfo(ByteView file, uint32_t frame, CifFrameInfo& info)
{
    CifHeader header {};
    size_t dataAt = 0;
    if (!findCifFrame(file, frame, header, dataAt))
        return false;
    info = CifFrameInfo { header.Width, header.Height, header.OffsetX, header.OffsetY };
    return true;
}

HeaderCheck decodeCifFrame(ByteView file, uint32_t width, uint32_t height, uint32_t frame, uint8_t* destination,
                           size_t destinationSize)
{
    CifHeader header {};
    size_t dataAt = 0;
    if (!findCifFrame(file, frame, header, dataAt))
        return {};
    return decodeCifPicture(file, &header, dataAt, width, height, destination, destinationSize);
}

Outcome loadWeaponImages(const DataSet& data, AnimationSet& set, const char* name, uint32_t frameCount)
{
    set.allocateFrames(frameCount);
    // One read of the file serves every frame.
    const EntryBytes read = data.read(name);
    if (!read.found())
        return Outcome::failure(entryProblem(name, "not found"));
    const ByteView file = bytesOf(read);
    size_t position = 0;
    uint32_t found = 0;
    std::string oversized;
    for (uint32_t i = 0; i < frameCount; ++i) {
        CifHeader header {};
        size_t dataAt = 0;
        if (!findCifFrame(file.from(position), 0, header, dataAt))
            break; // this frame and all later ones stay empty
        ++found;
        dataAt += position;
        position = dataAt + header.DataLength;
        if (static_cast<uint64_t>(header.Width) * header.Height > kMaxFramePixels) {
            if (oversized.empty())
                oversized = "damaged: frame " + std::to_string(i) + " is " + std::to_string(header.Width) + " x "
                    + std::to_string(header.Height) + " pixels, more than a picture may hold";
            continue;
        }
        Bitmap& bitmap = set.frames[i];
        bitmap.create(header.Width, header.Height);
        bitmap.offsetX = header.OffsetX;
        bitmap.offsetY = header.OffsetY;
        if (i == 0) {
            set.width = header.Width;
            set.height = header.Height;
        }
        const size_t size = static_cast<size_t>(bitmap.width + 1) * (bitmap.height + 1);
        // The bitmap has the frame's own size: its checks always hold.
        (void)decodeCifPicture(file, &header, dataAt, bitmap.width, bitmap.height, bitmap.pixels.get(), size);
    }
    if (found < frameCount)
        return Outcome::failure(entryProblem(name, "holds " + std::to_string(found) + " of the "
                                                     + std::to_string(frameCount) + " frames it should"));
    if (!oversized.empty())
        return Outcome::failure(entryProblem(name, oversized));
    return Outcome::success();
}

} // namespace qm
