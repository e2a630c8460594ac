#pragma once
// Drawing helpers shared by the decorations, effects and creatures: the
// name plaque, flames, glows and the standing figure.

#include "tools/demodata/canvas.h"
#include "tools/demodata/demo_palette.h"

#include <string>
#include <string_view>

namespace qm::demo {

// The file's base name in small letters ("GUARD1M.DFA" -> "guard1m").
std::string lowerBaseName(std::string_view file);

inline constexpr int kPlaqueHeight = 8;
// A dark stone plaque along the bottom rows with the text centred on it.
void drawPlaque(Canvas& c, std::string_view text);
// Width a plaque needs for the text.
int plaqueWidth(std::string_view text);

// A flame standing on (cx, baseY): `seed` varies its tongues from frame to
// frame; `palette` picks the colours (Fire, Ice, Leaf, Purple ...).
void drawFlame(Canvas& c, int cx, int baseY, int width, int height, uint32_t seed, Ramp palette = Fire);
// A soft round glow: rings of the ramp from `level` down.
void drawGlow(Canvas& c, int cx, int cy, int radius, Ramp ramp, int level);

// Direction (dx, dy) of `length` at `angle` (1440 per turn, 0 = straight
// down, growing counter-clockwise on screen toward the right).
void limbEnd(int x, int y, int angle, int length, int& endX, int& endY);

struct Figure {
    enum Hat { Hair, Helmet, Hood, WizardHat, JesterCap, Crown, Mitre, Bald, Headband, Veil, Horns, FlameHead };
    enum Prop { None, Spear, Shield, Mug, Lute, Drum, Hammer, Staff, Bowl, Torch, Tray, Snake, Chains, Book, Halberd, Basket, Sword, Pipe, Coins, Orb };
    enum Motion { Breathe, Wave, Strike, Strum, Juggle, Sway, Beckon, Flicker };

    Ramp tunic = Blue;
    int tunicLevel = 8;
    Ramp legs = Wood;
    Ramp skin = Skin;
    Ramp hair = Wood;
    Ramp accent = Gold;
    Ramp capeColour = Blood;
    Hat hat = Hair;
    Prop prop = None;   // in the hand on the left of the picture
    Prop offhand = None; // in the other hand
    Motion motion = Breathe;
    bool dress = false;
    bool cape = false;
    bool beard = false;
    bool apron = false;
    bool kneeling = false;
    int build = 1; // 0 slender, 1 normal, 2 stout
};

// Draws the figure standing with its feet on row `feet`, centred on `cx`,
// `height` pixels tall, in pose `frame` of `frames`.
void drawFigure(Canvas& c, const Figure& figure, int cx, int feet, int height, int frame, int frames);

// Limits a set of frames to `maxColours` non-zero palette indices: the
// least used colours become the nearest kept colour of the main palette.
// Colours listed in `keep` are never merged away (nor others into them).
void reduceColours(std::vector<Canvas>& frames, int maxColours, const std::vector<uint8_t>& keep = {});

// Pixels of the frames as CFA input.
std::vector<Bytes> framePixels(const std::vector<Canvas>& frames);

} // namespace qm::demo
