// The pictures of the screens and the HUD: status bar, compass, cursor,
// automap, options, logbook, load/save, and the small headerless icons.
// Every button is drawn, labelled, exactly where the program takes clicks.

#include "tools/demodata/art_math.h"
#include "tools/demodata/canvas.h"
#include "tools/demodata/catalogue.h"
#include "tools/demodata/demo_palette.h"
#include "tools/demodata/families.h"
#include "tools/demodata/random.h"

#include <string>

namespace qm::demo {

namespace {

// The status bar is drawn at screen row 147.
constexpr int kBarTop = 147;

// A raised button over the inclusive screen area x0..x1, y0..y1.
void button(Canvas& c, int x0, int y0, int x1, int y1, std::string_view label, Ramp face, int labelY = -1)
{
    // Both corners belong to the button, hence the + 1: columns 89 to 116 are 28 pixels wide.
    const int w = x1 - x0 + 1, h = y1 - y0 + 1;
    c.fillRect(x0, y0, w, h, shade(face, 6));
    c.fillRect(x0, y0, w, 1, shade(face, 11));
    c.fillRect(x0, y0, 1, h, shade(face, 10));
    c.fillRect(x0, y1, w, 1, shade(face, 2));
    c.fillRect(x1, y0, 1, h, shade(face, 3));
    // This rim lies one pixel outside the click area, so neighbouring buttons need at least two
    // free columns between them to keep both rims.
    c.frameRect(x0 - 1, y0 - 1, w + 2, h + 2, kInk);
    // Large lettering where it fits, else the small one.
    const bool large = labelY < 0 && h >= 13 && largeFont().textWidth(label) <= w - 4;
    // A given labelY forces the small font, which leaves room for an icon above the label.
    // Otherwise the text is centred by its height of 7 or 5 rows: large lettering on rows 164 to
    // 180 starts at 164 + (17 - 7) / 2 = 169.
    const PixelFont& font = large ? largeFont() : smallFont();
    const int ty = labelY >= 0 ? labelY : y0 + (h - (large ? 7 : 5)) / 2;
    c.textOutlinedCentred((x0 + x1) / 2, ty, label, kValueText, kInk, font);
}

// A panel of dark carved wood with a lighter rim.
void woodPanel(Canvas& c, int x, int y, int w, int h, uint32_t seed)
{
    // Every other row is one level lighter, and the rows swap roles every 40 columns, which gives
    // staggered grain. Scaling xx by 3 makes the noise patches narrower than they are tall.
    for (int yy = y; yy < y + h; ++yy)
        for (int xx = x; xx < x + w; ++xx)
            c.set(xx, yy, shade(Wood, clampInt(3 + (valueNoise(xx * 3, yy, 6, seed) - 128) / 64 + (yy + xx / 40) % 2, 1, 6)));
    c.frameRect(x, y, w, h, shade(Wood, 8));
    c.frameRect(x + 1, y + 1, w - 2, h - 2, shade(Wood, 1));
}

// ---- status bar "P1.IMG" (320x53 at screen row 147) ----

void portrait(Canvas& c, int x0, int y0, int x1, int y1)
{
    // Painted from back to front at fixed offsets from the centre column and the top row. The
    // features do not scale, so another portrait size needs new offsets.
    const int w = x1 - x0 + 1, h = y1 - y0 + 1;
    c.fillRect(x0, y0, w, h, shade(Blue, 3));
    const int cx = (x0 + x1) / 2;
    c.fillEllipse(cx, y1 + 2, 16, 10, shade(Blood, 7));          // shoulders
    c.fillRect(cx - 3, y0 + 17, 7, 5, shade(Skin, 7));           // neck
    c.fillEllipse(cx, y0 + 11, 8, 10, shade(Skin, 9));           // face
    c.fillEllipse(cx, y0 + 4, 9, 5, shade(Wood, 5));             // hair
    c.fillRect(cx - 9, y0 + 4, 3, 12, shade(Wood, 5));
    c.fillRect(cx + 7, y0 + 4, 3, 12, shade(Wood, 5));
    c.fillRect(cx - 5, y0 + 10, 3, 2, shade(Blue, 2));           // eyes
    c.fillRect(cx + 3, y0 + 10, 3, 2, shade(Blue, 2));
    c.fillRect(cx - 1, y0 + 13, 2, 3, shade(Skin, 6));
    c.fillRect(cx - 4, y0 + 18, 8, 3, shade(Wood, 4));           // beard
    c.frameRect(x0 - 1, y0 - 1, w + 2, h + 2, shade(Gold, 9));
    c.frameRect(x0 - 2, y0 - 2, w + 4, h + 4, kInk);
}

// The icon functions paint around a centre point and leave the rest of the canvas alone, so they
// have to run after button, whose face would cover them.
void swordIcon(Canvas& c, int cx, int cy)
{
    c.thickLine(cx - 6, cy + 5, cx + 6, cy - 6, 2, shade(Grey, 14));
    c.thickLine(cx - 7, cy + 1, cx - 2, cy + 6, 2, shade(Gold, 10));
    c.thickLine(cx - 8, cy + 7, cx - 6, cy + 5, 2, shade(Wood, 7));
}

// A sheet of 14x10 pixels with a two-part route that ends near a blue mark.
void mapIcon(Canvas& c, int cx, int cy)
{
    c.fillRect(cx - 7, cy - 5, 14, 10, parchment(5));
    c.frameRect(cx - 7, cy - 5, 14, 10, shade(Wood, 4));
    c.line(cx - 5, cy + 3, cx - 1, cy - 1, shade(Blood, 8));
    c.line(cx - 1, cy - 1, cx + 4, cy + 1, shade(Blood, 8));
    c.fillRect(cx + 3, cy - 3, 2, 2, shade(Blue, 8));
}

void spellIcon(Canvas& c, int cx, int cy)
{
    // Eight rays of length 6, alternately bright and dim; the white disc comes last and hides the
    // spot where they meet.
    for (int ray = 0; ray < 8; ++ray) {
        int x, y;
        rotate(0, -6, ray * (kTurn / 8), x, y);
        c.line(cx, cy, cx + x, cy + y, shade(Purple, ray % 2 ? 10 : 14));
    }
    c.fillCircle(cx, cy, 2, kWhite);
}

void bookIcon(Canvas& c, int cx, int cy)
{
    c.fillRect(cx - 7, cy - 5, 14, 10, shade(Blood, 6));
    c.fillRect(cx - 6, cy - 4, 12, 8, parchment(6));
    c.fillRect(cx, cy - 5, 1, 10, shade(Blood, 4));
    // Three text lines per page, on the rows cy - 2, cy and cy + 2, left and right of the spine at
    // cx.
    for (int l = 0; l < 3; ++l) {
        c.fillRect(cx - 5, cy - 2 + 2 * l, 4, 1, shade(Grey, 6));
        c.fillRect(cx + 2, cy - 2 + 2 * l, 4, 1, shade(Grey, 6));
    }
}

void bagIcon(Canvas& c, int cx, int cy)
{
    c.fillEllipse(cx, cy + 1, 6, 5, shade(Wood, 8));
    c.fillRect(cx - 2, cy - 6, 5, 3, shade(Wood, 7));
    c.fillRect(cx - 3, cy - 3, 7, 1, shade(Gold, 10));
    c.fillRect(cx - 1, cy + 1, 2, 2, shade(Gold, 13));
}

// Draws the whole bar in screen coordinates, which `local` turns into picture rows, so that the
// numbers can be compared directly with the click areas. The wood panel fills the canvas first and
// everything else lies on top.
Canvas statusBar()
{
    Canvas c(320, 53);
    woodPanel(c, 0, 0, 320, 53, seedOf("status bar"));
    // Screen row 166 becomes picture row 19; columns need no change because the bar is as wide as
    // the screen.
    auto local = [](int screenY) { return screenY - kBarTop; };

    // Name plate; the program writes the player's name at (17, 154).
    c.fillRect(13, local(151), 74, 13, kNavyDark);
    c.frameRect(12, local(150), 76, 15, shade(Gold, 8));
    // Portrait: click area 14..53 x 166..194 opens the character sheet.
    portrait(c, 14, local(166), 53, local(194));
    // Picture row 48 is screen row 195, the first row below the portrait's click area.
    c.textOutlinedCentred(34, 48, "SHEET", shade(Gold, 12), kInk);
    // Status bars beside the portrait.
    const Ramp bars[] = { Blood, Leaf, Blue };
    const int fill[] = { 18, 22, 14 };
    for (int i = 0; i < 3; ++i) {
        const int x = 60 + i * 8;
        c.fillRect(x, local(166), 5, 29, kInk);
        // The bars fill from the bottom up. The slot covers picture rows 19 to 47; a fill of 18
        // takes rows 29 to 46, so row 47 stays dark as a border. A fill above 27 would cover the
        // top border.
        c.fillRect(x + 1, local(166) + 28 - fill[i], 3, fill[i], shade(bars[i], 10));
        c.fillRect(x + 1, local(166) + 28 - fill[i], 1, fill[i], shade(bars[i], 13));
    }

    // The buttons, each over its click area.
    button(c, 89, local(151), 116, local(171), "SWORD", Stone, local(165));
    swordIcon(c, 102, local(158));
    button(c, 119, local(151), 145, local(171), "MAP", Stone, local(165));
    mapIcon(c, 132, local(158));
    button(c, 89, local(175), 116, local(195), "SPELL", Purple, local(189));
    spellIcon(c, 102, local(182));
    button(c, 119, local(175), 145, local(195), "LOG", Brick, local(189));
    bookIcon(c, 132, local(182));
    button(c, 148, local(175), 175, local(195), "ITEMS", Wood, local(189));
    bagIcon(c, 161, local(182));
    // Above the item button: a gem set in the wood (no action there).
    c.fillEllipse(161, local(161), 9, 7, shade(Gold, 6));
    c.fillEllipse(161, local(161), 6, 5, shade(Blood, 9));
    c.fillEllipse(159, local(159), 2, 1, shade(Blood, 14));

    // The list: arrows 208..216 at 150..158 and 189..197, entries 222..302 x 153..192.
    c.fillRect(219, local(150), 87, 47, kNavyDark);
    // The frame lies one pixel outside the dark list area, which covers columns 219 to 305 and
    // rows 150 to 196.
    c.frameRect(218, local(149), 89, 49, shade(Gold, 7));
    // The empty label leaves a bare button face, on which the next call paints the arrow.
    button(c, 208, local(150), 216, local(158), "", Stone);
    c.fillPolygon({ { 212, local(151) }, { 216, local(157) }, { 208, local(157) } }, kValueText);
    button(c, 208, local(189), 216, local(197), "", Stone);
    c.fillPolygon({ { 208, local(190) }, { 216, local(190) }, { 212, local(196) } }, kValueText);
    c.fillRect(211, local(160), 3, 28, kInk);
    c.fillRect(212, local(161), 1, 26, shade(Stone, 6));
    // The lines fall on screen rows 161, 169, 177, 185 and 193, so each closes one of five 8-row
    // entries counted from row 153.
    for (int line = 0; line < 5; ++line)
        c.fillRect(221, local(161) + line * 8, 83, 1, kNavy);

    c.textOutlined(182, local(151), "Q", shade(Gold, 12), kInk, largeFont());
    c.textOutlined(191, local(156), "M", shade(Gold, 10), kInk, largeFont());
    return c;
}

// ---- compass ----

// The frame around the heading strip: the strip shows through a window at
// (3..34, 7..13) of the frame (screen 149..180, 7..13), under a pointer.
Canvas compassFrame()
{
    Canvas c(38, 17, 0);
    c.fillRect(0, 4, 38, 13, shade(Wood, 4));
    c.frameRect(0, 4, 38, 13, shade(Gold, 8));
    c.frameRect(1, 5, 36, 11, shade(Wood, 2));
    // Index 0 cuts the window out of the frame. It has to follow the filled panel, and its 32x7
    // pixels match the visible columns and the height of the heading strip.
    c.fillRect(3, 7, 32, 7, 0);
    c.fillRect(13, 0, 12, 6, shade(Gold, 8));
    c.frameRect(13, 0, 12, 6, shade(Gold, 11));
    // The pointer's tip is at frame column 19, which is 19 - 3 = 16 columns into the window and so
    // its middle. It is drawn after the window because it touches the window's top row.
    c.fillPolygon({ { 16, 2 }, { 23, 2 }, { 19, 7 } }, shade(Blood, 10));
    return c;
}

// The heading strip: 256 columns per turn with N at column 0 (and 256), E
// at 64, S at 128 and W at 192, so that the letter of the heading sits in
// the middle of the 32 columns the view shows. Columns 256..288 repeat 0..32.
Canvas headingStrip()
{
    // 256 columns for the turn and 33 repeated ones. A 32-column view that starts at column 255
    // ends at 286, so it never has to wrap.
    Canvas c(289, 7, 0);
    for (int x = 0; x < 289; ++x)
        for (int y = 0; y < 7; ++y)
            c.set(x, y, parchment(y == 0 ? 2 : (y == 6 ? 1 : 4)));
    for (int x = 0; x < 289; ++x) {
        // Ticks are placed by the column within the turn, which makes the repeated part match the
        // start without a second table.
        const int p = x % 256;
        if (p % 8 == 0)
            c.set(x, 5, shade(Wood, 3));
        // Columns 16, 48, 80 and so on lie halfway between a letter and a diagonal, and get a tick
        // two rows high.
        if (p % 32 == 16) {
            c.set(x, 4, shade(Wood, 3));
            c.set(x, 5, shade(Wood, 3));
        }
    }
    struct Mark {
        int column;
        const char* letter;
        uint8_t colour;
    };
    // N is listed twice: the mark at 256 also paints columns 253 to 255, the left half of the
    // patch that does not fit before column 0.
    const Mark marks[] = { { 0, "N", shade(Blood, 8) }, { 64, "E", shade(Wood, 2) }, { 128, "S", shade(Wood, 2) },
        { 192, "W", shade(Wood, 2) }, { 256, "N", shade(Blood, 8) } };
    for (const Mark& mark : marks) {
        // A lighter patch seven columns wide wipes out the ticks under the letter. The column test
        // keeps the patches inside the strip at its start.
        for (int dx = -3; dx <= 3; ++dx)
            for (int y = 1; y < 6; ++y)
                if (mark.column + dx >= 0 && mark.column + dx < 289)
                    c.set(mark.column + dx, y, parchment(6));
        c.text(mark.column - 1, 1, mark.letter, mark.colour, smallFont());
        // The letter's exact column is marked on the bottom row, since its glyph covers several
        // columns.
        c.set(mark.column, 6, mark.colour);
    }
    // Diagonals: short crosses (the one at 32 repeats at 288).
    for (int p : { 32, 96, 160, 224, 288 }) {
        // The upright stands on the exact heading column, and the bar reaches two columns to each
        // side.
        c.fillRect(p, 2, 1, 4, shade(Wood, 2));
        c.fillRect(p - 2, 4, 5, 1, shade(Wood, 2));
    }
    return c;
}

// ---- mouse cursor "MIROKRW.IMG": an arrow with its tip at the top-left ----

Canvas pointer()
{
    Canvas c(16, 16, 0);
    c.fillPolygon({ { 0, 0 }, { 0, 13 }, { 3, 10 }, { 6, 15 }, { 8, 14 }, { 5, 9 }, { 10, 9 } }, shade(Gold, 13));
    c.fillPolygon({ { 1, 2 }, { 1, 9 }, { 5, 7 } }, kWhite);
    c.outline(kInk);
    // Set last, so the tip pixel is ink whatever the fill and the outline have left there.
    c.set(0, 0, kInk);
    return c;
}

// ---- full-screen pictures ----

void parchmentBackground(Canvas& c, uint32_t seed)
{
    // The first pass lays down the mottled paper and the second overwrites a border six pixels
    // wide, so their order matters.
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            // Broad patches from the smooth noise plus a weak grain per pixel. A sum of 130 gives
            // level 3 + 130 / 64 = 5.
            const int n = valueNoise(x, y, 16, seed) + (hashNoise(x, y, seed) - 128) / 4;
            c.set(x, y, parchment(clampInt(3 + n / 64, 3, 6)));
        }
    // Darker edges.
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            // The distance to the nearest side; from the rim inward the levels are 0, 0, 1, 1, 2,
            // 2, and then the paper keeps its own level.
            const int edge = std::min(std::min(x, c.width() - 1 - x), std::min(y, c.height() - 1 - y));
            if (edge < 6)
                c.set(x, y, parchment(edge / 2));
        }
}

