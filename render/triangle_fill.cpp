// The triangle rasterizers of the 3D view: textured, lit and depth-tested
// spans between two edges, the edge positions and span ends recomputed from
// fractions on every row so that neighbouring triangles meet exactly.

#include "numerics/fixed_math.h"
#include "numerics/wrapping.h"
#include "render/band_drawing.h"
#include "render/frame_buffer.h"
#include "render/shading.h"

#include <algorithm>

namespace qm {

namespace {

using Fill = TriangleFill;

// A vertex prepared for the edge walk: screen position and the attributes
// interpolated along edges and spans. The texture coordinates are divided by
// depth for the perspective fills and taken as they are for the affine one.
struct EdgeVertex {
    int32_t x, y;
    int32_t reciprocalZ; // 1/z, 17.15
    int32_t u, v;
    int32_t brightness;
};

struct EdgePoint {
    int32_t x;
    int32_t reciprocalZ, u, v, brightness;
};

template <Fill Mode>
EdgeVertex prepare(const ViewVertex& vertex)
{
    const int32_t reciprocalZ = fixedDivOrZero(32768, vertex.z);
    if constexpr (Mode == Fill::Affine)
        return { vertex.x, vertex.y, reciprocalZ, vertex.u, vertex.v, vertex.brightness };
    else
        return { vertex.x, vertex.y, reciprocalZ, fixedMul(vertex.u, reciprocalZ), fixedMul(vertex.v, reciprocalZ),
                 vertex.brightness };
}

inline int32_t lerp(int32_t from, int32_t to, int32_t fraction) { return wrapAdd(from, fixedMul(wrapSub(to, from), fraction)); }

// The point of the edge top -> bottom on screen row `row`.
EdgePoint pointOnEdge(const EdgeVertex& top, const EdgeVertex& bottom, int32_t row)
{
    const int32_t f = fixedDivOrZero(wrapSub(row * 32768, top.y), wrapSub(bottom.y, top.y));
    return { lerp(top.x, bottom.x, f), lerp(top.reciprocalZ, bottom.reciprocalZ, f), lerp(top.u, bottom.u, f),
             lerp(top.v, bottom.v, f), lerp(top.brightness, bottom.brightness, f) };
}

// One attribute along a span: its value at the first column and its step.
struct SpanValue {
    int32_t start;
    int32_t step;
};

SpanValue spanValue(int32_t left, int32_t right, int32_t startFraction, int32_t endFraction, int32_t count,
                    unsigned shift)
{
    const uint32_t start = static_cast<uint32_t>(lerp(left, right, startFraction)) << shift;
    const uint32_t end = static_cast<uint32_t>(lerp(left, right, endFraction)) << shift;
    return { static_cast<int32_t>(start), static_cast<int32_t>(end - start) / count };
}

// What one span writes to and reads from.
struct SpanPixels {
    uint8_t* pixels;   // the row's first pixel
    int32_t* depths;
    int32_t* ids;
    const uint8_t* lightTable;
    const Bitmap& texture;
    int32_t id;
    uint32_t ditherOffsets[4]; // by column AND 3: the row's 4 x 4 dither, as light-table offsets
};

// Columns [first, last) of one row: depth test against the running
// reciprocal depth, texel through the perspective divide (or directly),
// light from the dithered brightness.
// True when a pixel passed the depth test.
template <Fill Mode, bool WriteId, bool ClampLight>
bool drawSpan(const SpanPixels& row, int32_t first, int32_t last, SpanValue key, SpanValue u, SpanValue v,
              SpanValue light)
{
    // The loop counts up to 0 from -count, with the buffers seen from the
    // span's end, and the dither rotated to match: fewer registers.
    uint8_t* __restrict const pixels = row.pixels + last;
    int32_t* __restrict const depths = row.depths + last;
    int32_t* __restrict const ids = row.ids + last;
    uint32_t dither[4];
    for (int32_t j = 0; j < 4; ++j)
        dither[j] = row.ditherOffsets[(j + last) & 3];
    const uint8_t* const lightTable = row.lightTable;
    const int32_t* const reciprocals = reciprocalTable.data();
    const uint8_t* const texels = row.texture.pixels.get();
    const size_t stride = static_cast<uint32_t>(row.texture.stride);
    const uint32_t textureWidth = row.texture.width;
    const uint32_t textureHeight = row.texture.height;
    const int32_t id = row.id;
    uint32_t runningKey = static_cast<uint32_t>(key.start);
    uint32_t runningU = static_cast<uint32_t>(u.start);
    uint32_t runningV = static_cast<uint32_t>(v.start);
    uint32_t runningLight = static_cast<uint32_t>(light.start);
    bool passed = false;
    for (intptr_t k = intptr_t { first } - last; k < 0; ++k) {
        const int32_t depthKey = static_cast<int32_t>(runningKey);
        if (depths[k] < depthKey) {
            passed = true;
            int32_t textureU = static_cast<int32_t>(runningU);
            int32_t textureV = static_cast<int32_t>(runningV);
            if constexpr (Mode != Fill::Affine) {
                // 64 / (key >> 9) undoes both the reciprocal and the factor 16.
                const int32_t depth = reciprocals[std::min(static_cast<uint32_t>(depthKey >> 9), kReciprocalTableSize - 1)];
                textureU = fixedMul(textureU, depth);
                textureV = fixedMul(textureV, depth);
            }
            const uint8_t texel = texels[texelIndex(textureV, textureHeight) * stride + texelIndex(textureU, textureWidth)];
            if (Mode != Fill::Keyed || texel != 0) {
                depths[k] = depthKey;
                uint32_t level;
                if constexpr (ClampLight)
                    level = lightLevel(static_cast<int32_t>(runningLight), dither[k & 3] >> 7);
                else
                    level = (static_cast<uint32_t>((static_cast<int32_t>(runningLight) * 14) >> 7) + dither[k & 3]) & 0x1F00u;
                pixels[k] = lightTable[level + texel];
                if constexpr (WriteId)
                    ids[k] = id;
            }
        }
        runningKey += static_cast<uint32_t>(key.step);
        runningU += static_cast<uint32_t>(u.step);
        runningV += static_cast<uint32_t>(v.step);
        runningLight += static_cast<uint32_t>(light.step);
    }
    return passed;
}

template <Fill Mode>
struct TriangleRows {
    const BandTarget& frame;
    const Bitmap& texture;
    const uint8_t* lightTable;
    int32_t id;
    int32_t columnLimit;
    int32_t firstRowLimit; // the band's rows inside the view
    int32_t rowLimit;
    bool passed = false;   // a pixel passed the depth test

