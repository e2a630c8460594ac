#pragma once
// 8-bit palette-index pictures with one edge column and one edge row beyond
// the right and bottom edges (stride = width + 1), so that samplers may read
// one texel past the last one without a bounds test.

#include <cstdint>
#include <memory>

namespace qm {

struct Bitmap {
    uint32_t width = 0;
    uint32_t height = 0;
    int32_t offsetX = 0; // display offset; weapon images only
    int32_t offsetY = 0;
    int32_t stride = 0;  // always width + 1
    std::unique_ptr<uint8_t[]> pixels;   // (height + 1) * (width + 1) indices
    std::unique_ptr<uint32_t[]> palette; // 256 colours 0x00RRGGBB, or null

    // Releases, then allocates (width + 1) * (height + 1) pixels. The contents
    // start as zero (a value the decoders may rely on for short input).
    void create(uint32_t newWidth, uint32_t newHeight);
    // Frees pixels and palette; offsets stay as they are.
    void release();
    // Edge column and edge row repeat the adjacent edge (clamp) or the
    // opposite edge (wrap).
    void fillEdges(bool clamp);

    bool empty() const { return !pixels; }
    uint8_t* row(uint32_t y) { return pixels.get() + static_cast<size_t>(y) * static_cast<uint32_t>(stride); }
    const uint8_t* row(uint32_t y) const { return pixels.get() + static_cast<size_t>(y) * static_cast<uint32_t>(stride); }
    uint8_t at(uint32_t x, uint32_t y) const { return row(y)[x]; }
};

// A numbered series of bitmaps (an animation, or the frames of a CIF file).
struct AnimationSet {
    uint32_t width = 0;  // from the file's header (weapon images: frame 0's)
    uint32_t height = 0;
    uint32_t frameCount = 0;
    std::unique_ptr<Bitmap[]> frames;

    // Destroys every frame and the array; width, height, frameCount := 0.
    void destroyFrames();
    // Destroys the old frames, then allocates `count` empty frames.
    void allocateFrames(uint32_t count);

    bool empty() const { return frameCount == 0 || !frames; }
};

} // namespace qm