// The showcase dungeon as the program builds it, one cell = 5 pixels.
Canvas automap()
{
    // First fills a cell grid with the kinds of the dungeon, then paints the cells, the walls, the
    // markers and the legend. The layout is written out here by hand, so a change to the dungeon
    // has to be repeated in it.
    Canvas c(320, 200);
    parchmentBackground(c, seedOf("automap"));
    c.textOutlined(12, 8, "Automap", shade(Blood, 6), parchment(6), largeFont());
    c.text(12, 20, "the showcase dungeon", shade(Wood, 3));

    enum Kind { Rock, Open, Door, Pit };
    Kind map[40][40];
    // The array starts uninitialised, so each cell is set to Rock before the open ones are carved
    // out.
    for (auto& row : map)
        for (Kind& k : row)
            k = Rock;
    // Pairs of column and row, while the grid is indexed by row first; the loop below swaps them.
    const int open[][2] = { { 15, 13 }, { 15, 14 }, { 15, 15 }, { 15, 16 }, { 16, 13 }, { 16, 14 }, { 16, 15 }, { 16, 16 }, { 17, 16 },
        { 18, 14 }, { 18, 13 }, { 18, 12 }, { 19, 13 }, { 19, 12 }, { 20, 13 }, { 21, 13 }, { 18, 10 } };
    for (const auto& cell : open)
        map[cell[1]][cell[0]] = Open;
    // The large hall: 29 rows by 10 columns.
    for (int row = 7; row < 36; ++row)
        for (int column = 20; column < 30; ++column)
            map[row][column] = Open;
    // The pit and the doors come after the open cells because the last assignment wins: column 17,
    // row 16 is also in the open list.
    map[16][17] = Pit;
    map[13][17] = Door;
    map[11][18] = Door;

    // The drawn part of the grid starts at column 12 and row 5, which land on pixel (30, 28).
    // Column 15 is therefore at x = 30 + 3 * 5 = 45.
    const int left = 30, top = 28, cell = 5;
    auto sx = [&](int column) { return left + (column - 12) * cell; };
    auto sy = [&](int row) { return top + (row - 5) * cell; };
    for (int row = 5; row < 38; ++row)
        for (int column = 12; column < 32; ++column) {
            const int x = sx(column), y = sy(row);
            switch (map[row][column]) {
            case Rock:
                // One pixel per column, stepping down a row each time and wrapping at the cell's
                // lower edge, gives a diagonal hatch. The other pixels keep the parchment
                // background.
                for (int i = 0; i < cell; ++i)
                    c.set(x + i, y + (i + row + column) % cell, parchment(2));
                break;
            case Open:
                c.fillRect(x, y, cell, cell, parchment(6));
                break;
            case Pit:
                c.fillRect(x, y, cell, cell, shade(Blue, 8));
                break;
            case Door:
                c.fillRect(x, y, cell, cell, parchment(6));
                c.fillRect(x + 1, y + 1, cell - 2, cell - 2, shade(Wood, 6));
                break;
            }
        }
    // Walls between open and closed cells.
    for (int row = 5; row < 38; ++row)
        for (int column = 12; column < 32; ++column) {
            // Wall lines are drawn from the open side and inside the open cell, so each border
            // appears once and the hatching stays whole.
            if (map[row][column] == Rock)
                continue;
            const int x = sx(column), y = sy(row);
            // The neighbour lookups need no bounds test: the loops cover rows 5 to 37 and columns
            // 12 to 31, so they stay inside the 40x40 grid.
            if (map[row - 1][column] == Rock)
                c.fillRect(x, y, cell, 1, shade(Wood, 2));
            if (map[row + 1][column] == Rock)
                c.fillRect(x, y + cell - 1, cell, 1, shade(Wood, 2));
            if (map[row][column - 1] == Rock)
                c.fillRect(x, y, 1, cell, shade(Wood, 2));
            if (map[row][column + 1] == Rock)
                c.fillRect(x + cell - 1, y, 1, cell, shade(Wood, 2));
        }
    // Decorations (gold) and creatures (red) where the builder places them.
    for (int j = 0; j < 99; ++j) {
        // Markers stand six to a row and one and a half cells apart. The product is halved last,
        // so the offsets are 0, 7, 15, 22, 30 and 37 pixels.
        const int x = left + (21 - 12) * cell + (j % 6) * 3 * cell / 2 + 1;
        const int y = top + (9 - 5) * cell + (j / 6) * 3 * cell / 2 + 1;
        // Sprite kinds below kDecorationCount are decorations; the ones after them are the effects
        // and get their own colour.
        c.fillRect(x, y, 2, 2, j < kDecorationCount ? shade(Gold, 7) : shade(Purple, 8));
    }
    for (int j = 0; j < 25; ++j) {
        const int x = left + (21 - 12) * cell + (j % 6) * 3 * cell / 2 + 1;
        const int y = top + (29 - 5) * cell + (j / 6) * 3 * cell / 2 + 1;
        c.fillRect(x, y, 2, 2, shade(Blood, 9));
    }
    // The start: column 15.6, row 16.5, facing south.
    const int px = left + (15 - 12) * cell + 3, py = top + (16 - 5) * cell + 2;
    c.fillPolygon({ { px - 2, py - 1 }, { px + 3, py - 1 }, { px, py + 3 } }, shade(Leaf, 7));

    // Legend and the exit button (click area 242..282 x 164..180).
    const int lx = 200;
    c.text(lx, 40, "Legend", shade(Wood, 2), boldFont());
    // These colours repeat the ones used on the map above; when one changes there, its legend
    // entry has to follow.
    const struct {
        uint8_t colour;
        const char* text;
    } legend[] = { { parchment(6), "open floor" }, { shade(Blue, 8), "water pit" }, { shade(Wood, 6), "door" },
        { shade(Gold, 7), "decoration" }, { shade(Purple, 8), "effect" }, { shade(Blood, 9), "creature" },
        { shade(Leaf, 7), "you start here" } };
    // Entries are 10 rows apart from row 52 on, and the loop count has to match the table.
    for (int i = 0; i < 7; ++i) {
        c.fillRect(lx, 52 + i * 10, 6, 6, legend[i].colour);
        c.frameRect(lx - 1, 51 + i * 10, 8, 8, shade(Wood, 3));
        c.text(lx + 11, 52 + i * 10, legend[i].text, shade(Wood, 2));
    }
    c.text(lx, 130, "N is up", shade(Wood, 3));
    c.fillPolygon({ { 300, 120 }, { 304, 130 }, { 296, 130 } }, shade(Blood, 7));
    c.text(298, 132, "N", shade(Blood, 7));
    button(c, 242, 164, 282, 180, "EXIT", Brick);
    return c;
}

