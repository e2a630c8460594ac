#pragma once
// The GIF writer: single pictures and multi-frame animations, built in
// memory and written out by finish() as one whole file (see NewFile): a
// full disk or an unfinished file never leaves a cut-short GIF under its
// name.
//
// Calling order: open; setCodeSize; setGlobalPalette; optionally setDelay;
// writeHeader; optionally writeControlBlock; writeImage once per frame;
// finish; close. Every operation returns a GifResult. A file of one frame
// keeps the signature "GIF87a"; with more than one frame the signature
// becomes "GIF89a", every frame after the first is preceded by a graphic
// control block, and one more control block precedes the trailer.

#include "platform/new_file.h"
#include "writers/lzw_codec.h"

#include <cstdint>
#include <memory>
#include <string>

namespace qm {

using GifResult = int;

enum GifResultCode : GifResult {
    kGifOk = 0,
    kGifNullArgument = 2,   // null pixels, palette or output, or a negative length
    kGifNoFileName = 3,     // empty or null file name
    kGifCannotOpen = 4,     // the file cannot be created
    kGifNotOpen = 5,        // no file is open
    kGifNoRoom = 9,         // the output area is full and cannot grow
    kGifEmptyFrame = 11,    // nothing of the frame lies on the screen
    kGifBadCodeSize = 12,   // code size above 8
    kGifNoRoomForData = 13, // no byte of the output area is left for image data
    kGifEncoderFailed = 16, // the LZW encoder reported a failure
    kGifCannotWrite = 17,   // the finished file could not be written
};

// What a code means, in words for a failure's reason ("" for kGifOk).
const char* gifResultText(GifResult result);

// The working size of the output area. It grows beyond it when a picture
// needs more; smaller files come out the same either way.
inline constexpr uint32_t kGifInitialCapacity = 1048576;

// One frame as the caller holds it.
struct GifImage {
    int32_t width = 0;      // low 16 bits used
    int32_t height = 0;     // low 16 bits used
    int32_t stride = 0;     // bytes from one row to the next
    int32_t pixelCount = 0; // width * height; for information only
    const uint8_t* pixels = nullptr; // palette indices, rows top-down; not owned
    uint8_t palette[768] {};         // R, G, B per entry
    uint32_t paletteCount = 0;       // 0: no local colour table
};

class GifFile {
public:
    GifFile() = default;
    ~GifFile() { close(); }
    GifFile(const GifFile&) = delete;
    GifFile& operator=(const GifFile&) = delete;

    // Starts a new file for `path` (any open one is closed first); `path`
    // itself changes only when finish() succeeds. 3 for a null or empty
    // name, 4 when the file cannot be made there.
    GifResult open(const char* path);
    // 2..8 (smaller values count as 2); above 8: 12 and nothing changes.
    GifResult setCodeSize(int32_t bits);
    // `count` entries of R, G, B. A count of 0 or less removes the global
    // table; other counts are rounded up to a power of two from 4 to 256 (the
    // size the file declares), the added entries black.
    GifResult setGlobalPalette(int32_t count, const uint8_t* rgb);
    // Delay of every later control block, in hundredths of a second.
    GifResult setDelay(uint16_t hundredths);
    // Signature, logical screen descriptor and global colour table.
    GifResult writeHeader(int32_t screenWidth, int32_t screenHeight);
    // One graphic control block at the current position. Always 0.
    GifResult writeControlBlock();
    // One frame from the image's rectangle at (firstColumn, firstRow), cut to
    // the screen and placed at its top-left corner.
    GifResult writeImage(const GifImage& image, int32_t firstRow, int32_t firstColumn);
    // Closing control block (more than one frame), trailer, "GIF89a" (more
    // than one frame), then the whole file is written under its name and
    // closed. A failed trailer write returns its code and leaves the file
    // open; 17 when the file could not be written (systemError() says why),
    // and then nothing is left under the name but an older file.
    GifResult finish();
    // Closes a file that was not finished: nothing is written under its name.
    // Nothing happens when none is open.
    GifResult close();

    // The system's error number behind the last 4 or 17; 0 when none.
    int systemError() const { return lastSystemError; }
    // Why `result` happened, in words: the system's reason for 4 and 17.
    std::string describe(GifResult result) const;

    bool isOpen() const { return file.isOpen(); }
    uint32_t bytesWritten() const { return position; }
    uint32_t frameCount() const { return framesWritten; }
    uint32_t globalColourCount() const { return globalPaletteCount; }
    uint8_t minimumCodeSize() const { return codeSize; }

    // For the sub-block sink: makes the output area hold at least `needed`
    // bytes from its start. False when it cannot.
    bool growOutput(uint64_t needed);
    uint8_t* outputBase() const { return base; }
    uint32_t outputCapacity() const { return capacity; }

private:
    GifResult writeBytes(const uint8_t* data, int64_t count);
    void writeTable(uint8_t* out, const uint8_t* rgb, uint32_t count) const;

    NewFile file;
    // The file's bytes while it is built. Not cleared: only the bytes written
    // into it are ever read.
    std::unique_ptr<uint8_t[]> output;
    int lastSystemError = 0;
    uint8_t* base = nullptr;
    uint32_t position = 0;
    uint32_t capacity = 0;
    uint32_t screenWidth = 0;
    uint32_t screenHeight = 0;
    uint8_t globalPalette[768] {};
    uint32_t globalPaletteCount = 0;
    uint32_t framesWritten = 0;
    uint8_t codeSize = 0;
    LzwCodec lzw;
    uint16_t delay = 0;
};

// The table-size field n of a colour table of `count` entries: the file
// declares 2^(n + 1) entries, the smallest such number from 4 up that holds
// `count` (at most 256).
uint32_t gifTableSizeField(uint32_t count);

} // namespace qm
