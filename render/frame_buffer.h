#pragma once
// The one drawing surface: 8-bit palette indices at the render size, with a
// depth buffer and an object-id buffer beside them, and the drawing state the
// rasterizers read (palette, light table, texture).

#include "assets/bitmap.h"

#include <array>
#include <cstdint>
#include <memory>

namespace qm {

struct DeviceContext;

inline constexpr uint32_t kReciprocalTableSize = 8192;

// 17.15 values of 64 / i (entry 0 holds 1.0): turns an interpolated
// reciprocal depth back into a depth.
extern const std::array<int32_t, kReciprocalTableSize> reciprocalTable;

struct FrameBuffer {
    std::unique_ptr<uint8_t[]> pixels;      // renderWidth x renderHeight, rows top-down
    const uint32_t* palette = nullptr;      // 256 colours 0x??RRGGBB; not owned
    const uint8_t* lightTable = nullptr;    // rows of 256 indices per light level; not owned
    std::unique_ptr<int32_t[]> idBuffer;    // object ids; 0 = nothing
    std::unique_ptr<int32_t[]> depthBuffer; // reciprocal depth, larger = nearer, 0 = empty
    int32_t viewWidth = 0;                  // 320 * scale: the 3D view, and the row length
    uint32_t viewHeight = 0;                // 146 * scale: the 3D view above the status bar
    uint32_t renderHeight = 0;              // 200, 400 or 600
    uint32_t renderWidth = 0;               // 320, 640 or 960
    uint32_t windowWidth = 0;               // client area the frame is stretched to
    uint32_t windowHeight = 0;
    uint32_t pixelCount = 0;
    int32_t stretchMode = 2;                // 2 at creation, 1 "Fast Blit", 4 "Smooth Blit"
    Bitmap defaultTexture;                  // 32 x 32 checkerboard
    const Bitmap* texture = nullptr;        // never null once created

    FrameBuffer() { create(); }
    ~FrameBuffer() { destroy(); }
    FrameBuffer(const FrameBuffer&) = delete;
    FrameBuffer& operator=(const FrameBuffer&) = delete;

    // No buffers, stretch mode 2, the checkerboard as texture. resize() must
    // follow before anything is drawn.
    void create();
    // Frees the buffers and the checkerboard. Safe to repeat.
    void destroy();
    // New buffers for width x height (contents undefined until clear()).
    // False, with the old size and buffers kept, when they cannot be had.
    bool resize(uint32_t width, uint32_t height);
    void setWindowSize(int32_t width, int32_t height);
    void setStretchMode(int32_t mode) { stretchMode = mode; }

    uint32_t width() const { return renderWidth; }
    uint32_t height() const { return renderHeight; }
    // The render scale: 1, 2 or 3 for heights 200, 400 and 600.
    uint32_t scale() const { return renderHeight >= 600 ? 3 : renderHeight >= 400 ? 2 : 1; }

    // Main palette, every pixel `colour`, every id and depth 0.
    void clear(uint8_t colour);
    void setPalette(const uint32_t* colours) { palette = colours; }
    void setLightTable(const uint8_t* table) { lightTable = table; }
    void setTexture(const Bitmap* bitmap) { texture = bitmap != nullptr ? bitmap : &defaultTexture; }

    // Id and depth under render pixel (x, y); 0 outside the frame (a mouse
    // position from before a render-size change may lie outside it).
    int32_t idAt(int32_t x, int32_t y) const;
    int32_t depthAt(int32_t x, int32_t y) const;

    // Draws the frame stretched to the window size (nothing when the window
    // has no area). Before the first clear the main palette is used.
    void present(DeviceContext& deviceContext) const;
    // Writes the frame as a GIF file; false when it could not be written.
    bool screenshot(const char* fileName) const;
};

// A digest of what the frame shows (indices and the palette they are shown
// through): equal frames give equal digests.
uint64_t frameDigest(const FrameBuffer& frameBuffer);

} // namespace qm
