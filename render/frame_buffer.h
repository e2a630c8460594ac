#pragma once
// The one drawing surface: 8-bit palette indices at the render size, with a
// depth buffer and an object-id buffer beside them, and the drawing state the
// rasterizers read (palette, light table, texture).

#include "assets/bitmap.h"
#include "core/outcome.h"
#include "render/draw_list.h"
#include "render/part_queue.h"
#include "render/render_scale.h"
#include "render/view_vertex.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace qm {

struct Font;
class FrameThreads;

inline constexpr uint32_t kReciprocalTableSize = 8192;

// 17.15 values of 64 / i (entry 0 holds 1.0): turns an interpolated
// reciprocal depth back into a depth.
extern const std::array<int32_t, kReciprocalTableSize> reciprocalTable;

struct FrameBuffer {
    std::unique_ptr<uint8_t[]> pixels;      // renderWidth x renderHeight, rows top-down
    const uint32_t* palette = nullptr;      // 256 colours 0x??RRGGBB; not owned
    const uint32_t* mainPalette = nullptr;  // the one a clear goes back to; not owned
    const uint8_t* lightTable = nullptr;    // rows of 256 indices per light level; not owned
    std::unique_ptr<int32_t[]> idBuffer;    // object ids; 0 = nothing
    std::unique_ptr<int32_t[]> depthBuffer; // reciprocal depth, larger = nearer, 0 = empty
    int32_t viewWidth = 0;                  // 320 * scale: the 3D view, and the row length
    uint32_t viewHeight = 0;                // 146 * scale: the 3D view above the status bar
    uint32_t renderHeight = 0;              // 200, 400 or 600
    uint32_t renderWidth = 0;               // 320, 640 or 960
    uint32_t pixelCount = 0;
    Bitmap defaultTexture;                  // 32 x 32 checkerboard
    const Bitmap* texture = nullptr;        // never null once created
    std::unique_ptr<FrameThreads> drawingThreads; // when drawing on more than one thread
    DrawList recording;                     // the frame so far, between beginFrame and finishFrame
    bool recordingFrame = false;
    // With keepsUnchangedFrames, the last frame drawn from a recording is
    // held against the next one: its commands, and for each a bit for a
    // pixel that passed the depth test; `drawnStands` while the planes and
    // the palette still show it. Only for an owner whose pictures keep their
    // pixels from frame to frame and who writes the planes only by drawing
    // (the program's window); everyone else's frames are drawn whole.
    bool keepsUnchangedFrames = false;
    DrawList drawn;
    std::vector<uint64_t> drawnPassed;
    std::vector<uint64_t> bandPassed;       // the same bits for each band, while they are drawn
    const uint32_t* drawnPalette = nullptr;
    bool drawnStands = false;

    FrameBuffer();
    ~FrameBuffer();
    FrameBuffer(const FrameBuffer&) = delete;
    FrameBuffer& operator=(const FrameBuffer&) = delete;

    // No buffers, the checkerboard as texture. resize() must
    // follow before anything is drawn.
    void create();
    // Frees the buffers and the checkerboard. Safe to repeat.
    void destroy();
    // New buffers for width x height (contents undefined until clear()).
    // False, with the old size and buffers kept, when they cannot be had.
    bool resize(uint32_t width, uint32_t height);

    uint32_t width() const { return renderWidth; }
    uint32_t height() const { return renderHeight; }
    // The render scale: height / 200, from 1 (320 x 200) to 8 (2560 x 1600);
    // 0 for a frame never sized, which shows nothing and has no buttons.
    uint32_t scale() const { return renderHeight == 0 ? 0 : renderScaleFor(renderHeight); }

    // The planes a band of rows may be drawn into (every row by default).
    BandTarget band(RowBand rows = kEveryRow);

    // Drawing on several threads. `count` threads draw a frame between
    // beginFrame() and finishFrame() (0: one per core; 1: everything at once
    // on the calling thread). The frame is the same for every count.
    void setDrawThreads(uint32_t count);
    uint32_t drawThreads() const;
    // Room to record and hold a busy frame on the threads there are, so
    // that frames allocate nothing (by resize() and setDrawThreads()).
    void prepareRecording();
    // From here until finishFrame() the drawing calls are recorded; the
    // palette and the drawing state change at once as before. The bitmaps,
    // textures, light tables and fonts they name must last until then, and
    // until the next frame's finishFrame(), which holds them against its own.
    void beginFrame();
    // Draws what was recorded, in bands of rows across the threads, and
    // returns when the frame is complete: true. False (with
    // keepsUnchangedFrames) when the frame drawn last stands and what was
    // recorded draws exactly it again: then nothing is drawn, and the frame
    // is as it was.
    bool finishFrame();
    // Drawing in `count` like parts, drawn as if job(context, queue) took
    // them one after the other here. Between beginFrame() and finishFrame()
    // on several threads, the first such drawing of a frame is recorded by
    // every thread at once, each part into a list of its own, and this
    // returns when all are recorded; otherwise the job is handed the parts
    // in order on this thread, with no lists: it draws into this frame (or
    // its recording).
    void recordInParts(uint32_t count, PartJob job, const void* context);

