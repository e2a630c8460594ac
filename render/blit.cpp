// Bitmap blits magnified by the render scale: opaque, transparent (index 0)
// and mirrored. Each scale has its own inner loop writing runs of one source
// pixel; at scale 3 mirroring has its own rule: whole triples only.

#include "render/band_drawing.h"
#include "render/frame_buffer.h"

#include <algorithm>

namespace qm {

namespace {

// Right or bottom clipping of a drawn extent that starts at `position`.
uint32_t clipExtent(uint32_t position, uint64_t extent, uint32_t limit)
{
    if (position >= limit)
        return 0;
    return static_cast<uint32_t>(std::min<uint64_t>(extent, limit - position));
}

// Destination pixel i takes source pixel i / Scale: runs of Scale copies,
// the last one cut short by clipping (at scale 3, the triples and their
// tail of copies of the next pixel). Transparent: a source 0 leaves its
// whole run alone.
template <uint32_t Scale, bool Transparent>
void copyRuns(uint8_t* out, const uint8_t* source, uint32_t width)
{
    if constexpr (Scale == 1 && !Transparent) {
        std::copy(source, source + width, out);
    } else {
        const uint32_t runs = width / Scale;
        for (uint32_t j = 0; j < runs; ++j, out += Scale) {
            const uint8_t pixel = source[j];
            if (!Transparent || pixel != 0)
                std::fill_n(out, Scale, pixel);
        }
        const uint8_t tail = width % Scale != 0 ? source[runs] : 0;
        if (!Transparent || tail != 0)
            std::fill_n(out, width % Scale, tail);
    }
}

// Read right to left within the drawn width; at scale 3 only whole triples.
template <uint32_t Scale>
void copyRowMirrored(uint8_t* out, const uint8_t* source, uint32_t width)
{
    if constexpr (Scale == 3) {
        for (uint32_t j = width / 3; j-- > 0; out += 3) {
            const uint8_t pixel = source[j];
            if (pixel != 0) {
                out[0] = pixel;
                out[1] = pixel;
                out[2] = pixel;
            }
        }
    } else {
        for (uint32_t i = 0; i < width; ++i) {
            const uint8_t pixel = source[(width - 1 - i) / Scale];
            if (pixel != 0)
                out[i] = pixel;
        }
    }
}

using Blit = BlitKind;

template <Blit Mode, uint32_t Scale>
void blitRows(const BandTarget& frame, const Bitmap& bitmap, const BlitArea& area)
{
    const RowBand band = frame.band;
    // The band's rows, counted from the area's first.
    const int64_t first = std::max<int64_t>(int64_t { band.first } - area.y, 0);
    const int64_t end = std::min<int64_t>(int64_t { band.end } - area.y, area.height);
    if (first >= end)
        return;
    const uint32_t rowLength = frame.width;
    uint8_t* out = frame.pixels + (static_cast<size_t>(area.y) + static_cast<size_t>(first)) * rowLength + area.x;
    for (uint32_t r = static_cast<uint32_t>(first); r < static_cast<uint32_t>(end); ++r, out += rowLength) {
        const uint32_t sourceRow = (area.sourceY + r) / Scale;
        const uint8_t* source = bitmap.row(sourceRow) + area.sourceX;
        if constexpr (Mode == Blit::Opaque) {
            // An opaque row from the same source row as the one above is a copy of it.
            const bool repeatsRowAbove = Scale > 1 && r > static_cast<uint32_t>(first)
                                         && sourceRow == (area.sourceY + r - 1) / Scale;
            if (repeatsRowAbove)
                std::copy(out - rowLength, out - rowLength + area.width, out);
            else
                copyRuns<Scale, false>(out, source, area.width);
        } else if constexpr (Mode == Blit::Transparent) {
            copyRuns<Scale, true>(out, source, area.width);
        } else {
            copyRowMirrored<Scale>(out, source, area.width);
        }
    }
}

template <Blit Mode>
void blit(const BandTarget& frame, const Bitmap& bitmap, const BlitArea& area)
{
    if (area.width == 0 || area.height == 0 || frame.pixels == nullptr)
        return;
    switch (frame.scale) {
    case 1: blitRows<Mode, 1>(frame, bitmap, area); break;
    case 2: blitRows<Mode, 2>(frame, bitmap, area); break;
    case 3: blitRows<Mode, 3>(frame, bitmap, area); break;
    case 4: blitRows<Mode, 4>(frame, bitmap, area); break;
    case 5: blitRows<Mode, 5>(frame, bitmap, area); break;
    case 6: blitRows<Mode, 6>(frame, bitmap, area); break;
    case 7: blitRows<Mode, 7>(frame, bitmap, area); break;
    default: blitRows<Mode, 8>(frame, bitmap, area); break;
    }
}

} // namespace

void blitBand(const BandTarget& frame, BlitKind kind, const Bitmap& bitmap, const BlitArea& area)
{
    switch (kind) {
    case Blit::Opaque: blit<Blit::Opaque>(frame, bitmap, area); break;
    case Blit::Transparent: blit<Blit::Transparent>(frame, bitmap, area); break;
    case Blit::Mirrored: blit<Blit::Mirrored>(frame, bitmap, area); break;
    }
}

// The whole bitmap magnified, clipped at the frame's right and bottom edges.
BlitArea wholeBitmapArea(const BandTarget& frame, const Bitmap& bitmap, uint32_t x, uint32_t y)
{
    if (frame.pixels == nullptr || bitmap.empty())
        return {};
    const uint32_t s = frame.scale;
    return { x, y, clipExtent(x, uint64_t { bitmap.width } * s, frame.width),
             clipExtent(y, uint64_t { bitmap.height } * s, frame.height), 0, 0 };
}

BlitArea imageRegionArea(const BandTarget& frame, const Bitmap& bitmap, uint32_t x, uint32_t y, uint32_t sourceX,
                         uint32_t sourceY, uint32_t width, uint32_t height)
{
    // A region may take the spare column and row every bitmap carries (the
    // water frames keep their real last column there), so it is bounded by
    // the allocation, not by width and height; past that it draws only the
    // part inside.
    const uint64_t columns = std::min<uint64_t>(uint64_t { bitmap.width } + 1,
                                               bitmap.stride > 0 ? static_cast<uint32_t>(bitmap.stride) : 0);
    if (frame.pixels == nullptr || bitmap.empty() || sourceX >= columns)
        return {};
    const uint32_t s = frame.scale;
    const uint64_t sourceRows = (uint64_t { bitmap.height } + 1) * s;
    if (sourceY >= sourceRows)
        return {};
    const uint64_t drawnWidth = std::min<uint64_t>(width, (columns - sourceX) * s);
    const uint64_t drawnHeight = std::min<uint64_t>(height, sourceRows - sourceY);
    return { x, y, clipExtent(x, drawnWidth, frame.width), clipExtent(y, drawnHeight, frame.height), sourceX,
             sourceY };
}

} // namespace qm