Canvas options()
{
    // 147 rows, so the picture ends just where the status bar begins.
    Canvas c(320, 147);
    // The sky brightens by a level every 30 rows. The noise is read at half resolution, so a star
    // is a 2x2 block one level brighter; from row 120 on the clamp to 5 hides the stars behind the
    // buttons.
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x)
            c.set(x, y, shade(Blue, clampInt(1 + y / 30 + (hashNoise(x / 2, y / 2, 5u) % 7 == 0 ? 1 : 0), 1, 5)));
    // A stone arch framing the title.
    c.fillEllipse(160, 60, 96, 56, shade(Stone, 5));
    // The arch is made by overpainting: a smaller ellipse hollows out the first one, a rectangle
    // opens its lower half, and two posts, 8 pixels wide, close the sides.
    c.fillEllipse(160, 60, 88, 50, shade(Blue, 2));
    c.fillRect(64, 60, 192, 50, shade(Blue, 2));
    c.fillRect(64, 60, 8, 50, shade(Stone, 5));
    c.fillRect(248, 60, 8, 50, shade(Stone, 5));
    // A small canvas serves as a stencil for the enlarged title. Each inked pixel becomes a 3x3
    // block on a grid of 4 columns by 3 rows, which leaves a gap between columns. The stencil's
    // own colour just has to differ from 0, since the blocks take theirs from the row.
    Canvas title(80, 9, 0);
    title.text(0, 0, "Quellmar", shade(Gold, 12), largeFont());
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 80; ++x)
            if (title.at(x, y) != 0)
                c.fillRect(160 - 76 + 4 * x - 4 * 1, 24 + 3 * y, 3, 3, shade(Gold, y < 3 ? 14 : (y < 6 ? 11 : 8)));
    c.textCentred(160, 62, "OPTIONS", shade(Ice, 12), largeFont());
    c.textCentred(160, 78, "a walk through the showcase dungeon", shade(Stone, 11));
    c.textCentred(160, 88, "press Esc to return to the view", shade(Stone, 9));
    // The buttons over their click areas (y 120..144); the load/save area
    // wins on the columns 186..188 it shares with quit.
    button(c, 3, 120, 60, 144, "NEW", Stone);
    button(c, 68, 120, 124, 144, "LOAD", Leaf);
    button(c, 132, 120, 188, 144, "SAVE", Blue);
    // Starting at column 191 puts this button's rim on 190, right beside the rim of SAVE on 189.
    button(c, 191, 120, 252, 144, "QUIT", Brick);
    button(c, 260, 120, 317, 144, "RESUME", Gold);
    return c;
}

