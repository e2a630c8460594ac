#pragma once
// Every drawing operation of the frame buffer, limited to a band of rows.
// A frame drawn band by band, each band running every operation in the
// order given, writes each pixel exactly as one pass over the whole frame
// would: every operation works out each row from the row alone.

#include "assets/bitmap.h"
#include "world/view_vertex.h"

#include <cstddef>
#include <cstdint>
#include <limits>

namespace qm {

struct FrameBuffer;
struct Font;

// Rows [first, end) of the frame.
struct RowBand {
    int32_t first = 0;
    int32_t end = std::numeric_limits<int32_t>::max();

    bool meets(int64_t firstRow, int64_t endRow) const { return firstRow < end && endRow > first; }
};

inline constexpr RowBand kEveryRow {};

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

void clearBand(FrameBuffer& frame, uint8_t colour, RowBand band);
void fillTriangleBand(FrameBuffer& frame, TriangleFill mode, FillState state, const ViewVertex& a,
                      const ViewVertex& b, const ViewVertex& c, int32_t id, RowBand band);
void fillSpriteBand(FrameBuffer& frame, SpriteFill mode, FillState state, const ViewVertex& topLeft,
                    const ViewVertex& topRight, const ViewVertex& bottomLeft, int32_t id, RowBand band);
void blitBand(FrameBuffer& frame, BlitKind kind, const Bitmap& bitmap, const BlitArea& area, RowBand band);
void drawTextBand(FrameBuffer& frame, const Font& font, int32_t x, int32_t y, const char* text, size_t length,
                  uint8_t colour, RowBand band);
void drawRectOutlineBand(FrameBuffer& frame, int32_t x, int32_t y, int32_t width, int32_t height, uint8_t colour,
                         RowBand band);

// Where the whole-bitmap blits and drawImageRegion land, clipped.
BlitArea wholeBitmapArea(const FrameBuffer& frame, const Bitmap& bitmap, uint32_t x, uint32_t y);
BlitArea imageRegionArea(const FrameBuffer& frame, const Bitmap& bitmap, uint32_t x, uint32_t y, uint32_t sourceX,
                         uint32_t sourceY, uint32_t width, uint32_t height);

} // namespace qm