    // Main palette, every pixel `colour`, every id and depth 0.
    void clear(uint8_t colour);
    void setPalette(const uint32_t* colours) { palette = colours; }
    void setMainPalette(const uint32_t* colours) { mainPalette = colours; }
    // The colours the frame is shown in: before the first clear the main
    // palette, and black before any palette was set.
    const uint32_t* shownPalette() const;
    void setLightTable(const uint8_t* table) { lightTable = table; }
    void setTexture(const Bitmap* bitmap) { texture = bitmap != nullptr ? bitmap : &defaultTexture; }

    // Id and depth under render pixel (x, y); 0 outside the frame (a mouse
    // position from before a render-size change may lie outside it).
    int32_t idAt(int32_t x, int32_t y) const;
    int32_t depthAt(int32_t x, int32_t y) const;

    // 2D drawing. Bitmaps and glyphs are magnified by the render scale;
    // positions are render pixels. Blits clip at the right and bottom edges;
    // outlines and text are cut at the frame's edges.
    // An opaque copy; a bitmap with its own palette switches the frame's
    // palette until the next clear.
    void drawImage(const Bitmap& bitmap, uint32_t x, uint32_t y);
    // An opaque width x height destination rectangle: sourceX counts source
    // pixels, sourceY destination rows.
    void drawImageRegion(const Bitmap& bitmap, uint32_t x, uint32_t y, uint32_t sourceX, uint32_t sourceY,
                         uint32_t width, uint32_t height);
    // Index 0 is transparent.
    void drawSprite(const Bitmap& bitmap, uint32_t x, uint32_t y);
    void drawSpriteMirrored(const Bitmap& bitmap, uint32_t x, uint32_t y);
    // One pixel thick, not magnified.
    void drawRectOutline(int32_t x, int32_t y, int32_t width, int32_t height, uint8_t colour);
    // One line; bytes outside 32..127 draw as a space.
    void drawText(const Font& font, int32_t x, int32_t y, const char* text, uint8_t colour);
    // In font pixels (not magnified).
    static uint32_t textWidth(const Font& font, const char* text);
    void drawNumber(const Font& font, int32_t x, int32_t y, int32_t value, uint8_t colour);
    // With a sign also before 0: "+0".
    void drawSignedNumber(const Font& font, int32_t x, int32_t y, int32_t value, uint8_t colour);

    // 3D rasterizers: projected vertices, the current texture and light
    // table, a strict depth test on reciprocal depth. Only clockwise
    // triangles are drawn. A non-zero id is written for every pixel drawn.
    // One of the three triangle fills below, with the texture and light
    // table given rather than the current ones.
    void fillTriangle(TriangleFill mode, FillState state, const ViewVertex& a, const ViewVertex& b,
                      const ViewVertex& c, int32_t id);
    // Perspective-correct texture, opaque.
    void fillTrianglePerspective(const ViewVertex& a, const ViewVertex& b, const ViewVertex& c, int32_t id);
    // Perspective-correct texture; texel 0 leaves the pixel alone.
    void fillTriangleKeyed(const ViewVertex& a, const ViewVertex& b, const ViewVertex& c, int32_t id);
    // Texture coordinates interpolated on the screen: for distant surfaces.
    void fillTriangleAffine(const ViewVertex& a, const ViewVertex& b, const ViewVertex& c, int32_t id);
    // Upright sprite rectangles at one depth and one brightness, given by
    // their top-left corner (depth and brightness too), the x of their
    // top-right corner and the y of their bottom-left corner. Texel 0 is
    // transparent; every pixel drawn writes the id, even 0.
    void fillSprite(const ViewVertex& topLeft, const ViewVertex& topRight, const ViewVertex& bottomLeft, int32_t id);
    void fillSpriteMirrored(const ViewVertex& topLeft, const ViewVertex& topRight, const ViewVertex& bottomLeft,
                            int32_t id);
    // Texels below 14 darken what is already drawn; the others show unlit.
    void fillSpriteShadow(const ViewVertex& topLeft, const ViewVertex& topRight, const ViewVertex& bottomLeft,
                          int32_t id);
    void fillSpriteShadowMirrored(const ViewVertex& topLeft, const ViewVertex& topRight,
                                  const ViewVertex& bottomLeft, int32_t id);

    // Writes the frame as a GIF file; a failure says why it could not be.
    Outcome screenshot(const char* fileName) const;
};

// A digest of what the frame shows (indices and the palette they are shown
// through): equal frames give equal digests.
uint64_t frameDigest(const FrameBuffer& frameBuffer);

} // namespace qm