// The logbook: an open book. It carries its own palette (a sepia variant of
// the main one), so the program switches palettes to show it.
Canvas logbook()
{
    Canvas c(320, 200, shade(Wood, 2));
    // The linear pattern repeats every 23 pixels along a row and shifts from row to row, which
    // speckles the desk without random numbers.
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x)
            if ((x * 7 + y * 3) % 23 == 0)
                c.set(x, y, shade(Wood, 3));
    c.fillRect(14, 10, 292, 164, shade(Blood, 4));      // cover
    c.fillRect(20, 14, 138, 156, shade(Grey, 14));      // left page
    c.fillRect(162, 14, 138, 156, shade(Grey, 14));     // right page
    c.fillRect(158, 12, 4, 160, shade(Grey, 9));        // spine
    // A darker top edge and a lighter shadow line at the bottom; both run across the spine as
    // well.
    for (int x = 20; x < 300; ++x) {
        c.set(x, 14, shade(Grey, 12));
        c.set(x, 169, shade(Grey, 10));
    }
    c.text(30, 22, "Logbook", shade(Grey, 3), largeFont());
    const char* left[] = { "Day 1", "I woke in a small room", "with murals on the west", "wall and a pool to the", "east. A door leads on.",
        "", "Day 2", "The hall beyond holds", "every carving and beast", "of this land, standing", "still as in a museum." };
    for (int i = 0; i < 11; ++i)
        c.text(30, 38 + i * 9, left[i], shade(Grey, i == 0 || i == 6 ? 2 : 5));
    const char* right[] = { "Notes", "- click things close by", "  to learn their names", "- right button and drag", "  to swing the sword",
        "- the spell list casts", "  with two clicks", "- Esc opens the options" };
    for (int i = 0; i < 8; ++i)
        c.text(172, 24 + i * 9, right[i], shade(Grey, i == 0 ? 2 : 5));
    c.fillCircle(230, 130, 14, shade(Grey, 11));
    c.frameEllipse(230, 130, 14, 14, shade(Grey, 5));
    c.text(222, 127, "seal", shade(Grey, 4));
    button(c, 262, 178, 298, 194, "EXIT", Brick);
    return c;
}

