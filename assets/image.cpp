/*
 * Fills bitmaps from three kinds of source: single image files, square tiles inside an archive
 * entry, and fixed-size raw frames of the two liquid animations. Each loader first empties its
 * target, then creates the bitmap and copies whatever bytes exist, and only afterwards decides on
 * the Outcome. A failure can therefore come with a blank or partly filled picture that is still
 * usable; only when no entry is found, or the header is too short or too large, does the bitmap
 * stay empty.
 */
#include "assets/image.h"

#include "assets/animation.h"
#include "assets/bytes.h"
#include "assets/load_problems.h"
#include "data/data_set.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace qm {

namespace {

constexpr size_t kImgHeaderSize = 12;
constexpr uint16_t kFlagTwoBytesBeforePixels = 0x0008;
constexpr uint16_t kFlagPalette = 0x0100;
constexpr size_t kPaletteBytes = 768;

// Copies width * height pixels from `source` row by row into the bitmap;
// pixels beyond the source stay as created (0). False when there were such
// pixels.
bool copyPixels(Bitmap& bitmap, ByteView source)
{
    // The source is packed at `width` bytes per row while the bitmap's rows are spaced wider, so
    // rows are copied singly. With width 4, height 3 and 10 source bytes, rows 0 and 1 are full,
    // row 2 starts at 8 and gets 2 bytes, and the result is false because 10 < 12.
    const size_t width = bitmap.width;
    for (uint32_t y = 0; y < bitmap.height; ++y) {
        const size_t start = static_cast<size_t>(y) * width;
        if (start >= source.size)
            break;
        std::memcpy(bitmap.row(y), source.data + start, std::min(width, source.size - start));
    }
    return source.size >= width * bitmap.height;
}

std::string cutShort(size_t present, uint64_t wanted)
{
    return "cut short: " + std::to_string(present) + " of its " + std::to_string(wanted) + " pixel bytes";
}

bool fitsFrameLimit(uint64_t width, uint64_t height) { return width * height <= kMaxFramePixels; }

} // namespace

const HeaderlessImage* findHeaderlessImage(const char* name)
{
    if (name == nullptr)
        return nullptr;
    for (const HeaderlessImage& image : kHeaderlessImages) {
        if (std::strcmp(image.name, name) == 0)
            return &image;
    }
    return nullptr;
}

Outcome loadImage(const DataSet& data, Bitmap& bitmap, const char* name, bool clamp)
{
    bitmap.release();
    const EntryBytes entry = data.read(name);
    if (!entry.found())
        return Outcome::failure(entryProblem(name, "not found"));
    const ByteView file = bytesOf(entry);

    // Matched by name before any header field is read: these files are pixels from byte 0, so
    // their size comes from the table. The comparison is exact, including case.
    if (const HeaderlessImage* headerless = findHeaderlessImage(name)) {
        bitmap.create(headerless->width, headerless->height);
        const bool whole = copyPixels(bitmap, file);
        bitmap.fillEdges(clamp);
        if (!whole)
            return Outcome::failure(entryProblem(name, cutShort(file.size, uint64_t { headerless->width } * headerless->height)));
        return Outcome::success();
    }

    if (file.size < kImgHeaderSize)
        return Outcome::failure(entryProblem(name, "damaged: " + std::to_string(file.size) + " bytes, shorter than its "
                                                     + std::to_string(kImgHeaderSize) + "-byte header"));
    const uint32_t width = file.u16(4);
    const uint32_t height = file.u16(6);
    const uint16_t flags = file.u16(8);
    const uint32_t dataSize = file.u16(10);
    if (!fitsFrameLimit(width, height))
        return Outcome::failure(entryProblem(name, "damaged: its header gives " + std::to_string(width) + " x "
                                                     + std::to_string(height) + " pixels, more than a picture may hold"));
    bitmap.create(width, height);
    // A data size other than width * height marks a compressed image, which
    // loads as an all-0 picture (its palette is still taken).
    const bool compressed = dataSize != width * height;
    const ByteView pixels = file.from(kImgHeaderSize + ((flags & kFlagTwoBytesBeforePixels) ? 2 : 0));
    // The short circuit keeps copyPixels away from compressed data, so the bitmap keeps its zeros
    // and is not reported as cut short.
    const bool whole = compressed || copyPixels(bitmap, pixels);
    if (flags & kFlagPalette) {
        bitmap.palette = std::make_unique<uint32_t[]>(256);
        // The last 768 bytes of the file; in a file shorter than that, the
        // missing leading bytes read as 0.
        const int64_t start = static_cast<int64_t>(file.size) - static_cast<int64_t>(kPaletteBytes);
        // The index is signed because `start` can be negative. A 700-byte file gives start = -68:
        // components 0 to 67 read as 0, and component 68 is the file's first byte.
        auto component = [&](int64_t i) -> uint32_t { return start + i >= 0 ? file.u8(static_cast<size_t>(start + i)) : 0; };
        for (int64_t i = 0; i < 256; ++i) {
            const uint32_t r = component(3 * i);
            const uint32_t g = component(3 * i + 1);
            const uint32_t b = component(3 * i + 2);
            // Each component is multiplied by 4 and placed in its own byte, red at bit 16, green
            // at 8, blue at 0. A component of 63 becomes 252; values above 63 would spill into the
            // next channel.
            bitmap.palette[static_cast<size_t>(i)] = (r << 18) | (g << 10) | (b << 2);
        }
    }
    bitmap.fillEdges(clamp);
    // Tested on its own because an empty picture passes the other checks: with a data size of 0 it
    // is not compressed, and copying zero pixels counts as whole.
    if (width == 0 || height == 0)
        return Outcome::failure(entryProblem(name, "damaged: its header gives " + std::to_string(width) + " x "
                                                     + std::to_string(height) + " pixels"));
    if (compressed)
        return Outcome::failure(entryProblem(name, "compressed (" + std::to_string(dataSize)
                                                     + " bytes of data): not decoded, shown blank"));
    if (!whole)
        return Outcome::failure(entryProblem(name, cutShort(pixels.size, uint64_t { width } * height)));
    return Outcome::success();
}

