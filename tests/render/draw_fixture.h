#pragma once
// Small pictures, light tables and vertices for the drawing tests.

#include "assets/bitmap.h"
#include "data/light_table.h"
#include "render/frame_buffer.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace qm::test {

// A bitmap from rows of characters: '.' is index 0, '1'..'9' and 'A'..'Z'
// their value (10 + letter) as indices. Edge column and row repeat the edges.
inline Bitmap bitmapFrom(std::initializer_list<const char*> rows)
{
    Bitmap bitmap;
    const std::vector<std::string> lines(rows.begin(), rows.end());
    bitmap.create(static_cast<uint32_t>(lines[0].size()), static_cast<uint32_t>(lines.size()));
    for (uint32_t y = 0; y < bitmap.height; ++y)
        for (uint32_t x = 0; x < bitmap.width; ++x) {
            const char c = lines[y][x];
            bitmap.row(y)[x] = static_cast<uint8_t>(c == '.' ? 0 : c <= '9' ? c - '0' : 10 + c - 'A');
        }
    bitmap.fillEdges(true);
    return bitmap;
}

// A width x height bitmap whose texel (x, y) is 1 + x + width * y.
inline Bitmap numberedBitmap(uint32_t width, uint32_t height)
{
    Bitmap bitmap;
    bitmap.create(width, height);
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x)
            bitmap.row(y)[x] = static_cast<uint8_t>(1 + x + width * y);
    bitmap.fillEdges(true);
    return bitmap;
}

// Every row maps each colour to itself: pixels show their texels.
inline LightTable identityLightTable()
{
    LightTable table {};
    for (uint32_t i = 0; i < kLightTableBytes; ++i)
        table[i] = static_cast<uint8_t>(i & 0xFF);
    return table;
}

// Row L maps every colour to 100 + L: pixels show the light row used.
inline LightTable rowLightTable()
{
    LightTable table {};
    for (uint32_t i = 0; i < kLightTableBytes; ++i)
        table[i] = static_cast<uint8_t>(100 + i / 256);
    return table;
}

// A projected vertex at screen pixel (x, y), both in 17.15.
inline ViewVertex screenVertex(int32_t x, int32_t y, int32_t z, int32_t u = 0, int32_t v = 0,
                               int32_t brightness = 32767)
{
    return { x, y, z, u, v, brightness };
}

inline constexpr int32_t kPixel = 32768; // one pixel, or 1.0, in 17.15

// Pixels whose depth was written: what the 3D routines drew.
inline uint32_t drawnPixels(const FrameBuffer& frame)
{
    uint32_t count = 0;
    for (uint32_t i = 0; i < frame.pixelCount; ++i)
        count += frame.depthBuffer[i] != 0 ? 1 : 0;
    return count;
}

// Pixels of the frame that differ from `colour`.
inline uint32_t pixelsNotEqual(const FrameBuffer& frame, uint8_t colour)
{
    uint32_t count = 0;
    for (uint32_t i = 0; i < frame.pixelCount; ++i)
        count += frame.pixels[i] != colour ? 1 : 0;
    return count;
}

} // namespace qm::test