// Starts from the main palette and replaces entries 1 to 15 with warm tones; entry 0 and the
// entries from 16 on keep their colours apart from the conversion.
PaletteBytes sepiaPalette()
{
    PaletteBytes colours = mainPaletteColours();
    for (int level = 1; level < 16; ++level) {
        // Level 8 gives 136, which becomes red 158, green 144 and blue 102.
        const int v = 17 * level;
        // Without the limit, red would wrap to a dark value from level 14 on, where 238 + 22 =
        // 260.
        colours[static_cast<size_t>(3 * level)] = static_cast<uint8_t>(std::min(255, v + 22));
        colours[static_cast<size_t>(3 * level + 1)] = static_cast<uint8_t>(std::min(255, v + 8));
        colours[static_cast<size_t>(3 * level + 2)] = static_cast<uint8_t>(v * 3 / 4);
    }
    // Converted at the very end, because the sums above work on 8-bit components while encodeImg
    // accepts 0 to 63.
    return toSixBit(colours);
}

Canvas loadSave()
{
    Canvas c(320, 147);
    woodPanel(c, 0, 0, 320, 147, seedOf("load save"));
    c.textOutlinedCentred(160, 8, "Load and Save", shade(Gold, 12), kInk, largeFont());
    for (int slot = 0; slot < 8; ++slot) {
        // A pitch of 13 is an 11-row field plus its frame above and below. The last slot starts at
        // row 117, which leaves room for the note at row 134.
        const int y = 26 + slot * 13;
        c.fillRect(40, y, 240, 11, kNavyDark);
        c.frameRect(39, y - 1, 242, 13, shade(Wood, 8));
        c.text(46, y + 3, std::to_string(slot + 1) + ".", shade(Gold, 11));
        c.text(62, y + 3, slot == 0 ? "Brek the Uber - showcase hall" : "empty", slot == 0 ? kValueText : kSteel);
    }
    c.textCentred(160, 134, "nothing is saved between runs - Esc returns", shade(Stone, 11));
    return c;
}

