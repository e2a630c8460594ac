/*
 * Lays pictures out in rows on one sheet, draws them, and finds the picture and pixel under a
 * point. layOutSheet settles the zoom and the places; drawSheet and pixelAt reuse them and so need
 * the same pictures in the same order. Palettes, fonts and sounds are made into ordinary 8-bit
 * pictures here too, and the font and waveform pictures have colour tables for the few indices
 * they use.
 */
#include "browse/preview_sheet.h"

#include <algorithm>

namespace qm {

namespace {

constexpr uint32_t kGlyphColumns = 16;
constexpr uint32_t kGlyphRows = 6;
constexpr uint32_t kGlyphCount = kGlyphColumns * kGlyphRows;
// A cell: a grid line, one pixel of room, 16 pixels of glyph, one of room.
constexpr uint32_t kCellWidth = 1 + 1 + 16 + 1;

// Glyphs taller than 16 rows are cut to 16, and the cell height follows from the cut value.
uint32_t glyphRows(const FontPreview& font) { return std::min<uint32_t>(font.glyphHeight, 16); }
uint32_t cellHeight(const FontPreview& font) { return 1 + 1 + glyphRows(font) + 1; }

} // namespace

SheetLayout layOutSheet(std::span<const PreviewPicture> pictures, uint32_t zoom, uint32_t rowWidth)
{
    SheetLayout layout;
    layout.zoom = std::clamp<uint32_t>(zoom, 1, 8);
    layout.places.reserve(pictures.size());
    uint64_t x = 0;
    uint64_t y = 0;
    uint64_t rowHeight = 0;
    uint64_t width = 0;
    for (const PreviewPicture& picture : pictures) {
        const uint64_t w = uint64_t { picture.width } * layout.zoom;
        const uint64_t h = uint64_t { picture.height } * layout.zoom;
        // The test for x > 0 leaves a picture wider than the row at the start of its own row. With
        // a rowWidth of 100, a picture 64 wide at zoom 2 takes 128, so the sheet can be wider than
        // asked.
        if (x > 0 && x + w > rowWidth) {
            y += rowHeight + kSheetGap;
            x = 0;
            rowHeight = 0;
        }
        layout.places.push_back({ static_cast<uint32_t>(x), static_cast<uint32_t>(y) });
        // Measured before the gap is added to x, so the sheet's width has no gap at its right
        // edge.
        width = std::max(width, x + w);
        rowHeight = std::max(rowHeight, h);
        x += w + kSheetGap;
    }
    layout.width = static_cast<uint32_t>(width);
    layout.height = static_cast<uint32_t>(y + rowHeight);
    return layout;
}

// `out` must hold layout.width * layout.height words; the rows follow each other without padding.
void drawSheet(const SheetLayout& layout, std::span<const PreviewPicture> pictures, const PreviewColours& colours,
               uint32_t background, uint32_t* out)
{
    std::fill(out, out + size_t { layout.width } * layout.height, background);
    for (size_t i = 0; i < pictures.size() && i < layout.places.size(); ++i) {
        const SheetPlace& place = layout.places[i];
        drawZoomed(pictures[i], colours, layout.zoom, out + size_t { place.y } * layout.width + place.x, layout.width);
    }
}

std::optional<PointedPixel> pixelAt(const SheetLayout& layout, std::span<const PreviewPicture> pictures, int64_t x,
                                    int64_t y)
{
    for (size_t i = 0; i < pictures.size() && i < layout.places.size(); ++i) {
        const SheetPlace& place = layout.places[i];
        // Negative for a point left of this picture, which paletteIndexAt answers with none.
        // Points in the gaps match no picture.
        const int64_t px = x - place.x;
        const int64_t py = y - place.y;
        if (const std::optional<uint8_t> index = paletteIndexAt(pictures[i], layout.zoom, px, py))
            return PointedPixel { static_cast<uint32_t>(i), static_cast<uint32_t>(px / layout.zoom),
                                  static_cast<uint32_t>(py / layout.zoom), *index };
    }
    return std::nullopt;
}

PreviewPicture paletteSwatches()
{
    constexpr uint32_t side = 16 * kSwatchSize;
    PreviewPicture swatches { side, side, std::vector<uint8_t>(size_t { side } * side), {} };
    // Each square holds its own palette index: the square in row 2, column 3 is filled with 2 * 16
    // + 3 = 35.
    for (uint32_t y = 0; y < side; ++y)
        for (uint32_t x = 0; x < side; ++x)
            swatches.pixels[size_t { y } * side + x] = static_cast<uint8_t>((y / kSwatchSize) * 16 + x / kSwatchSize);
    return swatches;
}

PreviewPicture fontSheet(const FontPreview& font)
{
    const uint32_t cell = cellHeight(font);
    // The extra pixel closes the grid on the right: 16 * 19 + 1 = 305. The height gets one for the
    // bottom line.
    const uint32_t width = kGlyphColumns * kCellWidth + 1;
    const uint32_t height = kGlyphRows * cell + 1;
    PreviewPicture sheet { width, height, std::vector<uint8_t>(size_t { width } * height, 0), {} };
    auto at = [&](uint32_t x, uint32_t y) -> uint8_t& { return sheet.pixels[size_t { y } * width + x]; };
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x)
            if (x % kCellWidth == 0 || y % cell == 0)
                at(x, y) = 2;
    for (uint32_t g = 0; g < kGlyphCount; ++g) {
        const Glyph& glyph = font.font.glyphs[g];
        // The 2 skips the grid line and the pixel of room. Glyph 17 is in column 1, so its left
        // edge is 19 + 2 = 21.
        const uint32_t left = (g % kGlyphColumns) * kCellWidth + 2;
        const uint32_t top = (g / kGlyphColumns) * cell + 2;
        for (uint32_t row = 0; row < glyphRows(font); ++row)
            for (uint32_t bit = 0; bit < 16; ++bit)
                if ((glyph.rows[row] & (0x8000u >> bit)) != 0)
                    at(left + bit, top + row) = 1;
    }
    return sheet;
}

