#pragma once
// How the browser's preview pane shows pictures: every picture of a preview
// side by side on one sheet at a zoom, wrapping into rows, and what lies
// under the pointer. Palettes, fonts and sounds become pictures here too:
// swatches, a grid of glyphs, a waveform.

#include "browse/preview.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace qm {

struct SheetPlace {
    uint32_t x = 0; // the picture's top left corner on the sheet, in sheet pixels
    uint32_t y = 0;
};

struct SheetLayout {
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t zoom = 1;
    std::vector<SheetPlace> places; // one for each picture, in order
};

// Gap between two pictures of a sheet, in sheet pixels.
inline constexpr uint32_t kSheetGap = 4;

// Places `pictures` drawn `zoom` times (held to 1..8) left to right, a new
// row once a row would grow wider than `rowWidth` (a wider picture has a row
// of its own).
SheetLayout layOutSheet(std::span<const PreviewPicture> pictures, uint32_t zoom, uint32_t rowWidth);

// Draws the pictures where `layout` places them into `out` (layout.width x
// layout.height words), the gaps in `background`.
void drawSheet(const SheetLayout& layout, std::span<const PreviewPicture> pictures, const PreviewColours& colours,
               uint32_t background, uint32_t* out);

struct PointedPixel {
    uint32_t picture = 0; // into the pictures
    uint32_t x = 0;       // in the picture's own pixels
    uint32_t y = 0;
    uint8_t index = 0;    // its palette index
};

// The picture's pixel at sheet point (x, y); none in a gap or outside.
std::optional<PointedPixel> pixelAt(const SheetLayout& layout, std::span<const PreviewPicture> pictures, int64_t x,
                                    int64_t y);

// A palette as 16 x 16 swatches of 8 x 8 pixels, index i in row i / 16 and
// column i % 16; draw it in the palette's own colours.
inline constexpr uint32_t kSwatchSize = 8;
PreviewPicture paletteSwatches();

// A font's 96 glyphs (characters 32 to 127) in 6 rows of 16 cells; index 1
// is ink, 0 the cell and 2 the lines between cells: draw it in
// glyphColours(). The character of a cell is fontCharacterAt's.
PreviewPicture fontSheet(const FontPreview& font);
PreviewColours glyphColours();
std::optional<char> fontCharacterAt(const FontPreview& font, uint32_t x, uint32_t y);

// A sound's samples as stored, in `width` columns of `height` rows: each
// column shows the lowest to the highest sample of its stretch (index 1),
// silence on the middle line (index 2), on index 0; draw it in
// waveformColours(). Column c covers samples [c * n / width, (c + 1) * n / width).
PreviewPicture waveformPicture(const SoundPreview& sound, uint32_t width, uint32_t height);
PreviewColours waveformColours();

} // namespace qm