// ---- the small headerless pictures ----

Canvas icon(int w, int h, const std::function<void(Canvas&)>& draw)
{
    // The canvas starts at index 0, so whatever `draw` leaves untouched stays 0 in the finished
    // icon.
    Canvas c(w, h, 0);
    draw(c);
    return c;
}

Canvas dialogueBox()
{
    Canvas c(320, 77);
    // The background also darkens the edges, so the frame has to be drawn after it.
    parchmentBackground(c, seedOf("poptalk"));
    c.frameRect(0, 0, 320, 77, shade(Wood, 3));
    c.text(10, 10, "Greetings, traveller.", shade(Wood, 2), largeFont());
    c.text(10, 26, "This hall shows every figure of the land.", shade(Wood, 3));
    c.text(10, 36, "Walk among them and click to learn their names.", shade(Wood, 3));
    c.text(10, 56, "- Farewell", shade(Blood, 6), boldFont());
    return c;
}

Canvas stoneStrip()
{
    Canvas c(320, 36);
    woodPanel(c, 0, 0, 320, 36, seedOf("strip"));
    c.textOutlinedCentred(160, 13, "Quellmar", shade(Gold, 12), kInk, largeFont());
    return c;
}

// The entry holds no dimensions, so the canvas size chosen in each drawing function must be the
// one the program expects for that name.
Bytes raw(const Canvas& c) { return encodeHeaderlessImg(static_cast<uint32_t>(c.width()), static_cast<uint32_t>(c.height()), c.pixels()); }

