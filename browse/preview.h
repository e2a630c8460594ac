#pragma once
// What the archive browser shows for one row of the catalogue, made by the
// same decoding the dumps use: pictures in the palette their dump gives
// them, animations with their frame time, texts, sounds, palettes, fonts,
// and the bytes in hex for anything else. An entry that cannot be decoded
// gives the decoder's reason; no bytes of a damaged archive make it read
// outside the data.

#include "browse/entry_catalogue.h"
#include "core/outcome.h"
#include "data/data_set.h"
#include "data/font.h"
#include "data/palette.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace qm {

// One 8-bit picture: palette indices, rows of `width`.
struct PreviewPicture {
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint8_t> pixels;
    std::string caption; // which part of the entry it is, e.g. "tile 3"; may be empty
};

// Still pictures in one palette: an IMG or RCI file's picture(s), the 64 x 64
// textures of a SET (or a tiled IMG), a light table's rows.
struct PicturesPreview {
    std::vector<PreviewPicture> pictures;
    PaletteRgb palette {};
};

// An animation: its frames in order, each shown `frameDelay` hundredths of a
// second (as the dumps' GIFs say); the frames of a CIF differ in size.
struct AnimationPreview {
    std::vector<PreviewPicture> frames;
    PaletteRgb palette {};
    uint32_t frameDelay = 0;
};

// A creature from each direction its files hold ("NAME1.CFA" to
// "NAME6.CFA"), the entry's own among them.
struct CreatureDirection {
    std::string name; // the entry's name
    AnimationPreview animation;
};
struct CreaturePreview {
    std::vector<CreatureDirection> directions;
    uint32_t shownDirection = 0; // the entry's own, into `directions`
};

// INF's descrambled text, MIF's chunk listing (as the dumps write them),
// and the hex lines of anything else.
struct TextPreview {
    std::string text;
};

// A sound effect: its samples as stored (unsigned 8-bit, 128 = silence) at
// `rate`, and as the mixer plays them (signed 16-bit at 44,100 Hz).
struct SoundPreview {
    std::vector<uint8_t> samples;
    uint32_t rate = 0;
    uint32_t milliseconds = 0;
    std::vector<int16_t> mixerSamples;
};

struct PalettePreview {
    PaletteRgb colours {}; // R, G, B of each index, as the file stores them
};

struct FontPreview {
    Font font;
    uint32_t glyphHeight = 0;
};

using PreviewContent = std::variant<PicturesPreview, AnimationPreview, CreaturePreview, TextPreview, SoundPreview,
                                    PalettePreview, FontPreview>;

struct Preview {
    PreviewContent content;
    // Lines on what was decoded but is not whole (a damaged header used as
    // decoded, a direction that did not load); empty when all is well.
    std::vector<std::string> notes;
};

// The preview of `row` of `data`'s catalogue, or the reason there is none,
// naming the entry.
OutcomeOf<Preview> makePreview(const DataSet& data, const CatalogueRow& row);

// The 256 colours of `palette` as 0xFFRRGGBB (the layout of a 32-bit RGB
// image in memory as a 32-bit word), for drawing.
using PreviewColours = std::array<uint32_t, 256>;
PreviewColours previewColours(const PaletteRgb& palette);

// Draws `picture` magnified `zoom` times (1 to 8; others are held to that
// range) into `out`, whose rows are `outStride` words apart and which holds
// at least width * zoom by height * zoom pixels. Allocates nothing.
void drawZoomed(const PreviewPicture& picture, const PreviewColours& colours, uint32_t zoom, uint32_t* out, size_t outStride);

// The palette index shown at (x, y) of the picture drawn at `zoom`; none
// outside it.
std::optional<uint8_t> paletteIndexAt(const PreviewPicture& picture, uint32_t zoom, int64_t x, int64_t y);

} // namespace qm
