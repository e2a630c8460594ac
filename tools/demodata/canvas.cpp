/*
 * Draws shapes, text and sprites straight into one row-major buffer of w * h bytes, where a pixel
 * lives at y * w + x. Rectangles and polygons clip their ranges before they write, while lines,
 * ellipses and text go through set(), which ignores points outside, so callers may draw partly or
 * wholly off the canvas. Composite shapes reuse the simple ones, and outlined text and framed
 * ellipses are first built on a scratch canvas. Colour 0 counts as empty in stamp() and outline().
 */
#include "tools/demodata/canvas.h"

#include <algorithm>
#include <cstdlib>

namespace qm::demo {

namespace {

template <typename T>
T floorDiv(T a, T b)
{
    // Integer division cuts toward zero, so a negative inexact quotient is one too high: -3 / 2
    // gives -1 and is lowered to -2.
    T q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

} // namespace

Canvas::Canvas(int width, int height, uint8_t fillColour)
    : w(width), h(height), data(static_cast<size_t>(width) * static_cast<size_t>(height), fillColour)
{
    require(width > 0 && height > 0, "canvas of size " + std::to_string(width) + "x" + std::to_string(height));
}

void Canvas::fill(uint8_t colour) { std::fill(data.begin(), data.end(), colour); }

void Canvas::fillRect(int x, int y, int width, int height, uint8_t colour)
{
    // The rectangle is cut to the canvas once, so the loops can write unchecked: x = -2 with width
    // 5 leaves columns 0 to 2. A zero or negative size leaves an empty range.
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(w, x + width), y1 = std::min(h, y + height);
    for (int yy = y0; yy < y1; ++yy)
        for (int xx = x0; xx < x1; ++xx)
            data[static_cast<size_t>(yy * w + xx)] = colour;
}

void Canvas::frameRect(int x, int y, int width, int height, uint8_t colour)
{
    fillRect(x, y, width, 1, colour);
    fillRect(x, y + height - 1, width, 1, colour);
    fillRect(x, y, 1, height, colour);
    fillRect(x + width - 1, y, 1, height, colour);
}

void Canvas::line(int x0, int y0, int x1, int y1, uint8_t colour)
{
    // Bresenham's line for all directions: dy is kept negative so that one error term serves both
    // axes. From (0, 0) to (3, 1) the error starts at 3 - 1 = 2 and the pixels are (0, 0), (1, 0),
    // (2, 1), (3, 1).
    const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int error = dx + dy;
    for (;;) {
        set(x0, y0, colour);
        if (x0 == x1 && y0 == y1)
            break;
        // Both tests must see the same error, so it is saved before either changes it; when both
        // pass, the step is diagonal.
        const int e2 = 2 * error;
        if (e2 >= dy) {
            error += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            error += dx;
            y0 += sy;
        }
    }
}

void Canvas::thickLine(int x0, int y0, int x1, int y1, int thickness, uint8_t colour)
{
    const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    const int before = (thickness - 1) / 2;
    int error = dx + dy;
    for (;;) {
        fillRect(x0 - before, y0 - before, thickness, thickness, colour);
        if (x0 == x1 && y0 == y1)
            break;
        const int e2 = 2 * error;
        if (e2 >= dy) {
            error += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            error += dx;
            y0 += sy;
        }
    }
}

void Canvas::fillEllipse(int cx, int cy, int rx, int ry, uint8_t colour)
{
    if (rx <= 0 || ry <= 0) {
        set(cx, cy, colour);
        return;
    }
    // Pixel (x, y) is inside when (x/rx)^2 + (y/ry)^2 <= 1, with a half-pixel
    // allowance so that small ellipses stay round.
    const long long rx2 = static_cast<long long>(2 * rx + 1) * (2 * rx + 1);
    // In doubled units the radius is 2 * r + 1. With both radii 2 the limit is 625: (2, 1) gives
    // 500 and is inside, (2, 2) gives 800 and is not.
    const long long ry2 = static_cast<long long>(2 * ry + 1) * (2 * ry + 1);
    for (int y = -ry; y <= ry; ++y)
        for (int x = -rx; x <= rx; ++x)
            if (4LL * x * x * ry2 + 4LL * y * y * rx2 <= rx2 * ry2)
                set(cx + x, cy + y, colour);
}

void Canvas::frameEllipse(int cx, int cy, int rx, int ry, uint8_t colour)
{
    // The mask leaves an empty pixel all round the ellipse, and a filled pixel with an empty
    // neighbour belongs to the rim. Mask point (rx + 1, ry + 1) maps back to (cx, cy).
    Canvas mask(2 * rx + 3, 2 * ry + 3, 0);
    mask.fillEllipse(rx + 1, ry + 1, rx, ry, 1);
    for (int y = 0; y < mask.height(); ++y)
        for (int x = 0; x < mask.width(); ++x)
            if (mask.at(x, y) != 0
                && (mask.at(x - 1, y) == 0 || mask.at(x + 1, y) == 0 || mask.at(x, y - 1) == 0 || mask.at(x, y + 1) == 0))
                set(cx - rx - 1 + x, cy - ry - 1 + y, colour);
}

void Canvas::fillPolygon(const std::vector<Point>& points, uint8_t colour)
{
    if (points.size() < 3)
        return;
    int top = points[0].y, bottom = points[0].y;
    for (const Point& p : points) {
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    top = std::max(top, 0);
    bottom = std::min(bottom, h - 1);
    std::vector<int> crossings;
    for (int y = top; y <= bottom; ++y) {
        // Sample at the pixel centre: rows in doubled units.
        const int sy = 2 * y + 1;
        crossings.clear();
        for (size_t i = 0; i < points.size(); ++i) {
            const Point a = points[i];
            const Point b = points[(i + 1) % points.size()];
            // Doubled corners are even and sy is odd, so a corner is never exactly on a sample row
            // and a horizontal edge is never counted; den is therefore not zero.
            const int ay = 2 * a.y, by = 2 * b.y;
            if ((ay <= sy && by > sy) || (by <= sy && ay > sy)) {
                // x at the crossing, in doubled units, rounded down.
                const long long num = static_cast<long long>(sy - ay) * (2 * b.x - 2 * a.x);
                const long long den = by - ay;
                crossings.push_back(2 * a.x + static_cast<int>(floorDiv(num, den)));
            }
        }
        std::sort(crossings.begin(), crossings.end());
        for (size_t i = 0; i + 1 < crossings.size(); i += 2) {
            // Pixels whose centre 2x + 1 lies in [left crossing, right crossing).
            const int from = std::max(0, floorDiv(crossings[i] - 1, 2));
            // These bounds may be a pixel too wide and the test in the loop decides: crossings 6
            // and 10 give x from 2 to 5, of which 3 and 4 are filled.
            const int to = std::min(w - 1, floorDiv(crossings[i + 1], 2));
            for (int x = from; x <= to; ++x)
                if (2 * x + 1 >= crossings[i] && 2 * x + 1 < crossings[i + 1])
                    data[static_cast<size_t>(y * w + x)] = colour;
        }
    }
}

void Canvas::taper(int x0, int y0, int x1, int y1, int width0, int width1, uint8_t colour)
{
    const int dx = x1 - x0, dy = y1 - y0;
    // Integer length of the direction, at least 1.
    int length = 1;
    // Starting at 1 keeps the divisions below from dividing by zero when both ends coincide.
    while ((length + 1) * (length + 1) <= dx * dx + dy * dy)
        ++length;
    // Normal scaled to half the width: (-dy, dx) * width / (2 * length).
    auto offset = [&](int width, int& ox, int& oy) {
        ox = (-dy * width) / (2 * length);
        oy = (dx * width) / (2 * length);
    };
    int ox0, oy0, ox1, oy1;
    offset(width0, ox0, oy0);
    offset(width1, ox1, oy1);
    fillPolygon({ { x0 + ox0, y0 + oy0 }, { x1 + ox1, y1 + oy1 }, { x1 - ox1, y1 - oy1 }, { x0 - ox0, y0 - oy0 } }, colour);
    // Round the joints so that chains of bands have no gaps.
    fillCircle(x0, y0, std::max(0, width0 / 2 - 0), colour);
    fillCircle(x1, y1, std::max(0, width1 / 2 - 0), colour);
}

void Canvas::stamp(const Canvas& source, int x, int y)
{
    for (int sy = 0; sy < source.height(); ++sy)
        for (int sx = 0; sx < source.width(); ++sx) {
            const uint8_t c = source.at(sx, sy);
            if (c != 0)
                set(x + sx, y + sy, c);
        }
}

Canvas Canvas::mirrored() const
{
    Canvas out(w, h, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            out.set(w - 1 - x, y, at(x, y));
    return out;
}

Canvas Canvas::cropped(int x, int y, int width, int height) const
{
    Canvas out(width, height, 0);
    for (int yy = 0; yy < height; ++yy)
        for (int xx = 0; xx < width; ++xx)
            out.set(xx, yy, at(x + xx, y + yy));
    return out;
}

int Canvas::text(int x, int y, std::string_view text, uint8_t colour, const PixelFont& font)
{
    int pen = x;
    for (char c : text) {
        const unsigned char code = static_cast<unsigned char>(c);
        // Glyphs start at code 33, so 'A' (65) is entry 32. A space or a code outside the range
        // draws nothing but still goes through the pen advance.
        if (code > 32 && code <= 127) {
            const GlyphRows& rows = font.glyphs[code - 33];
            for (int r = 0; r < font.height; ++r)
                for (int bit = 0; bit < 16; ++bit)
                    if (rows[static_cast<size_t>(r)] & (0x8000u >> bit))
                        set(pen + bit, y + r, colour);
        }
        pen += font.advance(c);
    }
    return pen - x;
}

void Canvas::textCentred(int cx, int y, std::string_view value, uint8_t colour, const PixelFont& font)
{
    text(cx - (font.textWidth(value) - 1) / 2, y, value, colour, font);
}

void Canvas::textOutlined(int x, int y, std::string_view value, uint8_t colour, uint8_t outlineColour, const PixelFont& font)
{
    // A separate layer keeps the outline to the letters, as outline() would otherwise edge
    // whatever is already on the canvas. The spare pixel on each side holds it, hence the stamp at
    // x - 1, y - 1.
    Canvas layer(font.textWidth(value) + 2, font.height + 2, 0);
    layer.text(1, 1, value, colour, font);
    layer.outline(outlineColour);
    stamp(layer, x - 1, y - 1);
}

void Canvas::textOutlinedCentred(int cx, int y, std::string_view value, uint8_t colour, uint8_t outlineColour, const PixelFont& font)
{
    textOutlined(cx - (font.textWidth(value) - 1) / 2, y, value, colour, outlineColour, font);
}

void Canvas::outline(uint8_t colour)
{
    // Neighbours are judged on a copy; reading the live pixels would let a fresh outline pixel
    // count as solid and spread right and down.
    const Bytes before = data;
    auto solid = [&](int x, int y) { return inside(x, y) && before[static_cast<size_t>(y * w + x)] != 0; };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (!solid(x, y) && (solid(x - 1, y) || solid(x + 1, y) || solid(x, y - 1) || solid(x, y + 1)))
                data[static_cast<size_t>(y * w + x)] = colour;
}

void Canvas::replace(uint8_t from, uint8_t to) { std::replace(data.begin(), data.end(), from, to); }

} // namespace qm::demo
