#pragma once
// An 8-bit picture to draw the generated art on: palette indices, 0 being
// transparent for sprites, with the few drawing operations the art needs.
// Everything is integer arithmetic, so the same calls give the same bytes on
// every machine.

#include "tools/demodata/bytes.h"
#include "tools/demodata/pixel_fonts.h"

#include <string_view>

namespace qm::demo {

struct Point {
    int x = 0;
    int y = 0;
};

class Canvas {
public:
    Canvas() = default;
    Canvas(int width, int height, uint8_t fill = 0);

    int width() const { return w; }
    int height() const { return h; }
    const Bytes& pixels() const { return data; }
    Bytes& pixels() { return data; }

    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
    uint8_t at(int x, int y) const { return inside(x, y) ? data[static_cast<size_t>(y * w + x)] : 0; }
    void set(int x, int y, uint8_t colour)
    {
        if (inside(x, y))
            data[static_cast<size_t>(y * w + x)] = colour;
    }

    void fill(uint8_t colour);
    void fillRect(int x, int y, int width, int height, uint8_t colour);
    void frameRect(int x, int y, int width, int height, uint8_t colour);
    void line(int x0, int y0, int x1, int y1, uint8_t colour);
    // A line drawn with a square pen of `thickness` pixels.
    void thickLine(int x0, int y0, int x1, int y1, int thickness, uint8_t colour);
    void fillEllipse(int cx, int cy, int rx, int ry, uint8_t colour);
    void frameEllipse(int cx, int cy, int rx, int ry, uint8_t colour);
    void fillCircle(int cx, int cy, int r, uint8_t colour) { fillEllipse(cx, cy, r, r, colour); }
    // Fills the polygon by the even-odd rule, sampling pixel centres.
    void fillPolygon(const std::vector<Point>& points, uint8_t colour);
    // A quadrilateral band between two points, `width0` wide at the first and
    // `width1` at the second (limbs, blades, flames).
    void taper(int x0, int y0, int x1, int y1, int width0, int width1, uint8_t colour);

    // Copies the non-zero pixels of `source` with its top-left at (x, y).
    void stamp(const Canvas& source, int x, int y);
    Canvas mirrored() const;
    Canvas cropped(int x, int y, int width, int height) const;

    // Draws the text with its top-left at (x, y); returns the width drawn.
    int text(int x, int y, std::string_view text, uint8_t colour, const PixelFont& font = smallFont());
    // Text centred on column cx.
    void textCentred(int cx, int y, std::string_view text, uint8_t colour, const PixelFont& font = smallFont());
    // Text with a one-pixel dark outline, readable on any background.
    void textOutlined(int x, int y, std::string_view text, uint8_t colour, uint8_t outline, const PixelFont& font = smallFont());
    void textOutlinedCentred(int cx, int y, std::string_view text, uint8_t colour, uint8_t outline, const PixelFont& font = smallFont());

    // Gives every transparent pixel next to a non-zero pixel the colour.
    void outline(uint8_t colour);
    // Replaces the pixels of one colour.
    void replace(uint8_t from, uint8_t to);

private:
    int w = 0;
    int h = 0;
    Bytes data;
};

} // namespace qm::demo
