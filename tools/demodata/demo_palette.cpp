/*
 * Builds the 256-entry colour tables of the demo data and the shading rows derived from them. The
 * main palette is interpolated from the two constant tables below, and the sheet palette starts
 * from a finished copy of it, so a change to a ramp reaches both. Light rows are found by
 * darkening and tinting each palette colour, then searching the same palette for the closest
 * entry. Functions pass palettes as flat byte arrays, three bytes per colour, and keep no state
 * between calls.
 */
#include "tools/demodata/demo_palette.h"

namespace qm::demo {

namespace {

struct RampColours {
    Rgb dark, base, bright;
};

// Ramps 1..14: shade 0 near black, shade 8 the ramp's own colour, shade 15
// its highlight.
const RampColours kRamps[15] = {
    { { 0, 0, 0 }, { 128, 128, 128 }, { 255, 255, 255 } },     // grey (linear, set apart below)
    { { 20, 18, 16 }, { 122, 114, 102 }, { 226, 220, 206 } },  // stone
    { { 26, 8, 6 }, { 150, 62, 42 }, { 242, 176, 146 } },      // brick
    { { 22, 12, 4 }, { 122, 76, 36 }, { 232, 192, 132 } },     // wood
    { { 44, 22, 14 }, { 192, 132, 96 }, { 255, 228, 204 } },   // skin
    { { 4, 22, 4 }, { 52, 142, 42 }, { 204, 250, 164 } },      // leaf
    { { 4, 8, 32 }, { 42, 84, 182 }, { 194, 218, 255 } },      // blue
    { { 14, 4, 22 }, { 112, 52, 152 }, { 232, 194, 255 } },    // purple
    { { 42, 8, 0 }, { 232, 102, 12 }, { 255, 242, 152 } },     // fire
    { { 42, 30, 0 }, { 212, 172, 32 }, { 255, 255, 204 } },    // gold
    { { 0, 24, 32 }, { 62, 172, 202 }, { 222, 255, 255 } },    // ice
    { { 32, 0, 20 }, { 202, 42, 142 }, { 255, 194, 232 } },    // rose
    { { 0, 18, 22 }, { 22, 112, 122 }, { 152, 232, 222 } },    // teal
    { { 18, 20, 4 }, { 102, 112, 42 }, { 212, 222, 152 } },    // moss
    { { 32, 0, 0 }, { 172, 22, 22 }, { 255, 124, 104 } },      // blood
};

// Entry i lands at palette index 240 + i, so the order must match the interface constants in the
// header.
const Rgb kInterface[16] = {
    { 250, 218, 118 },                                                             // 240 name gold
    { 62, 46, 26 }, { 100, 78, 48 }, { 140, 114, 76 }, { 178, 152, 108 },          // 241..244 parchment
    { 208, 186, 140 }, { 230, 212, 170 }, { 246, 234, 200 },                       // 245..247
    { 18, 22, 46 }, { 40, 50, 92 }, { 92, 102, 132 }, { 152, 162, 192 },           // 248..251 navy, steel
    { 255, 255, 84 }, { 218, 212, 196 }, { 255, 255, 246 }, { 255, 60, 40 },      // 252..255 text, alarm
};

// Integer steps that truncate; t == n gives b exactly. For stone red at shade 4, 20 + (122 - 20) *
// 4 / 8 = 71.
int lerp(int a, int b, int t, int n) { return a + ((b - a) * t) / n; }

// Components are narrowed to a byte without clamping, so callers must keep them within 0..255 and
// index within 0..255.
void put(PaletteBytes& out, int index, Rgb c)
{
    out[static_cast<size_t>(3 * index)] = static_cast<uint8_t>(c.r);
    out[static_cast<size_t>(3 * index + 1)] = static_cast<uint8_t>(c.g);
    out[static_cast<size_t>(3 * index + 2)] = static_cast<uint8_t>(c.b);
}

Rgb get(const PaletteBytes& colours, int index)
{
    return { colours[static_cast<size_t>(3 * index)], colours[static_cast<size_t>(3 * index + 1)],
        colours[static_cast<size_t>(3 * index + 2)] };
}

} // namespace

PaletteBytes mainPaletteColours()
{
    PaletteBytes out {};
    for (int level = 0; level < 16; ++level)
        put(out, level, { 17 * level, 17 * level, 17 * level });
    // Must follow the grey loop, which has just set this entry to 17, 17, 17.
    put(out, 1, { 10, 10, 12 }); // the darkest ink, just off black
    for (int ramp = 1; ramp < 15; ++ramp) {
        const RampColours& r = kRamps[ramp];
        // Two straight segments meet at shade 8: eight steps up from dark, then seven up to
        // bright, so shades 0, 8 and 15 hit the table colours exactly.
        for (int level = 0; level < 16; ++level) {
            Rgb c;
            if (level <= 8)
                c = { lerp(r.dark.r, r.base.r, level, 8), lerp(r.dark.g, r.base.g, level, 8), lerp(r.dark.b, r.base.b, level, 8) };
            else
                c = { lerp(r.base.r, r.bright.r, level - 8, 7), lerp(r.base.g, r.bright.g, level - 8, 7),
                    lerp(r.base.b, r.bright.b, level - 8, 7) };
            put(out, ramp * 16 + level, c);
        }
    }
    for (int i = 0; i < 16; ++i)
        put(out, 240 + i, kInterface[i]);
    return out;
}

PaletteBytes sheetPaletteColours()
{
    PaletteBytes out = mainPaletteColours();
    // Maps 0..255 onto 56..255, so 128 becomes 155. Starting at byte 3 leaves index 0 black.
    for (size_t i = 3; i < out.size(); ++i)
        out[i] = static_cast<uint8_t>(56 + (out[i] * 199) / 255);
    // These entries replace single shades inside the ramps (160 was the darkest ice shade). They
    // come after the lift so that they are stored exactly as written.
    put(out, 83, { 150, 255, 120 });  // "Fireball"
    put(out, 85, { 120, 230, 110 });  // "Ebony Torc"
    put(out, 88, { 255, 150, 120 });  // "Potion"
    put(out, 101, { 140, 190, 255 }); // "Bracers"
    put(out, 104, { 220, 170, 255 }); // "Amulet"
    put(out, 160, { 232, 188, 64 });  // selection frame
    put(out, 195, { 255, 214, 120 }); // armour values
    put(out, 253, { 226, 216, 190 }); // labels
    put(out, 254, { 255, 255, 255 }); // values
    return out;
}

// Dropping the two low bits maps 0..255 onto 0..63.
PaletteBytes toSixBit(const PaletteBytes& colours)
{
    PaletteBytes out {};
    for (size_t i = 0; i < colours.size(); ++i)
        out[i] = static_cast<uint8_t>(colours[i] >> 2);
    return out;
}

// Full scan with a weighted squared distance. The strict comparison keeps the lowest index on a
// tie, and index 0 is skipped so that an opaque colour never turns transparent.
uint8_t nearestColour(const PaletteBytes& colours, Rgb colour)
{
    int best = 1;
    long bestDistance = -1;
    for (int i = 1; i < 256; ++i) {
        const Rgb c = get(colours, i);
        // Weighted toward green, as the eye is.
        const long dr = c.r - colour.r, dg = c.g - colour.g, db = c.b - colour.b;
        const long distance = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
        if (bestDistance < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return static_cast<uint8_t>(best);
}

// Darkening from 0 to 13 keeps the brightness factor positive in every row. Index 0 is never
// written and keeps the zero from the initial fill.
Bytes lightFileRows(const PaletteBytes& colours, Rgb towards, int darkening)
{
    Bytes rows(kLightFileSize, 0);
    for (int row = 0; row < static_cast<int>(kLightRows); ++row) {
        for (int index = 1; index < 256; ++index) {
            const Rgb c = get(colours, index);
            // Brightness falls to (13 - darkening) / 13 at the darkest row;
            // the colour moves toward `towards` by row / 13.
            const int keep = 13 * 13 - row * darkening;
            // Darken first, then tint. With darkening 6 in row 12, keep is 97, so a component of
            // 200 drops to 114; moving it toward 40 gives (114 * 1 + 40 * 12) / 13 = 45.
            const Rgb scaled { c.r * keep / 169, c.g * keep / 169, c.b * keep / 169 };
            const Rgb target { (scaled.r * (13 - row) + towards.r * row) / 13, (scaled.g * (13 - row) + towards.g * row) / 13,
                (scaled.b * (13 - row) + towards.b * row) / 13 };
            // Row 0 bypasses the search, because two entries with equal colours would otherwise
            // both collapse to the lower index.
            rows[static_cast<size_t>(row * 256 + index)] = row == 0 ? static_cast<uint8_t>(index) : nearestColour(colours, target);
        }
    }
    return rows;
}

} // namespace qm::demo
