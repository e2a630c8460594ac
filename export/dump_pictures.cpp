#include "export/dump_pictures.h"

#include "assets/animation.h"
#include "assets/bytes.h"
#include "assets/cfa.h"
#include "assets/dfa_cif.h"
#include "assets/image.h"
#include "assets/inf.h"
#include "assets/load_problems.h"
#include "assets/rle.h"
#include "data/light_table.h"
#include "export/dump_entries.h"

#include <algorithm>
#include <cstring>

namespace qm {

namespace {

constexpr size_t kImgHeaderSize = 12;
constexpr uint16_t kImgPixelPrefix = 0x0008; // two bytes precede the pixels
constexpr uint16_t kImgOwnPalette = 0x0100;  // 768 palette bytes end the file
constexpr size_t kDfaHeaderSize = 12;
constexpr size_t kCifHeaderSize = 12;
constexpr uint16_t kCifRunLength = 0x0802;
constexpr uint16_t kCifRaw = 0x0000;
constexpr size_t kMapChunkHeaderSize = 6; // four tag characters and a 16-bit size

// One buffer holds every frame of the Creatures dump; a creature larger than
// it is skipped rather than written past its end.
constexpr size_t kCreatureFrameBytes = 4096000;

std::string sizeText(uint64_t width, uint64_t height) { return std::to_string(width) + "x" + std::to_string(height); }

// Ghosts and wraiths are drawn translucent in the game; in the dump their
// first 14 colours become a grey ramp from 130 down to black.
void applyGhostGreys(const ArchiveEntry& entry, PaletteRgb& palette)
{
    if (std::strncmp(entry.name, "GHOST", 5) != 0 && std::strncmp(entry.name, "WRAITH", 6) != 0)
        return;
    for (int k = 0; k <= 13; ++k) {
        const uint8_t grey = static_cast<uint8_t>(130 - 10 * k);
        palette[static_cast<size_t>(3 * k)] = grey;
        palette[static_cast<size_t>(3 * k + 1)] = grey;
        palette[static_cast<size_t>(3 * k + 2)] = grey;
    }
}

// The Maps dump's hex lines, indented under their chunk.
constexpr HexLayout kMapHexLayout { "    ", 4, "   ", "\r\n" };

void hexDump(std::string& out, const uint8_t* data, size_t count) { appendHexLines(out, data, count, kMapHexLayout); }

} // namespace

OutcomeOf<IndexedFrames> imageDumpPicture(const DataSet& data, const ArchiveEntry& entry)
{
    const EntryBytes read = data.read(entry.name);
    const ByteView file = bytesOf(read);

    IndexedFrames picture;
    picture.palette = data.palettes.mainRgb;
    size_t pixelStart = 0;
    if (const HeaderlessImage* known = findHeaderlessImage(entry.name)) {
        picture.width = known->width;
        picture.height = known->height;
    } else {
        picture.width = file.u16(4);
        picture.height = file.u16(6);
        const uint16_t flags = file.u16(8);
        const uint32_t dataSize = file.u16(10);
        if (dataSize != picture.width * picture.height)
            return OutcomeOf<IndexedFrames>::failure(entryProblem(
                entry.name, "compressed (" + std::to_string(dataSize) + " bytes of data): the Images dump passes it over"));
        pixelStart = (flags & kImgPixelPrefix) != 0 ? kImgHeaderSize + 2 : kImgHeaderSize;
        if ((flags & kImgOwnPalette) != 0) {
            // 6-bit components, times 4. Bytes a file too short for its palette lacks are 0.
            for (size_t k = 0; k < picture.palette.size(); ++k) {
                const size_t at = file.size - picture.palette.size() + k;
                picture.palette[k] = static_cast<uint8_t>((file.size >= picture.palette.size() - k ? file.u8(at) : 0) * 4);
            }
        }
    }
    // A picture is never larger than 65,535 pixels: its data size is a
    // 16-bit number, and headerless pictures are small.
    // Pixels a short file lacks are 0.
    std::vector<uint8_t> pixels(static_cast<size_t>(picture.width) * picture.height);
    for (size_t k = 0; k < pixels.size(); ++k)
        pixels[k] = file.u8(pixelStart + k);
    picture.frames.push_back(std::move(pixels));
    return OutcomeOf<IndexedFrames>::success(std::move(picture));
}

IndexedFrames lightTableDumpPicture(const DataSet& data, const char* baseName)
{
    IndexedFrames picture;
    picture.width = 256;
    picture.height = 13;
    picture.palette = data.palettes.mainRgb;
    std::vector<uint8_t> rows(kLightFileBytes);
    readLightFile(data.folder, baseName, rows.data());
    picture.frames.push_back(std::move(rows));
    return picture;
}

Outcome walkDfaFrames(const DataSet& data, const ArchiveEntry& entry, FrameSink& sink, HeaderCheck& check)
{
    const ByteView file { data.archive.image.data() + entry.offset, entry.size };
    const uint32_t frameCount = file.u16(0);
    const uint32_t width = file.u16(6);
    const uint32_t height = file.u16(8);
    const uint16_t compressedSize = file.u16(10);
    const size_t pixelCount = static_cast<size_t>(width) * height;
    if (pixelCount > kMaxFramePixels)
        return Outcome::failure(entryProblem(entry.name, std::to_string(pixelCount) + " pixels are more than a frame can hold"));

    std::vector<uint8_t> base(pixelCount);
    std::vector<uint8_t> work(pixelCount);
    const ByteView runs = file.from(kDfaHeaderSize);
    const size_t consumed = unpackRle(runs.data, runs.size, base.data(), pixelCount);
    check = checkDfaCompressedSize(consumed, compressedSize);
    if (!sink.begin(width, height, frameCount, data.palettes.mainRgb) || !sink.frame(base.data()))
        return Outcome::success();

    // The chunks are walked by their contents: the next begins after the
    // last patch of this one.
    size_t at = kDfaHeaderSize + compressedSize;
    for (uint32_t frame = 1; frame < frameCount; ++frame) {
        work = base;
        const uint32_t patchCount = file.u16(at + 2);
        at += 4;
        for (uint32_t p = 0; p < patchCount && at < file.size; ++p) {
            const size_t position = file.u16(at);
            const size_t length = file.u16(at + 2);
            at += 4;
            // Bytes beyond the picture are dropped; bytes beyond the entry do not exist.
            const size_t present = at < file.size ? std::min(length, file.size - at) : 0;
            if (position < pixelCount && present > 0)
                std::memcpy(work.data() + position, file.data + at, std::min(present, pixelCount - position));
            at += length;
        }
        if (!sink.frame(work.data()))
            break;
    }
    return Outcome::success();
}

Outcome walkCreatureFrames(const DataSet& data, const ArchiveEntry& stored, FrameSink& sink)
{
    const ByteView file { data.archive.image.data() + stored.offset, stored.size };
    const AnimationSize size = readCfaHeader(file);
    const uint64_t pixelCount = static_cast<uint64_t>(size.width) * size.height;
    if (pixelCount > kCreatureFrameBytes)
        return Outcome::failure(entryProblem(stored.name, sizeText(size.width, size.height) + " frames do not fit the frame buffer"));

    PaletteRgb palette = data.palettes.mainRgb;
    applyGhostGreys(stored, palette);
    if (!sink.begin(size.width, size.height, size.frameCount, palette))
        return Outcome::success();
    // Each frame is cleared before it is decoded; a frame of no pixels still
    // has a buffer to point at.
    std::vector<uint8_t> frame(std::max<size_t>(static_cast<size_t>(pixelCount), 1));
    for (uint32_t f = 0; f < size.frameCount; ++f) {
        decodeCfaFrame(file, size.width, size.height, f, frame.data(), frame.size());
        if (!sink.frame(frame.data()))
            break;
    }
    return Outcome::success();
}

void walkCifImages(const DataSet& data, const ArchiveEntry& entry, const std::function<bool(const CifImage&)>& visit)
{
    const EntryBytes read = data.read(entry.name);
    const ByteView file = bytesOf(read);
    std::vector<uint8_t> pixels;

    size_t at = 0;
    for (uint32_t image = 0; at < file.size; ++image) {
        if (!file.holds(at, kCifHeaderSize))
            break; // a header cut short by the end of the file: nothing more to read
        CifImage found;
        found.number = image;
        found.width = file.u16(at + 4);
        found.height = file.u16(at + 6);
        const uint16_t encoding = file.u16(at + 8);
        const uint32_t dataLength = file.u16(at + 10);
        const ByteView coded { file.data + at + kCifHeaderSize, std::min<size_t>(dataLength, file.size - at - kCifHeaderSize) };
        at += kCifHeaderSize + dataLength;

        found.encoding = encoding;
        found.knownEncoding = encoding == kCifRaw || encoding == kCifRunLength;
        const size_t pixelCount = static_cast<size_t>(found.width) * found.height;
        found.tooLarge = pixelCount > kMaxFramePixels;
        if (found.knownEncoding && !found.tooLarge) {
            // Pixels the data does not reach stay 0.
            pixels.assign(pixelCount, 0);
            if (encoding == kCifRunLength)
                unpackRle(coded.data, coded.size, pixels.data(), pixelCount);
            else if (coded.size > 0 && pixelCount > 0)
                std::memcpy(pixels.data(), coded.data, std::min(coded.size, pixelCount));
            found.pixels = pixels.data();
        }
        if (!visit(found))
            return;
    }
}

std::string infoDumpText(const DataSet& data, const ArchiveEntry& entry)
{
    // The archive's own copy, descrambled from its first byte on.
    const uint8_t* bytes = data.archive.image.data() + entry.offset;
    std::string text(reinterpret_cast<const char*>(bytes), entry.size);
    descrambleInf(reinterpret_cast<uint8_t*>(text.data()), text.size());
    return text;
}

std::string mapListing(const uint8_t* bytes, size_t length)
{
    std::string out;
    size_t position = 0;
    while (position < length) {
        if (length - position < kMapChunkHeaderSize) {
            appendFormatted(out, "  (%u bytes, too short for a chunk header)\r\n", static_cast<unsigned>(length - position));
            hexDump(out, bytes + position, length - position);
            return out;
        }
        char tag[5] {};
        std::memcpy(tag, bytes + position, 4);
        const uint32_t size = static_cast<uint32_t>(bytes[position + 4] | (bytes[position + 5] << 8));
        const size_t start = position + kMapChunkHeaderSize;
        const uint8_t* data = bytes + start;
        // What lies both inside the chunk and inside the file; bytes a short
        // chunk lacks count as 0, never as the next chunk's bytes.
        const size_t available = std::min<size_t>(size, length - start);
        auto dataByte = [&](size_t at) -> unsigned { return at < available ? data[at] : 0u; };

        if (std::strcmp(tag, "LEVL") == 0) {
            appendFormatted(out, "LEVL: %u bytes\r\n", size);
            position = start; // its data is further chunks
            continue;
        }
        if (std::strcmp(tag, "MHDR") == 0) {
            appendFormatted(out, "MHDR: %u bytes (%ux%u)\r\n", size, dataByte(21), dataByte(23));
            hexDump(out, data, available);
        } else if (std::strcmp(tag, "NAME") == 0 || std::strcmp(tag, "INFO") == 0) {
            const size_t n = std::min<size_t>(available, 255);
            const uint8_t* zero = static_cast<const uint8_t*>(std::memchr(data, 0, n));
            const size_t textLength = zero != nullptr ? static_cast<size_t>(zero - data) : n;
            appendFormatted(out, "  %s: \"", tag);
            out.append(reinterpret_cast<const char*>(data), textLength);
            out += "\"\r\n";
        } else if (std::strcmp(tag, "NUMF") == 0) {
            appendFormatted(out, "  NUMF: #%u, %u bytes\r\n", dataByte(0), size);
        } else {
            appendFormatted(out, "  %s: %u bytes\r\n", tag, size);
            hexDump(out, data, available);
        }
        if (available < size) {
            appendFormatted(out, "  (the file ends %u bytes into this chunk)\r\n", static_cast<unsigned>(available));
            return out;
        }
        position = start + size;
    }
    return out;
}

} // namespace qm
