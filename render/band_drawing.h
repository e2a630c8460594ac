#pragma once
// Every drawing operation of the frame buffer, limited to a band of rows.
// A frame drawn band by band, each band running every operation in the
// order given, writes each pixel exactly as one pass over the whole frame
// would: every operation works out each row from the row alone.

#include "assets/bitmap.h"
#include "render/view_vertex.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace qm {

struct Font;

// Rows [first, end) of the frame.
struct RowBand {
    int32_t first = 0;
    int32_t end = std::numeric_limits<int32_t>::max();

    bool meets(int64_t firstRow, int64_t endRow) const { return firstRow < end && endRow > first; }
};

inline constexpr RowBand kEveryRow {};

// What a band's drawing may write: the frame's pixel, id and depth planes
// with their shape, and the band of rows it is limited to. Drawing threads
// are handed one each, never the frame buffer with its palette, recording
// and pool.
struct BandTarget {
    uint8_t* pixels = nullptr; // the whole frame's planes, rows top-down
    int32_t* ids = nullptr;
    int32_t* depths = nullptr;
    uint32_t width = 0;        // the render size
    uint32_t height = 0;
    int32_t viewWidth = 0;     // the row length of the 3D view and the text
    uint32_t viewHeight = 0;   // the 3D view's rows
    uint32_t pixelCount = 0;   // of each plane
    uint32_t scale = 1;        // bitmaps and glyphs are magnified by it
    RowBand band;

    // What the 3D view may draw into: its columns and rows, as far as rows
    // of viewWidth pixels lie inside the planes.
    int32_t drawableColumns() const { return static_cast<int32_t>(std::min<uint32_t>(static_cast<uint32_t>(viewWidth), width)); }
    int32_t drawableRows3D() const
    {
        return viewWidth > 0 ? static_cast<int32_t>(std::min<uint32_t>(viewHeight, pixelCount / static_cast<uint32_t>(viewWidth))) : 0;
    }
};

enum class TriangleFill : uint8_t { Perspective, Keyed, Affine };
enum class SpriteFill : uint8_t { Lit, LitMirrored, Shadow, ShadowMirrored };
enum class BlitKind : uint8_t { Opaque, Transparent, Mirrored };

// A blit's destination after clipping at the frame's right and bottom.
struct BlitArea {
    uint32_t x = 0, y = 0;          // destination, render pixels
    uint32_t width = 0, height = 0; // destination extent
    uint32_t sourceX = 0;           // source pixels
    uint32_t sourceY = 0;           // destination rows into the magnified source
};

// The drawing state a 3D fill reads, taken when the fill was asked for.
struct FillState {
    const Bitmap* texture;
    const uint8_t* lightTable;
};

void clearBand(const BandTarget& target, uint8_t colour);
// The 3D fills say whether any pixel of theirs passed the depth test (or
// they had nothing to draw with): one that none passed wrote nothing, and
// would have written nothing in any light or, for a sprite, with any
// picture.
bool fillTriangleBand(const BandTarget& target, TriangleFill mode, FillState state, const ViewVertex& a,
                      const ViewVertex& b, const ViewVertex& c, int32_t id);
bool fillSpriteBand(const BandTarget& target, SpriteFill mode, FillState state, const ViewVertex& topLeft,
                    const ViewVertex& topRight, const ViewVertex& bottomLeft, int32_t id);
void blitBand(const BandTarget& target, BlitKind kind, const Bitmap& bitmap, const BlitArea& area);
void drawTextBand(const BandTarget& target, const Font& font, int32_t x, int32_t y, const char* text, size_t length,
                  uint8_t colour);
void drawRectOutlineBand(const BandTarget& target, int32_t x, int32_t y, int32_t width, int32_t height,
                         uint8_t colour);

// Where the whole-bitmap blits and drawImageRegion land in a frame, clipped.
BlitArea wholeBitmapArea(const BandTarget& frame, const Bitmap& bitmap, uint32_t x, uint32_t y);
BlitArea imageRegionArea(const BandTarget& frame, const Bitmap& bitmap, uint32_t x, uint32_t y, uint32_t sourceX,
                         uint32_t sourceY, uint32_t width, uint32_t height);

} // namespace qm