Outcome loadTexture(const Archive& archive, Bitmap& bitmap, const char* name, uint32_t tile, bool clamp)
{
    bitmap.release();
    const int32_t entry = name != nullptr ? archive.find(name) : -1;
    if (entry < 0)
        return Outcome::failure(entryProblem(name, "no such entry"));
    bitmap.create(kTileSize, kTileSize);
    const ByteView file = entryBytes(archive, entry);
    // Widened to 64 bits before multiplying, so a large tile number cannot wrap round to a valid
    // offset. In an entry of two and a half tiles, tile 2 has half its bytes present and tile 3
    // has none.
    const uint64_t start = static_cast<uint64_t>(tile) * kTileBytes;
    const size_t present = start < file.size ? std::min<size_t>(kTileBytes, file.size - static_cast<size_t>(start)) : 0;
    if (present > 0)
        copyPixels(bitmap, ByteView { file.data + start, present });
    bitmap.fillEdges(clamp);
    if (present == 0)
        return Outcome::failure(entryProblem(name, "no tile " + std::to_string(tile) + ": it holds "
                                                     + std::to_string(file.size / kTileBytes) + " whole tiles"));
    if (present < kTileBytes)
        return Outcome::failure(entryProblem(name, "tile " + std::to_string(tile) + " " + cutShort(present, kTileBytes)));
    return Outcome::success();
}

Outcome loadAnimatedTexture(const DataSet& data, AnimationSet& set, bool lava)
{
    set.allocateFrames(kRciFrameCount);
    set.width = kRciFrameWidth;
    set.height = kRciFrameHeight;
    constexpr size_t frameBytes = static_cast<size_t>(kRciFrameWidth) * kRciFrameHeight;

    const char* name = lava ? "LAVAANI.RCI" : "WATERANI.RCI";
    FILE* file = std::fopen(data.path(name).c_str(), "rb");
    // Saved at once, since later library calls may overwrite errno before the message is built.
    const int openError = file == nullptr ? errno : 0;
    size_t read = 0;
    // Runs even when the file did not open, so the set always has its full number of created
    // frames, blank where nothing was read.
    for (uint32_t n = 0; n < kRciFrameCount; ++n) {
        Bitmap& frame = set.frames[n];
        frame.create(kRciFrameWidth - 1, kRciFrameHeight); // stride 320: rows are read whole
        // Seeking to each frame's own offset keeps its place independent of how much the previous
        // read returned. The byte counts are summed, so a shortfall in any frame shows in the
        // total checked below.
        if (file != nullptr && std::fseek(file, static_cast<long>(n * frameBytes), SEEK_SET) == 0)
            read += std::fread(frame.pixels.get(), 1, frameBytes, file);
    }
    if (file != nullptr)
        std::fclose(file);
    if (openError != 0)
        return Outcome::failure(entryProblem(name, std::string("cannot be opened: ") + std::strerror(openError)));
    if (read < kRciFrameCount * frameBytes)
        return Outcome::failure(entryProblem(name, cutShort(read, kRciFrameCount * frameBytes)));
    return Outcome::success();
}

} // namespace qm