// The options are read during this call; a palette they point to has to live until it returns.
Bytes withHeader(const Canvas& c, const ImgOptions& options = {})
{
    return encodeImg(static_cast<uint32_t>(c.width()), static_cast<uint32_t>(c.height()), c.pixels(), options);
}

} // namespace

// Each function is run inside addEntry, so a failure while drawing or encoding carries the entry's
// name. The choice between raw and withHeader decides whether the size is stored in the entry.
void addPictures(ArchiveBuilder& archive)
{
    addEntry(archive, "P1.IMG", [] { return raw(statusBar()); });
    addEntry(archive, "SLIDER.IMG", [] { return raw(headingStrip()); });
    addEntry(archive, "MIROKRW.IMG", [] { return raw(pointer()); });
    addEntry(archive, "COMPASS.IMG", [] {
        ImgOptions options;
        options.pixelPrefix = true;
        return withHeader(compassFrame(), options);
    });
    addEntry(archive, "AUTOMAP.IMG", [] { return withHeader(automap()); });
    addEntry(archive, "OP.IMG", [] { return withHeader(options()); });
    addEntry(archive, "LOGBOOK.IMG", [] {
        const PaletteBytes own = sepiaPalette();
        ImgOptions options;
        // Points to a local, which is fine because encodeImg copies the palette bytes into its
        // result before the local ends.
        options.ownPalette = &own;
        return withHeader(logbook(), options);
    });
    addEntry(archive, "LOADSAVE.IMG", [] {
        ImgOptions options;
        options.pixelPrefix = true;
        return withHeader(loadSave(), options);
    });

    addEntry(archive, "POPTALK.IMG", [] { return raw(dialogueBox()); });
    addEntry(archive, "S2.IMG", [] { return raw(stoneStrip()); });
    // From here on the icons are so small that they are drawn in place, pixel by pixel, without
    // functions of their own.
    addEntry(archive, "CITY.IMG", [] {
        return raw(icon(16, 11, [](Canvas& c) {
            c.fillRect(0, 5, 16, 6, shade(Stone, 9));
            c.fillRect(2, 1, 4, 10, shade(Stone, 11));
            c.fillRect(10, 2, 4, 9, shade(Stone, 11));
            c.fillRect(7, 7, 2, 4, shade(Wood, 3));
            c.set(3, 0, shade(Blood, 10));
            c.set(11, 1, shade(Blood, 10));
        }));
    });
    addEntry(archive, "DUNGEON.IMG", [] {
        return raw(icon(14, 8, [](Canvas& c) {
            c.fillRect(0, 2, 14, 6, shade(Stone, 7));
            c.fillEllipse(7, 5, 3, 3, kInk);
            c.fillRect(4, 5, 7, 3, kInk);
            c.fillRect(0, 0, 14, 2, shade(Moss, 7));
        }));
    });
    addEntry(archive, "DZTTAV.IMG", [] {
        return raw(icon(32, 34, [](Canvas& c) {
            c.fillRect(2, 0, 2, 34, shade(Wood, 6));
            c.fillRect(2, 2, 28, 2, shade(Wood, 6));
            c.fillRect(8, 6, 22, 22, shade(Wood, 9));
            c.frameRect(8, 6, 22, 22, shade(Wood, 3));
            c.fillRect(14, 11, 9, 11, shade(Gold, 11)); // a tankard
            c.fillRect(14, 10, 9, 2, kWhite);
            c.frameRect(23, 13, 3, 6, shade(Gold, 8));
            c.text(11, 29, "inn", shade(Wood, 3));
        }));
    });
    // Builds a "not allowed" sign around any drawing: the background first, then the inner
    // picture, then the red bar across it, and the frame last so that it stays unbroken.
    auto crossedOut = [](const std::function<void(Canvas&)>& inner) {
        return icon(25, 19, [inner](Canvas& c) {
            c.fillRect(0, 0, 25, 19, shade(Stone, 4));
            inner(c);
            c.thickLine(2, 2, 22, 16, 2, shade(Blood, 10));
            c.frameRect(0, 0, 25, 19, shade(Stone, 9));
        });
    };
    addEntry(archive, "NOCAMP.IMG", [crossedOut] {
        return raw(crossedOut([](Canvas& c) { c.fillPolygon({ { 12, 3 }, { 21, 15 }, { 3, 15 } }, shade(Leaf, 8)); }));
    });
    addEntry(archive, "NOSPELL.IMG", [crossedOut] {
        // (12, 9) is the middle of the 25x19 sign, so the status bar's spell icon fits without
        // changes.
        return raw(crossedOut([](Canvas& c) { spellIcon(c, 12, 9); }));
    });
    addEntry(archive, "TOWN.IMG", [] {
        return raw(icon(9, 10, [](Canvas& c) {
            c.fillPolygon({ { 4, 0 }, { 9, 5 }, { 0, 5 } }, shade(Brick, 8));
            c.fillRect(1, 5, 7, 5, shade(Stone, 10));
            c.fillRect(4, 7, 2, 3, shade(Wood, 3));
        }));
    });
    addEntry(archive, "UPDOWN.IMG", [] {
        return raw(icon(8, 16, [](Canvas& c) {
            // Two arrows, one above the other, with a gap of plain index 0 between them.
            c.fillPolygon({ { 4, 0 }, { 8, 6 }, { 0, 6 } }, kValueText);
            c.fillPolygon({ { 0, 10 }, { 8, 10 }, { 4, 16 } }, kValueText);
        }));
    });
    addEntry(archive, "VILLAGE.IMG", [] {
        return raw(icon(8, 8, [](Canvas& c) {
            c.fillRect(0, 4, 3, 4, shade(Wood, 8));
            c.fillRect(5, 3, 3, 5, shade(Wood, 8));
            c.set(1, 3, shade(Moss, 8));
            c.set(6, 2, shade(Moss, 8));
        }));
    });
}

} // namespace qm::demo
