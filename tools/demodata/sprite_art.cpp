/*
 * Draws small palette-indexed sprites from integer geometry: captions, flames, glows and posed
 * human figures, then cuts down the colours the frames use. drawFigure does most of the work: it
 * derives a body from one height, places the arms with limbEnd, and hands the hand positions to
 * drawProp, which in turn uses drawFlame and drawGlow for burning or shining items. Animation
 * comes from the frame number alone, as a phase within one turn or as a seed, so no state is
 * carried between calls. reduceColours rewrites finished frames in place, so it has to run before
 * framePixels if the extracted pixels are to show the reduced colours.
 */
#include "tools/demodata/sprite_art.h"

#include "tools/demodata/art_math.h"
#include "tools/demodata/random.h"

#include <algorithm>
#include <array>

namespace qm::demo {

// Copies characters up to the first dot and folds A to Z by arithmetic, so the locale plays no
// part. "Guard.Left.pcx" gives "guard", and a name that begins with a dot gives an empty string.
// Directory parts are not removed.
std::string lowerBaseName(std::string_view file)
{
    std::string out;
    for (char c : file) {
        if (c == '.')
            break;
        out += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return out;
}

// The 5 extra pixels are the margins: drawPlaque starts the text 3 pixels in, which leaves 2 on
// the right. Change both together.
int plaqueWidth(std::string_view text) { return smallFont().textWidth(text) + 5; }

// Centres the plate on the bottom edge of the canvas. With text 20 pixels wide on a canvas of 64,
// w is 25 and x is 19, so the text starts at 22. Text wider than the canvas makes x negative.
void drawPlaque(Canvas& c, std::string_view text)
{
    const int w = plaqueWidth(text);
    const int x = (c.width() - w) / 2;
    const int y = c.height() - kPlaqueHeight;
    c.fillRect(x, y, w, kPlaqueHeight, shade(Stone, 4));
    c.fillRect(x, y, w, 1, shade(Stone, 9));
    c.fillRect(x, y + kPlaqueHeight - 1, w, 1, shade(Stone, 2));
    c.text(x + 3, y + 1, text, shade(Gold, 13));
}

// Builds each layer as one closed polygon that starts and ends on baseY and zigzags between a tip
// and a low notch for each tongue. The seed fixes the whole shape, so callers vary it by frame to
// make the fire move. Adding or reordering random draws changes every flame that follows from the
// same seed.
void drawFlame(Canvas& c, int cx, int baseY, int width, int height, uint32_t seed, Ramp palette)
{
    Random random(seed);
    const int tongues = 3 + width / 10;
    // Three layers, outer to inner, each a ring of tongues of random height.
    const int levels[] = { 7, 11, 14 };
    // Outer layers go first so that the smaller, brighter ones cover them. For width 30 and height
    // 40 the layers measure 30 by 40, 20 by 30 and 10 by 20.
    for (int layer = 0; layer < 3; ++layer) {
        const int lw = width * (3 - layer) / 3;
        const int lh = height * (4 - layer) / 4;
        std::vector<Point> outline;
        outline.push_back({ cx - lw / 2, baseY });
        for (int t = 0; t < tongues; ++t) {
            // Multiplying before dividing makes each x1 equal the next x0 and puts the last one
            // exactly lw from the start, so rounding leaves no gaps.
            const int x0 = cx - lw / 2 + (lw * t) / tongues;
            const int x1 = cx - lw / 2 + (lw * (t + 1)) / tongues;
            // Tongues in the middle reach higher.
            const int centre = std::abs(2 * t + 1 - tongues) * 1024 / std::max(1, tongues);
            // With 3 tongues, centre is 682, 0 and 682, so the side tongues start from about two
            // thirds of lh and the middle one from all of it, before the random cut. The max keeps
            // the bound at 1 or more when lh is below 3.
            const int tip = lh * (1024 - centre / 2) / 1024 - random.below(std::max(1, lh / 3));
            // The floors of 2 for a tip and 1 for a notch keep even a tiny flame above its base
            // line.
            outline.push_back({ (x0 + x1) / 2 + random.range(-1, 1), baseY - std::max(2, tip) });
            outline.push_back({ x1, baseY - std::max(1, tip / 3) });
        }
        outline.push_back({ cx + lw / 2, baseY });
        c.fillPolygon(outline, shade(palette, levels[layer]));
    }
    // A spark or two above.
    for (int s = 0; s < 2; ++s) {
        const int x = cx + random.range(-width / 2, width / 2);
        const int y = baseY - height - random.below(std::max(1, height / 3));
        c.set(x, y, shade(Gold, 14));
    }
}

// Paints discs from the rim inwards, so each smaller, brighter one leaves a ring of the last
// visible. Radius 8 steps by 2 and gives level - 4, - 3, - 2 and - 1. The step is at least 1,
// without which a radius under 4 would loop forever; a radius of 0 or less draws nothing.
void drawGlow(Canvas& c, int cx, int cy, int radius, Ramp ramp, int level)
{
    for (int r = radius; r > 0; r -= std::max(1, radius / 4))
        c.fillCircle(cx, cy, r, shade(ramp, level - (r * 4) / std::max(1, radius)));
}

// Angle 0 points straight down the picture and positive angles turn towards the right, because x
// takes the sine and y the cosine. The sine table is scaled by 1024, hence the division. Chain
// calls by passing one joint's end as the next joint's start.
void limbEnd(int x, int y, int angle, int length, int& endX, int& endY)
{
    endX = x + (isin(angle) * length) / 1024;
    endY = y + (icos(angle) * length) / 1024;
}

namespace {

// Draws an item relative to the hand at (hx, hy). h is the standing height, not the drawn one, so
// a kneeling figure holds items of normal size. leftHand means the left side of the picture.
void drawProp(Canvas& c, Figure::Prop prop, int hx, int hy, int h, int frame, int frames, bool leftHand)
{
    // A height of 100 gives 10; anything under 50 stays at 4, so small figures still hold
    // something visible.
    const int s = std::max(4, h / 10); // a hand's span
    // Points away from the body. The halberd blade and sword lean outwards with it, while the lute
    // negates it so that its neck crosses the body.
    const int away = leftHand ? -1 : 1;
    switch (prop) {
    case Figure::None:
        break;
    case Figure::Spear:
        c.thickLine(hx, hy + h / 4, hx, hy - h / 2, 2, shade(Wood, 6));
        c.fillPolygon({ { hx - 2, hy - h / 2 }, { hx + 2, hy - h / 2 }, { hx, hy - h / 2 - s * 2 } }, shade(Grey, 13));
        break;
    case Figure::Halberd:
        c.thickLine(hx, hy + h / 4, hx, hy - h / 2, 2, shade(Wood, 5));
        c.fillPolygon({ { hx, hy - h / 2 + 2 }, { hx + away * s * 2, hy - h / 2 - 2 }, { hx + away * s * 2, hy - h / 2 + s + 2 } }, shade(Grey, 12));
        c.fillPolygon({ { hx - 1, hy - h / 2 }, { hx + 1, hy - h / 2 }, { hx, hy - h / 2 - s * 2 } }, shade(Grey, 14));
        break;
    case Figure::Shield:
        c.fillEllipse(hx, hy - s, s + 2, s * 2, shade(Blood, 8));
        c.frameEllipse(hx, hy - s, s + 2, s * 2, shade(Gold, 10));
        c.fillRect(hx - 1, hy - s * 2, 2, s * 2, shade(Gold, 11));
        break;
    case Figure::Sword:
        c.thickLine(hx, hy, hx + away * s, hy - s * 3, 2, shade(Grey, 14));
        c.thickLine(hx - 2, hy + 1, hx + 2, hy - 1, 2, shade(Gold, 10));
        break;
    case Figure::Mug:
        c.fillRect(hx - s / 2, hy - s, s, s + 1, shade(Wood, 9));
        c.fillRect(hx - s / 2, hy - s, s, 2, kWhite);
        c.frameRect(hx + s / 2, hy - s + 2, 2, s / 2, shade(Wood, 6));
        break;
    case Figure::Lute:
        c.fillEllipse(hx, hy, s, s * 2 / 3 + 2, shade(Wood, 9));
        c.fillCircle(hx, hy, 1, kInk);
        c.thickLine(hx, hy, hx - away * s * 2, hy - s * 2, 2, shade(Wood, 5));
        break;
    case Figure::Drum:
        c.fillRect(hx - s, hy - s / 2, s * 2, s + 2, shade(Blood, 8));
        c.fillEllipse(hx, hy - s / 2, s, 2, shade(Stone, 13));
        c.line(hx - s, hy + s / 2 + 1, hx + s, hy - s / 2, shade(Gold, 10));
        break;
    case Figure::Hammer:
        c.thickLine(hx, hy + s, hx, hy - s * 2, 2, shade(Wood, 6));
        c.fillRect(hx - s / 2 - 1, hy - s * 2 - 2, s + 2, s / 2 + 2, shade(Grey, 9));
        break;
    case Figure::Staff:
        c.thickLine(hx, hy + h / 3, hx, hy - h / 2, 2, shade(Wood, 7));
        // The knob alternates between levels 13 and 11 on even and odd frames.
        c.fillCircle(hx, hy - h / 2 - 2, 3, shade(Ice, 13 - (frame % 2) * 2));
        break;
    case Figure::Bowl:
        c.fillEllipse(hx, hy, s, s / 2 + 1, shade(Wood, 8));
        c.fillRect(hx - s, hy - 1, s * 2, 1, shade(Wood, 4));
        break;
    case Figure::Torch:
        c.thickLine(hx, hy + s, hx, hy - s, 2, shade(Wood, 6));
        // A new seed for each frame reshapes the fire, yet drawing the same frame again gives the
        // same flame.
        drawFlame(c, hx, hy - s, s, s + 2, static_cast<uint32_t>(frame * 31 + 7));
        break;
    case Figure::Tray:
        c.fillRect(hx - s * 2, hy - 1, s * 3, 2, shade(Grey, 11));
        c.fillCircle(hx - s, hy - 3, 2, shade(Blood, 10));
        c.fillCircle(hx, hy - 3, 2, shade(Leaf, 10));
        break;
    // Ten short segments rise from the hand, each joined to the end of the last. k * 150 bends the
    // body into a wave, and the frame term shifts that wave by about one turn over the whole loop.
    // Odd and even segments take levels 10 and 8 to form bands.
    case Figure::Snake: {
        int px = hx, py = hy;
        for (int k = 1; k <= 10; ++k) {
            const int x = hx + (isin(k * 150 + frame * (kTurn / std::max(1, frames))) * s) / 1024;
            const int y = hy - k * s / 3;
            c.thickLine(px, py, x, y, 2, shade(Leaf, 8 + k % 2 * 2));
            px = x;
            py = y;
        }
        c.fillEllipse(px, py - 1, 2, 2, shade(Leaf, 11));
        c.set(px + 1, py - 3, shade(Blood, 12));
        break;
    }
    case Figure::Chains:
        for (int k = 0; k < 4; ++k)
            c.frameEllipse(hx + away * k * 3, hy + 2 + k, 2, 1, shade(Grey, 10));
        break;
    case Figure::Book:
        c.fillRect(hx - s, hy - s / 2, s * 2, s, shade(Blood, 7));
        c.fillRect(hx - s + 1, hy - s / 2 + 1, s * 2 - 2, s - 2, parchment(6));
        c.fillRect(hx, hy - s / 2, 1, s, shade(Blood, 5));
        break;
    case Figure::Basket:
        c.fillEllipse(hx, hy, s + 1, s * 2 / 3, shade(Wood, 9));
        c.frameEllipse(hx, hy - s / 2, s, s / 2, shade(Wood, 6));
        c.fillCircle(hx - 1, hy - 2, 2, shade(Blood, 10));
        c.fillCircle(hx + 2, hy - 2, 2, shade(Gold, 11));
        break;
    case Figure::Pipe:
        c.thickLine(hx, hy, hx + away * s, hy - s * 2, 2, shade(Wood, 9));
        break;
    case Figure::Coins:
        for (int k = 0; k < 3; ++k)
            c.fillCircle(hx - 2 + k * 2, hy - k * 2, 2, shade(Gold, 12 - k));
        break;
    case Figure::Orb:
        drawGlow(c, hx, hy - s, s, Purple, 13 - frame % 2);
        break;
    }
}

} // namespace

// Paints from back to front: cape, legs, torso, arms, head, hat, props, juggling balls. Moving a
// step changes what hides what; for example, a raised arm passes behind the head, but the item in
// its hand lies over it. Nearly all sizes are percentages of h, with minimums so that small
// figures keep their limbs.
void drawFigure(Canvas& c, const Figure& f, int cx, int feet, int height, int frame, int frames)
{
    // A separate layer lets the outline follow the figure alone rather than whatever c already
    // holds.
    Canvas layer(c.width(), c.height(), 0);
    // A kneeling figure 70 high gets h = 100, so its head and arms match those of a standing
    // figure of 100, while top stays 70 above the feet.
    const int h = f.kneeling ? height * 100 / 70 : height; // proportions of a standing figure
    const int top = feet - height;
    const int headR = std::max(3, h * 8 / 100);
    // Tall hats have to fit below top, so the head moves down to make room. At h = 100 headR is 8,
    // which puts the head centre at top + 8 bare, top + 12 under a jester cap and top + 16 under a
    // wizard hat or mitre.
    const int headCy = top + headR + (f.hat == Figure::WizardHat || f.hat == Figure::Mitre ? h * 8 / 100 : 0)
        + (f.hat == Figure::JesterCap ? h * 4 / 100 : 0);
    const int shoulderY = headCy + headR + std::max(1, h * 3 / 100);
    // Standing, the hips hang from the shoulders; kneeling, they are measured up from the feet,
    // since there is no leg length to fill. At h = 100 that is 20 above the feet.
    const int hipY = f.kneeling ? feet - h * 20 / 100 : shoulderY + h * 32 / 100;
    const int torsoW = h * (19 + 4 * f.build) / 100;
    const int legW = std::max(3, h * 8 / 100);
    const int armW = std::max(2, h * 6 / 100);
    const int upper = h * 17 / 100, lower = h * 16 / 100;
    // Frame number `frames` would be exactly one turn, the same as frame 0, so the loop closes
    // without a jump.
    const int phase = (frame * kTurn) / std::max(1, frames);
    // Lowers the shoulders and arms by one pixel for part of the cycle. The head and hips stay
    // put.
    const int breathe = isin(phase) > 300 ? 1 : 0;

    // Cape behind the body.
    if (f.cape)
        layer.fillPolygon({ { cx - torsoW / 2 - 1, shoulderY }, { cx + torsoW / 2 + 1, shoulderY },
                              { cx + torsoW * 7 / 10 + 2, feet - 4 }, { cx - torsoW * 7 / 10 - 2, feet - 4 } },
            shade(f.capeColour, 5));
    // Legs, or a dress, or folded legs.
    if (f.kneeling) {
        // Centre and radius are both legW, so the folded legs rest exactly on the feet line.
        layer.fillEllipse(cx, feet - legW, torsoW * 3 / 4 + 2, legW, shade(f.legs, 6));
    } else if (f.dress) {
        // The skirt starts above the hips so that the torso, painted next, overlaps its top edge.
        layer.fillPolygon({ { cx - torsoW / 2, hipY - h * 6 / 100 }, { cx + torsoW / 2, hipY - h * 6 / 100 },
                              { cx + torsoW * 8 / 10 + 2, feet }, { cx - torsoW * 8 / 10 - 2, feet } },
            shade(f.tunic, f.tunicLevel - 1));
        layer.fillRect(cx - torsoW * 8 / 10 - 2, feet - 2, torsoW * 16 / 10 + 5, 2, shade(f.tunic, f.tunicLevel - 3));
    } else {
        for (int side : { -1, 1 }) {
            const int lx = cx + side * (legW / 2 + 1);
            layer.taper(lx, hipY, lx + side, feet - 3, legW, legW - 1, shade(f.legs, side < 0 ? 7 : 5));
            layer.fillRect(lx - legW / 2 + (side > 0 ? 0 : -1), feet - 3, legW + 1, 3, shade(Wood, 3)); // boots
        }
    }
    // Torso, rounded at the shoulders, with light from the left.
    const int torsoTop = shoulderY + breathe;
    // Starting 2 below torsoTop with the full height carries the body 2 rows past hipY, which
    // covers the join with the legs.
    layer.fillRect(cx - torsoW / 2, torsoTop + 2, torsoW, hipY - torsoTop, shade(f.tunic, f.tunicLevel));
    layer.fillEllipse(cx, torsoTop + 2, torsoW / 2, 3, shade(f.tunic, f.tunicLevel));
    layer.fillRect(cx - torsoW / 2, torsoTop + 2, 2, hipY - torsoTop - 2, shade(f.tunic, f.tunicLevel + 2));
    layer.fillRect(cx + torsoW / 2 - 2, torsoTop + 2, 2, hipY - torsoTop - 2, shade(f.tunic, f.tunicLevel - 2));
    layer.fillRect(cx - torsoW / 2, hipY - 2, torsoW, 2, shade(f.accent, 9)); // belt
    layer.fillRect(cx - 1, hipY - 2, 3, 2, shade(Gold, 13));
    if (f.apron)
        layer.fillRect(cx - torsoW / 3, torsoTop + torsoW / 3, torsoW * 2 / 3, hipY - torsoTop + h / 8, shade(Grey, 13));

    // Arms: the one on the picture's left carries `prop` and does the motion.
    int swing = 0, lift = 0;
    // swing and lift are angles in the units of isin and move arm 0 only. Both push it outwards;
    // lift is used for the larger gestures.
    switch (f.motion) {
    case Figure::Breathe: swing = isin(phase) / 256; break;
    case Figure::Wave: lift = 380 + isin(phase) * 120 / 1024; break;
    // Rests at 200 for half the cycle, then climbs to 460 and returns, which reads as separate
    // blows rather than a steady wave.
    case Figure::Strike: lift = 200 + (isin(phase) > 0 ? isin(phase) * 260 / 1024 : 0); break;
    case Figure::Strum: swing = 140 + isin(phase) * 60 / 1024; break;
    case Figure::Juggle: lift = 160 + isin(phase) * 90 / 1024; break;
    case Figure::Sway: swing = isin(phase) * 50 / 1024; break;
    // The lift jumps between 60 and 180 with no steps between.
    case Figure::Beckon: swing = 160; lift = 60 + (isin(phase) > 0 ? 120 : 0); break;
    case Figure::Flicker: swing = isin(phase) * 40 / 1024; break;
    }
    const int sx[2] = { cx - torsoW / 2 - armW / 2 + 1, cx + torsoW / 2 + armW / 2 - 1 };
    int handX[2], handY[2];
    for (int arm = 0; arm < 2; ++arm) {
        const int side = arm == 0 ? -1 : 1;
        // For arm 0 the forearm adds half of the motion again, so the elbow bends with the
        // gesture. At the peak of Wave, lift is 500, giving an upper angle of -550 and a lower one
        // of -800.
        int upperAngle = side * 50 + (arm == 0 ? -swing - lift : 0);
        int lowerAngle = upperAngle + (arm == 0 ? -swing / 2 - lift / 2 : side * 20);
        // The second arm never swings; an item only switches it to a fixed bent pose.
        if (arm == 1 && f.offhand != Figure::None) {
            upperAngle = side * 40;
            lowerAngle = side * 200; // forearm forward, holding something
        }
        // With Breathe, a held item needs a raised forearm, so this replaces the angle worked out
        // above. Other motions keep their own forearm angle, or the gesture would be lost.
        if (arm == 0 && f.prop != Figure::None && f.motion == Figure::Breathe) {
            lowerAngle = upperAngle - 180;
        }
        int ex, ey, hx, hy;
        limbEnd(sx[arm], torsoTop + 3, upperAngle, upper, ex, ey);
        limbEnd(ex, ey, lowerAngle, lower, hx, hy);
        const uint8_t sleeve = shade(f.tunic, f.tunicLevel + (arm == 0 ? 1 : -1));
        layer.taper(sx[arm], torsoTop + 3, ex, ey, armW + 1, armW, sleeve);
        layer.taper(ex, ey, hx, hy, armW, armW - 1, sleeve);
        layer.fillCircle(hx, hy, std::max(1, armW / 2), shade(f.skin, 9));
        // Kept until the props are drawn, which happens after the head and hat.
        handX[arm] = hx;
        handY[arm] = hy;
    }

    // Head and neck.
    layer.fillRect(cx - headR / 3, headCy + headR - 1, headR * 2 / 3 + 1, shoulderY - headCy - headR + 3, shade(f.skin, 7));
    if (f.hat == Figure::FlameHead) {
        // Fire takes the place of the face, three head radii wide and high, rising from the chin.
        // The seed changes with each frame.
        drawFlame(layer, cx, headCy + headR, headR * 3, headR * 3, static_cast<uint32_t>(frame * 17 + 3));
    } else {
        layer.fillEllipse(cx, headCy, headR, headR + 1, shade(f.skin, 9));
        layer.fillRect(cx - headR / 2 - 1, headCy - 1, 2, 2, shade(Blue, 2)); // eyes
        layer.fillRect(cx + headR / 2 - 1, headCy - 1, 2, 2, shade(Blue, 2));
        layer.fillRect(cx - 1, headCy + headR / 2, 3, 1, shade(f.skin, 5)); // mouth
    }
    if (f.beard)
        layer.fillEllipse(cx, headCy + headR, headR * 2 / 3, headR / 2 + 1, shade(f.hair, 7));
    // Several of these shapes rise above top: the helmet plume by 3 pixels, the crown points and
    // horns by 4. The canvas needs that much room above the given height, plus the outline.
    switch (f.hat) {
    case Figure::Hair:
        layer.fillEllipse(cx, headCy - headR / 2, headR + 1, headR / 2 + 1, shade(f.hair, 7));
        // Long hair falls on both sides of the face only when the figure wears a dress.
        if (f.dress) {
            layer.fillRect(cx - headR - 1, headCy - headR / 2, 3, headR * 2, shade(f.hair, 7));
            layer.fillRect(cx + headR - 1, headCy - headR / 2, 3, headR * 2, shade(f.hair, 7));
        }
        break;
    case Figure::Helmet:
        layer.fillEllipse(cx, headCy - headR / 3, headR + 2, headR * 2 / 3 + 1, shade(Grey, 10));
        layer.fillRect(cx - headR - 2, headCy - headR / 3, headR * 2 + 5, 2, shade(Grey, 7));
        layer.fillRect(cx, headCy - headR / 3, 1, headR, shade(Grey, 8));
        layer.fillRect(cx - 1, headCy - headR - 3, 3, 3, shade(f.accent, 10));
        break;
    case Figure::Hood:
        // Covers the face already painted, then a smaller dark one with two gold eyes goes inside
        // the opening. Swapping the two ellipses would hide the face.
        layer.fillEllipse(cx, headCy - 1, headR + 3, headR + 3, shade(f.capeColour, 5));
        layer.fillEllipse(cx, headCy + 1, headR - 1, headR, shade(f.skin, 4));
        layer.fillRect(cx - headR / 2, headCy, 2, 1, shade(Gold, 13));
        layer.fillRect(cx + headR / 2 - 1, headCy, 2, 1, shade(Gold, 13));
        break;
    case Figure::WizardHat:
        // The peak ends at top, in the room reserved when headCy was set. The same goes for the
        // mitre and the jester's bells.
        layer.fillPolygon({ { cx - headR - 4, headCy - headR / 2 }, { cx + headR + 4, headCy - headR / 2 }, { cx + 2, top } }, shade(f.accent, 7));
        layer.set(cx, top + headR, shade(Gold, 15));
        break;
    case Figure::JesterCap:
        layer.fillPolygon({ { cx - headR, headCy - headR / 2 }, { cx, headCy - headR / 2 }, { cx - headR * 2, top } }, shade(Blood, 9));
        layer.fillPolygon({ { cx, headCy - headR / 2 }, { cx + headR, headCy - headR / 2 }, { cx + headR * 2, top } }, shade(Gold, 10));
        layer.fillCircle(cx - headR * 2, top, 1, shade(Gold, 14));
        layer.fillCircle(cx + headR * 2, top, 1, shade(Gold, 14));
        break;
    case Figure::Crown:
        layer.fillEllipse(cx, headCy - headR / 2, headR + 1, headR / 2 + 1, shade(f.hair, 7));
        layer.fillPolygon({ { cx - headR, headCy - headR / 2 }, { cx - headR, headCy - headR - 3 }, { cx - headR / 2, headCy - headR },
                              { cx, headCy - headR - 4 }, { cx + headR / 2, headCy - headR }, { cx + headR, headCy - headR - 3 },
                              { cx + headR, headCy - headR / 2 } },
            shade(Gold, 12));
        break;
    case Figure::Mitre:
        layer.fillPolygon({ { cx - headR, headCy - headR / 2 }, { cx + headR, headCy - headR / 2 }, { cx + headR / 2, top + 2 }, { cx, top },
                              { cx - headR / 2, top + 2 } },
            shade(Grey, 14));
        layer.fillRect(cx, top + 2, 1, headCy - headR / 2 - top - 2, shade(Gold, 11));
        break;
    case Figure::Bald:
        layer.set(cx - headR / 3, headCy - headR + 1, shade(f.skin, 13));
        break;
    case Figure::Headband:
        layer.fillEllipse(cx, headCy - headR / 2, headR + 1, headR / 2 + 1, shade(f.hair, 6));
        layer.fillRect(cx - headR, headCy - headR / 3, headR * 2 + 1, 2, shade(f.accent, 10));
        break;
    case Figure::Veil:
        layer.fillEllipse(cx, headCy - headR / 3, headR + 2, headR / 2 + 2, shade(f.accent, 8));
        layer.fillPolygon({ { cx - headR - 2, headCy - headR / 3 }, { cx - headR - 3, headCy + headR * 2 }, { cx - headR + 1, headCy + headR } }, shade(f.accent, 8));
        layer.fillPolygon({ { cx + headR + 2, headCy - headR / 3 }, { cx + headR + 3, headCy + headR * 2 }, { cx + headR - 1, headCy + headR } }, shade(f.accent, 8));
        break;
    case Figure::Horns:
        layer.fillPolygon({ { cx - headR, headCy - headR / 2 }, { cx - headR - 3, headCy - headR - 4 }, { cx - headR / 2, headCy - headR } }, shade(Stone, 13));
        layer.fillPolygon({ { cx + headR, headCy - headR / 2 }, { cx + headR + 3, headCy - headR - 4 }, { cx + headR / 2, headCy - headR } }, shade(Stone, 13));
        break;
    // The flame was already drawn in place of the head.
    case Figure::FlameHead:
        break;
    }

    // Props in the hands.
    drawProp(layer, f.prop, handX[0], handY[0], h, frame, frames, true);
    drawProp(layer, f.offhand, handX[1], handY[1], h, frame, frames, false);
    if (f.motion == Figure::Juggle) {
        for (int ball = 0; ball < 3; ++ball) {
            // The balls sit a third of a turn apart and go round once per loop, on an ellipse
            // torsoW to each side and h / 10 up and down.
            const int a = phase + ball * (kTurn / 3);
            // The balls circle in front of the chest.
            const int bx = cx + (isin(a) * torsoW) / 1024;
            const int by = shoulderY + h / 8 + (icos(a) * h / 10) / 1024;
            layer.fillCircle(bx, by, 2, shade(ball == 0 ? Blood : (ball == 1 ? Gold : Blue), 11));
        }
    }
    // Has to come after all the painting, so that props and balls are outlined too.
    layer.outline(kInk);
    c.stamp(layer, 0, 0);
}

// Keeps the maxColours best-ranked colours and sends each of the others to its nearest survivor.
// Counts and mapping cover all frames together, so a colour cannot change from one frame to the
// next. Index 0 is neither counted nor remapped and comes on top of the limit. maxColours must be
// at least 1 when any other index is in use, because kept[0] is read.
void reduceColours(std::vector<Canvas>& frames, int maxColours, const std::vector<uint8_t>& keep)
{
    std::array<long, 256> count {};
    for (const Canvas& frame : frames)
        for (uint8_t index : frame.pixels())
            if (index != 0)
                ++count[index];
    std::vector<int> used;
    for (int i = 1; i < 256; ++i)
        if (count[static_cast<size_t>(i)] > 0)
            used.push_back(i);
    // Frames already within the limit are left untouched.
    if (static_cast<int>(used.size()) <= maxColours)
        return;
    auto isKept = [&keep](int index) { return std::find(keep.begin(), keep.end(), index) != keep.end(); };
    // Most used first; kept colours ahead of all others; ties by index.
    std::stable_sort(used.begin(), used.end(), [&](int a, int b) {
        if (isKept(a) != isKept(b))
            return isKept(a);
        return count[static_cast<size_t>(a)] > count[static_cast<size_t>(b)];
    });
    const std::vector<int> kept(used.begin(), used.begin() + maxColours);
    const PaletteBytes colours = mainPaletteColours();
    std::array<uint8_t, 256> map {};
    // Starts as the identity, so survivors and index 0 pass through unchanged.
    for (int i = 0; i < 256; ++i)
        map[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
    for (size_t u = static_cast<size_t>(maxColours); u < used.size(); ++u) {
        const int from = used[u];
        long best = -1;
        // This fallback is used when every survivor is in keep and the colour being replaced is
        // not, since the loop then skips them all.
        int bestIndex = kept[0];
        for (int to : kept) {
            // Ordinary colours are not matched to those in keep, which stops unrelated pixels from
            // taking on a reserved index. A colour from keep that missed the cut may go to any
            // survivor.
            if (isKept(to) && !isKept(from))
                continue;
            const long dr = colours[static_cast<size_t>(3 * from)] - colours[static_cast<size_t>(3 * to)];
            const long dg = colours[static_cast<size_t>(3 * from + 1)] - colours[static_cast<size_t>(3 * to + 1)];
            const long db = colours[static_cast<size_t>(3 * from + 2)] - colours[static_cast<size_t>(3 * to + 2)];
            // Green differences weigh most and blue least: a gap of 10 costs 400 in green, 300 in
            // red and 200 in blue. On a tie the earlier, higher-ranked survivor wins.
            const long distance = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
            if (best < 0 || distance < best) {
                best = distance;
                bestIndex = to;
            }
        }
        map[static_cast<size_t>(from)] = static_cast<uint8_t>(bestIndex);
    }
    // One pass is enough, because every replacement is a survivor that maps to itself.
    for (Canvas& frame : frames)
        for (uint8_t& index : frame.pixels())
            index = map[index];
}

// Returns one pixel buffer per canvas, in frame order; an empty list gives an empty result.
std::vector<Bytes> framePixels(const std::vector<Canvas>& frames)
{
    std::vector<Bytes> out;
    for (const Canvas& frame : frames)
        out.push_back(frame.pixels());
    return out;
}

} // namespace qm::demo
