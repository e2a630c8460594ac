/*
 * Manages the lifetime and size of the frame's pixel, id and depth planes, looks up single pixels
 * in them and computes a digest of the picture. create() sets up the drawing state without planes,
 * resize() supplies them, and destroy() returns to a frame of size zero, for which the lookups
 * return 0.
 */
#include "render/frame_buffer.h"

#include "numerics/fnv1a.h"
#include "render/frame_threads.h"
#include "assets/screen_layout.h"

#include <cstring>
#include <new>

namespace qm {

namespace {

constexpr std::array<int32_t, kReciprocalTableSize> makeReciprocalTable()
{
    std::array<int32_t, kReciprocalTableSize> table {};
    // Set apart because the loop's division has no answer for 0.
    table[0] = 32768;
    for (uint32_t i = 1; i < kReciprocalTableSize; ++i) {
        const int64_t divisor = static_cast<int64_t>((i << 15) >> 6); // i * 512
        // Entry 2 divides 2^30 by 1024 and gives 1048576, which is 32.0 with 15 fraction bits. The
        // largest, entry 1, is 2^21 and fits easily.
        table[i] = static_cast<int32_t>((int64_t { 32768 } << 15) / divisor);
    }
    return table;
}

constexpr uint32_t kCheckerSize = 32;
constexpr uint8_t kCheckerColour = 16;

} // namespace

const std::array<int32_t, kReciprocalTableSize> reciprocalTable = makeReciprocalTable();

FrameBuffer::FrameBuffer() { create(); }

FrameBuffer::~FrameBuffer() { destroy(); }

void FrameBuffer::create()
{
    destroy();
    palette = nullptr;
    lightTable = nullptr;
    defaultTexture.create(kCheckerSize, kCheckerSize);
    // Edge column and row included: squares of 2 x 2 texels.
    for (uint32_t y = 0; y <= kCheckerSize; ++y) {
        uint8_t* row = defaultTexture.row(y);
        for (uint32_t x = 0; x <= kCheckerSize; ++x)
            row[x] = (x & 2) == (y & 2) ? kCheckerColour : 0;
    }
    texture = &defaultTexture;
}

void FrameBuffer::destroy()
{
    drawnStands = false;
    pixels.reset();
    idBuffer.reset();
    depthBuffer.reset();
    // With zero sizes, idAt() and depthAt() reject every position before touching the freed
    // planes.
    renderWidth = 0;
    renderHeight = 0;
    pixelCount = 0;
    defaultTexture.release();
}

bool FrameBuffer::resize(uint32_t width, uint32_t height)
{
    if (recordingFrame)
        drawingThreads->abandonFrame();
    // Dropped before anything can fail, so a resize that returns false also ends the recording.
    recordingFrame = false;
    recording.clear();
    drawnStands = false;
    const uint64_t count = static_cast<uint64_t>(width) * height;
    // The product is taken in 64 bits, as 65536 x 65536 would wrap to 0 in 32; `pixelCount` must
    // hold it.
    if (count > UINT32_MAX)
        return false;
    // All three planes are allocated before a member changes, so if one fails the others are freed
    // and the old frame remains whole.
    std::unique_ptr<uint8_t[]> newPixels(new (std::nothrow) uint8_t[count]);
    std::unique_ptr<int32_t[]> newIds(new (std::nothrow) int32_t[count]);
    std::unique_ptr<int32_t[]> newDepths(new (std::nothrow) int32_t[count]);
    if (!newPixels || !newIds || !newDepths)
        return false;
    // Cleared rather than left undefined: a screenshot or a click before the
    // next frame sees an empty frame, never stale memory.
    std::memset(newPixels.get(), 0, static_cast<size_t>(count));
    std::memset(newIds.get(), 0, static_cast<size_t>(count) * sizeof(int32_t));
    std::memset(newDepths.get(), 0, static_cast<size_t>(count) * sizeof(int32_t));
    pixels = std::move(newPixels);
    idBuffer = std::move(newIds);
    depthBuffer = std::move(newDepths);
    renderWidth = width;
    renderHeight = height;
    pixelCount = static_cast<uint32_t>(count);
    // scale() reads `renderHeight`, so the view's size must follow its assignment. A height of 400
    // gives scale 2 and a view of 640 x 292.
    viewWidth = static_cast<int32_t>(kScreenWidth * scale());
    viewHeight = kViewRows * scale();
    prepareRecording();
    return true;
}

int32_t FrameBuffer::idAt(int32_t x, int32_t y) const
{
    if (x < 0 || y < 0 || static_cast<uint32_t>(x) >= renderWidth || static_cast<uint32_t>(y) >= renderHeight)
        return 0;
    // In a frame 320 wide, position (5, 2) is element 645.
    return idBuffer[static_cast<size_t>(x) + static_cast<size_t>(y) * renderWidth];
}

int32_t FrameBuffer::depthAt(int32_t x, int32_t y) const
{
    if (x < 0 || y < 0 || static_cast<uint32_t>(x) >= renderWidth || static_cast<uint32_t>(y) >= renderHeight)
        return 0;
    return depthBuffer[static_cast<size_t>(x) + static_cast<size_t>(y) * renderWidth];
}

uint64_t frameDigest(const FrameBuffer& frameBuffer)
{
    // Over the size, the indices and the colours shown.
    Fnv1a digest;
    auto mix = [&digest](uint8_t byte) { digest.add(byte); };
    auto mix32 = [&mix](uint32_t value) {
        // Lowest byte first, by shifting, so the digest does not depend on the machine's byte
        // order.
        for (int shift = 0; shift < 32; shift += 8)
            mix(static_cast<uint8_t>(value >> shift));
    };
    // The size goes in first, so the same run of pixels in another shape gives other input.
    mix32(frameBuffer.renderWidth);
    mix32(frameBuffer.renderHeight);
    for (uint32_t i = 0; i < frameBuffer.pixelCount; ++i)
        mix(frameBuffer.pixels[i]);
    const uint32_t* colours = frameBuffer.shownPalette();
    // The top byte of a colour is masked off, as it is no part of the colour shown.
    for (int i = 0; i < 256; ++i)
        mix32(colours[i] & 0xFFFFFFu);
    return digest.value;
}

} // namespace qm
