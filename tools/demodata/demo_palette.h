#pragma once
// The demo palette: index 0 black (transparent in sprites), then fifteen
// ramps of sixteen shades (dark to bright) and one ramp of interface
// colours. The program's fixed colour numbers fall on fitting shades: 15
// white (frame rate), 112 near black (message shadow), 159 pale yellow
// (message text), 240 gold (player name), 252 to 254 list and label text.

#include "tools/demodata/picture_writers.h"

namespace qm::demo {

enum Ramp : int {
    Grey = 0,
    Stone,
    Brick,
    Wood,
    Skin,
    Leaf,
    Blue,
    Purple,
    Fire,
    Gold,
    Ice,
    Rose,
    Teal,
    Moss,
    Blood,
    Interface,
};

// Index of shade `level` (0 darkest .. 15 brightest, clamped) of a ramp.
inline uint8_t shade(Ramp ramp, int level)
{
    const int l = level < 0 ? 0 : (level > 15 ? 15 : level);
    return static_cast<uint8_t>(static_cast<int>(ramp) * 16 + l);
}

// Interface colours (the last ramp).
inline constexpr uint8_t kNameGold = 240;
inline uint8_t parchment(int level) { return static_cast<uint8_t>(241 + (level < 0 ? 0 : (level > 6 ? 6 : level))); } // 241..247
inline constexpr uint8_t kNavyDark = 248;
inline constexpr uint8_t kNavy = 249;
inline constexpr uint8_t kSteel = 250;
inline constexpr uint8_t kSteelLight = 251;
inline constexpr uint8_t kSelectedText = 252;
inline constexpr uint8_t kLabelText = 253;
inline constexpr uint8_t kValueText = 254;
inline constexpr uint8_t kAlarmRed = 255;
inline constexpr uint8_t kBlack = 0;
inline constexpr uint8_t kWhite = 15;
inline constexpr uint8_t kInk = 1; // the darkest non-transparent colour

// "Pal.col": the main palette, 8 bits per component.
PaletteBytes mainPaletteColours();
// "Charsht.col": the character-sheet palette, the main one lifted out of
// the dark so that text in any shade reads on black, with its own frame
// and label colours.
PaletteBytes sheetPaletteColours();
// A palette with 6-bit components, as IMG files embed them.
PaletteBytes toSixBit(const PaletteBytes& colours);

// The 13 rows of a light file for the palette: row 0 leaves every colour as
// it is, row 12 is the darkest; each colour is scaled toward `towards` by
// row / 13 and mapped to the nearest palette colour (index 0 stays 0).
struct Rgb {
    int r = 0, g = 0, b = 0;
};
Bytes lightFileRows(const PaletteBytes& colours, Rgb towards, int darkening);

// Nearest non-zero palette index to a colour.
uint8_t nearestColour(const PaletteBytes& colours, Rgb colour);

} // namespace qm::demo
