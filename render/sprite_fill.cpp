// The sprite rasterizers: an upright screen rectangle holding one whole
// image at one depth and one brightness, lit, or darkening what lies behind.

#include "numerics/fixed_math.h"
#include "numerics/wrapping.h"
#include "render/band_drawing.h"
#include "render/frame_buffer.h"
#include "render/shading.h"

#include <algorithm>

namespace qm {

namespace {

enum class Look { Lit, Shadow };

// The texture column of every screen column is the same on every row, so it
// is worked out once per column, a chunk of columns at a time.
constexpr int32_t kColumnChunk = 512;

// The look and the mirroring are template parameters, so neither is tested for each pixel at run
// time. Texture rows are worked out from the sprite's own top edge and not from the band's first
// row, so bands drawn by different threads join without a seam.
template <Look Style, bool Mirrored>
bool fillSpriteRectangle(const BandTarget& frame, FillState state, const ViewVertex& topLeft, const ViewVertex& topRight,
                         const ViewVertex& bottomLeft, int32_t id)
{
    const Bitmap& texture = *state.texture;
    const RowBand band = frame.band;
    // Nothing to draw with: its place alone does not say it draws nothing.
    if (frame.pixels == nullptr || state.lightTable == nullptr || texture.empty() || texture.width == 0 || texture.height == 0)
        return true;
    // The limits are half open: the end column and end row are not drawn. Clipping moves only
    // these limits, and the texture coordinates below still refer to the unclipped corners.
    const int32_t firstColumn = std::max(ceilPixel(topLeft.x), 0);
    const int32_t endColumn = std::min(ceilPixel(topRight.x), frame.drawableColumns());
    const int32_t firstRow = std::max({ ceilPixel(topLeft.y), 0, band.first });
    const int32_t endRow = std::min({ ceilPixel(bottomLeft.y), frame.drawableRows3D(), band.end });
    if (endColumn <= firstColumn || endRow <= firstRow)
        return false;

    // The key is 1/z in 17.15 times 16, the same form the triangle fills store, so sprites and
    // walls can be compared. Larger means nearer: a z of 2.0 gives 16384 << 4 = 262144.
    const int32_t key = static_cast<int32_t>(static_cast<uint32_t>(fixedDivOrZero(32768, topLeft.z)) << 4);
    // The brightness is the same all over the sprite, so four offsets cover every pixel. A
    // brightness of 16384 gives 1792, 1792, 2048 and 2048, a mix of rows 7 and 8.
    uint32_t levels[4]; // one per dither value
    for (uint32_t d = 0; d < 4; ++d)
        levels[d] = lightLevel(topLeft.brightness, d);

    const uint8_t* lightTable = state.lightTable;
    const size_t stride = static_cast<uint32_t>(texture.stride);
    const int32_t width = wrapSub(topRight.x, topLeft.x);
    const int32_t height = wrapSub(bottomLeft.y, topLeft.y);
    const size_t rowLength = static_cast<uint32_t>(frame.viewWidth);
    uint32_t texelColumns[kColumnChunk];
    bool passed = false; // a pixel passed the depth test, whatever its texel

    // The column buffer has a fixed size, so wide sprites are drawn in vertical strips. Columns
    // 100 to 1299 become 100 to 611, 612 to 1123 and 1124 to 1299.
    for (int32_t chunk = firstColumn; chunk < endColumn; chunk += kColumnChunk) {
        const int32_t chunkEnd = std::min(endColumn, chunk + kColumnChunk);
        for (int32_t k = chunk; k < chunkEnd; ++k) {
            // For a sprite from x = 10 to 20 and a texture 64 wide, column 12 is 0.2 across and
            // takes texel 12, or texel 51 when mirrored. A mirrored left edge gives exactly 1.0,
            // which texelIndex clamps to the last texel.
            int32_t fu = fixedDivOrZero(wrapSub(k * 32768, topLeft.x), width);
            if constexpr (Mirrored)
                fu = wrapSub(32768, fu);
            texelColumns[k - chunk] = texelIndex(fu, texture.width);
        }
        for (int32_t r = firstRow; r < endRow; ++r) {
            const int32_t fv = fixedDivOrZero(wrapSub(r * 32768, topLeft.y), height);
            const uint8_t* texels = texture.pixels.get() + texelIndex(fv, texture.height) * stride;
            const size_t rowStart = static_cast<size_t>(r) * rowLength;
            uint8_t* pixels = frame.pixels + rowStart;
            int32_t* depths = frame.depths + rowStart;
            int32_t* ids = frame.ids + rowStart;
            for (int32_t k = chunk; k < chunkEnd; ++k) {
                // An equal key fails, so of two surfaces at the same depth the one drawn first
                // stays.
                if (depths[k] >= key)
                    continue;
                // Set before the texel is looked at, so a sprite whose visible texels are all
                // transparent still reports true.
                passed = true;
                const uint8_t texel = texels[texelColumns[k - chunk]];
                if (texel == 0)
                    continue;
                if constexpr (Style == Look::Lit)
                    pixels[k] = lightTable[levels[(static_cast<uint32_t>(r) ^ static_cast<uint32_t>(k)) & 3] + texel];
                else
                    pixels[k] = texel < 14 ? lightTable[(13u - texel) * 256u + pixels[k]] : texel;
                // Transparent texels never get here, so things drawn later can still show through
                // the holes. Shadow pixels do write their depth and id, just as lit ones do.
                ids[k] = id;
                depths[k] = key;
            }
        }
    }
    return passed;
}

} // namespace

bool fillSpriteBand(const BandTarget& frame, SpriteFill mode, FillState state, const ViewVertex& topLeft,
                    const ViewVertex& topRight, const ViewVertex& bottomLeft, int32_t id)
{
    switch (mode) {
    case SpriteFill::Lit: return fillSpriteRectangle<Look::Lit, false>(frame, state, topLeft, topRight, bottomLeft, id);
    case SpriteFill::LitMirrored: return fillSpriteRectangle<Look::Lit, true>(frame, state, topLeft, topRight, bottomLeft, id);
    case SpriteFill::Shadow: return fillSpriteRectangle<Look::Shadow, false>(frame, state, topLeft, topRight, bottomLeft, id);
    case SpriteFill::ShadowMirrored:
        return fillSpriteRectangle<Look::Shadow, true>(frame, state, topLeft, topRight, bottomLeft, id);
    }
    // Reached only by a mode outside the four named ones, which draws nothing.
    return false;
}

} // namespace qm