PreviewColours glyphColours()
{
    PreviewColours colours {};
    colours.fill(0xFF000000u);
    colours[0] = 0xFF202020u;
    colours[1] = 0xFFF0F0F0u;
    colours[2] = 0xFF505868u;
    return colours;
}

// Glyph 0 is character 32. A point at x = 40 in the second row of cells gives 40 / 19 = 2 and 32 +
// 16 + 2 = 50, the character '2'. The closing line at x = 304 gives column 16, so none.
std::optional<char> fontCharacterAt(const FontPreview& font, uint32_t x, uint32_t y)
{
    const uint32_t column = x / kCellWidth;
    const uint32_t row = y / cellHeight(font);
    if (column >= kGlyphColumns || row >= kGlyphRows)
        return std::nullopt;
    return static_cast<char>(32 + row * kGlyphColumns + column);
}

PreviewPicture waveformPicture(const SoundPreview& sound, uint32_t width, uint32_t height)
{
    width = std::max<uint32_t>(width, 1);
    height = std::max<uint32_t>(height, 1);
    PreviewPicture picture { width, height, std::vector<uint8_t>(size_t { width } * height, 0), {} };
    const uint32_t middle = height / 2;
    for (uint32_t x = 0; x < width; ++x)
        picture.pixels[size_t { middle } * width + x] = 2;
    // Silence (128) is on the middle line, the loudest samples at the edges.
    auto rowOf = [&](uint8_t sample) {
        // There are 127 steps above silence and 128 below, hence two divisors. At height 101 the
        // middle is 50: sample 255 falls on row 0, 192 on row 25, and 0 on row 100.
        if (sample >= 128)
            return middle - ((sample - 128u) * middle + 63u) / 127u;
        return middle + ((128u - sample) * (height - 1 - middle) + 64u) / 128u;
    };
    const size_t count = sound.samples.size();
    for (uint32_t x = 0; x < width && count > 0; ++x) {
        const size_t first = count * x / width;
        // Gives a column at least one sample when the picture is wider than the sound: with 3
        // samples in 10 columns, column 0 would otherwise have the empty range 0 to 0.
        const size_t last = std::max(first + 1, count * (x + 1) / width);
        const auto [low, high] = std::minmax_element(sound.samples.begin() + static_cast<ptrdiff_t>(first),
                                                     sound.samples.begin() + static_cast<ptrdiff_t>(std::min(last, count)));
        // Louder values have smaller row numbers, so the bar runs down from the highest sample to
        // the lowest, and is one pixel tall when they share a row.
        for (uint32_t y = rowOf(*high); y <= rowOf(*low); ++y)
            picture.pixels[size_t { y } * width + x] = 1;
    }
    return picture;
}

// Matches the indices waveformPicture writes: 0 is the background, 1 the wave and 2 the middle
// line.
PreviewColours waveformColours()
{
    PreviewColours colours {};
    colours.fill(0xFF000000u);
    colours[0] = 0xFF101418u;
    colours[1] = 0xFF60D080u;
    colours[2] = 0xFF405060u;
    return colours;
}

} // namespace qm
