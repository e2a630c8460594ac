// Text in the game's bitmap fonts and one-pixel rectangle outlines. Rows are
// addressed with the view width, like the 3D view's; whatever would fall
// outside the frame is not drawn.

#include "data/font.h"
#include "render/band_drawing.h"
#include "render/frame_buffer.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace qm {

namespace {

// The part of the frame that rows of `viewWidth` pixels can address, within
// a band of rows.
struct TextArea {
    uint8_t* pixels;
    // Positions are 64-bit so that coordinates far outside the frame cannot overflow before they
    // are clipped.
    int64_t rowLength;
    int64_t columns;
    int64_t firstRow;
    int64_t rows; // the end of the rows

    // With no pixels or no positive viewWidth, `rows` becomes 0 and every later write is refused;
    // the same test guards the division. It reads the member `pixels`, which must therefore stay
    // declared before `rows`.
    explicit TextArea(const BandTarget& frame)
        : pixels(frame.pixels)
        , rowLength(frame.viewWidth)
        , columns(std::min<int64_t>(frame.viewWidth, frame.width))
        , firstRow(std::max(frame.band.first, 0))
        , rows(frame.viewWidth > 0 && pixels
                   ? std::min<int64_t>({ frame.height, frame.pixelCount / frame.viewWidth, frame.band.end })
                   : 0)
    {
    }

    void put(int64_t column, int64_t row, uint8_t colour) const
    {
        if (column >= 0 && column < columns && row >= firstRow && row < rows)
            pixels[row * rowLength + column] = colour;
    }

    // `count` pixels from (column, row) to the right.
    void run(int64_t column, int64_t row, int64_t count, uint8_t colour) const
    {
        if (row < firstRow || row >= rows)
            return;
        // Clips both ends: 5 pixels from column -3 become columns 0 and 1. A count of zero or less
        // draws nothing.
        const int64_t first = std::max<int64_t>(column, 0);
        const int64_t end = std::min<int64_t>(column + count, columns);
        if (first < end)
            std::memset(pixels + row * rowLength + first, colour, static_cast<size_t>(end - first));
    }
};

const Glyph& glyphOf(const Font& font, char character)
{
    // Read as a signed byte: control characters and every byte of 128 or
    // more draw as the space.
    const int code = static_cast<signed char>(character);
    // Glyph 0 is the space, so 'A' (65) is glyph 33. The highest index is 127 - 32 = 95, so a font
    // needs 96 glyphs.
    return font.glyphs[code < 32 ? 0 : code - 32];
}

template <int Scale>
void drawGlyph(const TextArea& area, const Glyph& glyph, int64_t x, int64_t y, uint8_t colour)
{
    const int32_t columns = std::min(glyph.width, 16); // a mask holds 16 columns
    const int32_t rows = std::min(glyph.height, 16);
    for (int32_t maskRow = 0; maskRow < rows; ++maskRow) {
        const uint16_t mask = glyph.rows[maskRow];
        if (mask == 0)
            continue;
        for (int32_t k = 0; k < columns; ++k) {
            // The leftmost column is the mask's highest bit.
            if ((mask & (0x8000u >> k)) == 0)
                continue;
            // Each set bit becomes a Scale x Scale block. At scale 3, the bit in column 2 of mask
            // row 1 fills three pixels from x + 6 on rows y + 3 to y + 5.
            for (int j = 0; j < Scale; ++j)
                area.run(x + k * Scale, y + maskRow * Scale + j, Scale, colour);
        }
    }
}

} // namespace

void drawRectOutlineBand(const BandTarget& frame, int32_t x, int32_t y, int32_t width, int32_t height,
                         uint8_t colour)
{
    const TextArea area(frame);
    // Right and bottom are the last column and row inside the outline: x = 24 with width 292 ends
    // at 315. Widening first keeps the sum from overflowing.
    const int64_t right = int64_t { x } + width - 1;
    const int64_t bottom = int64_t { y } + height - 1;
    area.run(x, y, width, colour);
    area.run(x, bottom, width, colour);
    // The sides are walked only over rows inside the band, so a very tall outline costs no more
    // than the band's height.
    const int64_t lastRow = std::min(bottom, area.rows - 1);
    for (int64_t row = std::max<int64_t>(int64_t { y } + 1, area.firstRow); row <= lastRow; ++row) {
        area.put(x, row, colour);
        area.put(right, row, colour);
    }
}

void drawTextBand(const BandTarget& frame, const Font& font, int32_t x, int32_t y, const char* text, size_t length,
                  uint8_t colour)
{
    const TextArea area(frame);
    const int32_t s = static_cast<int32_t>(frame.scale);
    int64_t pen = x;
    for (size_t i = 0; i < length; ++i) {
        const Glyph& glyph = glyphOf(font, text[i]);
        // Picks the glyph drawer compiled for this scale. Render scales end at 8, which is the
        // default case.
        switch (s) {
        case 1: drawGlyph<1>(area, glyph, pen, y, colour); break;
        case 2: drawGlyph<2>(area, glyph, pen, y, colour); break;
        case 3: drawGlyph<3>(area, glyph, pen, y, colour); break;
        case 4: drawGlyph<4>(area, glyph, pen, y, colour); break;
        case 5: drawGlyph<5>(area, glyph, pen, y, colour); break;
        case 6: drawGlyph<6>(area, glyph, pen, y, colour); break;
        case 7: drawGlyph<7>(area, glyph, pen, y, colour); break;
        default: drawGlyph<8>(area, glyph, pen, y, colour); break;
        }
        // Advances by the glyph's full width, even when it is wider than the 16 columns drawn or
        // lies off the frame, so the following characters keep their places.
        pen += int64_t { glyph.width } * s;
    }
}

uint32_t FrameBuffer::textWidth(const Font& font, const char* text) { return qm::textWidth(font, text); }

void FrameBuffer::drawNumber(const Font& font, int32_t x, int32_t y, int32_t value, uint8_t colour)
{
    // Room for the longest 32-bit number, 11 characters and the terminator. The buffer is gone on
    // return, while a recorded frame is drawn later, so the recording must keep the characters
    // themselves and not this pointer.
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    drawText(font, x, y, text, colour);
}

void FrameBuffer::drawSignedNumber(const Font& font, int32_t x, int32_t y, int32_t value, uint8_t colour)
{
    char text[16];
    // The plus flag prints a sign for zero as well: 0 becomes "+0".
    std::snprintf(text, sizeof text, "%+d", value);
    drawText(font, x, y, text, colour);
}

} // namespace qm
