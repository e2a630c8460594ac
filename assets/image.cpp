#include "assets/image.h"

#include "assets/animation.h"
#include "assets/bytes.h"
#include "data/data_set.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace qm {

namespace {

constexpr size_t kImgHeaderSize = 12;
constexpr uint16_t kFlagTwoBytesBeforePixels = 0x0008;
constexpr uint16_t kFlagPalette = 0x0100;
constexpr size_t kPaletteBytes = 768;

// Copies width * height pixels from `source` row by row into the bitmap;
// pixels beyond the source stay as created (0).
void copyPixels(Bitmap& bitmap, ByteView source)
{
    const size_t width = bitmap.width;
    for (uint32_t y = 0; y < bitmap.height; ++y) {
        const size_t start = static_cast<size_t>(y) * width;
        if (start >= source.size)
            break;
        std::memcpy(bitmap.row(y), source.data + start, std::min(width, source.size - start));
    }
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

void loadImage(const DataSet& data, Bitmap& bitmap, const char* name, bool clamp)
{
    bitmap.release();
    const EntryBytes entry = data.read(name);
    if (!entry.found())
        return;
    const ByteView file = bytesOf(entry);

    if (const HeaderlessImage* headerless = findHeaderlessImage(name)) {
        bitmap.create(headerless->width, headerless->height);
        copyPixels(bitmap, file);
        bitmap.fillEdges(clamp);
        return;
    }

    if (file.size < kImgHeaderSize)
        return;
    const uint32_t width = file.u16(4);
    const uint32_t height = file.u16(6);
    const uint16_t flags = file.u16(8);
    const uint32_t dataSize = file.u16(10);
    if (!fitsFrameLimit(width, height))
        return;
    bitmap.create(width, height);
    // A data size other than width * height marks a compressed image, which
    // loads as an all-0 picture (its palette is still taken).
    if (dataSize == width * height)
        copyPixels(bitmap, file.from(kImgHeaderSize + ((flags & kFlagTwoBytesBeforePixels) ? 2 : 0)));
    if (flags & kFlagPalette) {
        bitmap.palette = std::make_unique<uint32_t[]>(256);
        // The last 768 bytes of the file; in a file shorter than that, the
        // missing leading bytes read as 0.
        const int64_t start = static_cast<int64_t>(file.size) - static_cast<int64_t>(kPaletteBytes);
        auto component = [&](int64_t i) -> uint32_t { return start + i >= 0 ? file.u8(static_cast<size_t>(start + i)) : 0; };
        for (int64_t i = 0; i < 256; ++i) {
            const uint32_t r = component(3 * i);
            const uint32_t g = component(3 * i + 1);
            const uint32_t b = component(3 * i + 2);
            bitmap.palette[static_cast<size_t>(i)] = (r << 18) | (g << 10) | (b << 2);
        }
    }
    bitmap.fillEdges(clamp);
}

int32_t loadTexture(const Archive& archive, Bitmap& bitmap, const char* name, uint32_t tile, bool clamp)
{
    bitmap.release();
    const int32_t entry = name != nullptr ? archive.find(name) : -1;
    if (entry < 0)
        return -1;
    bitmap.create(kTileSize, kTileSize);
    const ByteView file = entryBytes(archive, entry);
    const uint64_t start = static_cast<uint64_t>(tile) * kTileBytes;
    if (start < file.size)
        copyPixels(bitmap, ByteView { file.data + start, std::min<size_t>(kTileBytes, file.size - static_cast<size_t>(start)) });
    bitmap.fillEdges(clamp);
    return 0;
}

void loadAnimatedTexture(const DataSet& data, AnimationSet& set, bool lava)
{
    set.allocateFrames(kRciFrameCount);
    set.width = kRciFrameWidth;
    set.height = kRciFrameHeight;
    constexpr size_t frameBytes = static_cast<size_t>(kRciFrameWidth) * kRciFrameHeight;

    FILE* file = std::fopen(data.path(lava ? "LAVAANI.RCI" : "WATERANI.RCI").c_str(), "rb");
    for (uint32_t n = 0; n < kRciFrameCount; ++n) {
        Bitmap& frame = set.frames[n];
        frame.create(kRciFrameWidth - 1, kRciFrameHeight); // stride 320: rows are read whole
        if (file != nullptr && std::fseek(file, static_cast<long>(n * frameBytes), SEEK_SET) == 0)
            (void)std::fread(frame.pixels.get(), 1, frameBytes, file);
    }
    if (file != nullptr)
        std::fclose(file);
}

} // namespace qm