    // Rows [firstRow, endRow) between the edges left and right.
    void rows(const EdgeVertex& leftTop, const EdgeVertex& leftBottom, const EdgeVertex& rightTop,
              const EdgeVertex& rightBottom, int32_t firstRow, int32_t endRow)
    {
        firstRow = std::max(firstRow, firstRowLimit);
        endRow = std::min(endRow, rowLimit);
        for (int32_t r = firstRow; r < endRow; ++r)
            span(pointOnEdge(leftTop, leftBottom, r), pointOnEdge(rightTop, rightBottom, r), r);
    }

    void span(const EdgePoint& left, const EdgePoint& right, int32_t r)
    {
        const int32_t first = std::max(ceilPixel(left.x), 0);
        const int32_t last = std::min(ceilPixel(right.x), columnLimit);
        if (first >= last)
            return;
        const int32_t width = wrapSub(right.x, left.x);
        const int32_t startFraction = fixedDivOrZero(wrapSub(first * 32768, left.x), width);
        const int32_t endFraction = fixedDivOrZero(wrapSub(last * 32768, left.x), width);
        const int32_t count = last - first;
        constexpr unsigned coordinateShift = Mode == Fill::Affine ? 0 : 4;
        const SpanValue key = spanValue(left.reciprocalZ, right.reciprocalZ, startFraction, endFraction, count, 4);
        const SpanValue u = spanValue(left.u, right.u, startFraction, endFraction, count, coordinateShift);
        const SpanValue v = spanValue(left.v, right.v, startFraction, endFraction, count, coordinateShift);
        const SpanValue light = spanValue(left.brightness, right.brightness, startFraction, endFraction, count, 0);

        const size_t rowStart = static_cast<size_t>(r) * static_cast<uint32_t>(frame.viewWidth);
        SpanPixels pixels { frame.pixels + rowStart, frame.depths + rowStart, frame.ids + rowStart, lightTable,
                            texture, id, {} };
        for (uint32_t j = 0; j < 4; ++j)
            pixels.ditherOffsets[j] = ((static_cast<uint32_t>(r) ^ j) & 3) << 7;
        // Brightness that stays inside 0 .. 32767 along the whole span needs
        // no clamping per pixel.
        const int64_t lastLight = int64_t { light.start } + int64_t { light.step } * (count - 1);
        const bool lightInRange = light.start >= 0 && light.start <= 32767 && lastLight >= 0 && lastLight <= 32767;
        bool spanPassed;
        if (id != 0) {
            if (lightInRange)
                spanPassed = drawSpan<Mode, true, false>(pixels, first, last, key, u, v, light);
            else
                spanPassed = drawSpan<Mode, true, true>(pixels, first, last, key, u, v, light);
        } else {
            if (lightInRange)
                spanPassed = drawSpan<Mode, false, false>(pixels, first, last, key, u, v, light);
            else
                spanPassed = drawSpan<Mode, false, true>(pixels, first, last, key, u, v, light);
        }
        passed = passed || spanPassed;
    }
};

template <Fill Mode>
bool fillTriangle(const BandTarget& frame, FillState state, const ViewVertex& a, const ViewVertex& b,
                  const ViewVertex& c, int32_t id)
{
    const Bitmap& texture = *state.texture;
    // Nothing to draw with: its place alone does not say it draws nothing.
    if (frame.pixels == nullptr || state.lightTable == nullptr || texture.empty() || texture.width == 0 || texture.height == 0)
        return true;

    // The topmost vertex first, keeping the cyclic order.
    const ViewVertex* v1 = &a;
    const ViewVertex* v2 = &b;
    const ViewVertex* v3 = &c;
    if (a.y > b.y || a.y > c.y) {
        if (b.y < c.y) {
            v1 = &b, v2 = &c, v3 = &a;
        } else {
            v1 = &c, v2 = &a, v3 = &b;
        }
    }
    const EdgeVertex top = prepare<Mode>(*v1);
    const EdgeVertex second = prepare<Mode>(*v2);
    const EdgeVertex third = prepare<Mode>(*v3);

    TriangleRows<Mode> fill { frame, texture, state.lightTable, id, frame.drawableColumns(), std::max(frame.band.first, 0),
                              std::min(frame.band.end, frame.drawableRows3D()) };
    const int32_t topRow = ceilPixel(top.y);
    const int32_t secondRow = ceilPixel(second.y);
    const int32_t thirdRow = ceilPixel(third.y);
    // The left side runs V1 -> V3 (-> V2), the right side V1 -> V2 (-> V3);
    // on a counter-clockwise triangle they cross and nothing is drawn.
    if (second.y < third.y) {
        fill.rows(top, third, top, second, topRow, secondRow);
        fill.rows(top, third, second, third, secondRow, thirdRow);
    } else {
        fill.rows(top, third, top, second, topRow, thirdRow);
        fill.rows(third, second, top, second, thirdRow, secondRow);
    }
    return fill.passed;
}

} // namespace

bool fillTriangleBand(const BandTarget& frame, TriangleFill mode, FillState state, const ViewVertex& a,
                      const ViewVertex& b, const ViewVertex& c, int32_t id)
{
    switch (mode) {
    case Fill::Perspective: return fillTriangle<Fill::Perspective>(frame, state, a, b, c, id);
    case Fill::Keyed: return fillTriangle<Fill::Keyed>(frame, state, a, b, c, id);
    case Fill::Affine: return fillTriangle<Fill::Affine>(frame, state, a, b, c, id);
    }
    return false;
}

} // namespace qm
