// The 25 creatures, six files each ("%s1.CFA" .. "%s6.CFA"): files 1 to 5
// show the creature walking as seen from the front, front-side, side,
// back-side and back; file 6 shows it attacking. Every frame carries the
// creature's name and the file's number above the head, and the figure's
// position (the table's anchor) lies inside the frame.

#include "tools/demodata/art_math.h"
#include "tools/demodata/catalogue.h"
#include "tools/demodata/cfa_writer.h"
#include "tools/demodata/families.h"
#include "tools/demodata/random.h"
#include "tools/demodata/sprite_art.h"

#include <string>

namespace qm::demo {

namespace {

// The plan picks the drawing function in creatureFile() and the width formula in halfWidth().
// Biped and Golem share drawBiped(); a Spirit also goes without the ink outline and the colour
// reduction.
enum class Plan { Biped, Golem, Quadruped, Spider, Spirit };
enum class Weapon { None, Spear, Axe, Club, Staff, Dagger, Sword, Claws };

// What makes one creature differ from a plain biped. lookOf() starts from these defaults and
// overwrites some of them, so changing a default alters each creature that does not set it.
struct Look {
    Plan plan = Plan::Biped;
    int height = 600; // world height in thousandths of a cell
    // Used by halfWidth() to make room in the frame. The drawn body takes its proportions from the
    // height, so a larger value here widens the picture and not the figure; quadrupeds and spiders
    // do not use it at all.
    int width = 300;  // world width of the body
    Ramp skin = Skin;
    int skinLevel = 8;
    Ramp cloth = Wood;
    int clothLevel = 7;
    Ramp legs = Wood;
    Ramp eyes = Gold;
    Weapon weapon = Weapon::None;
    // These features are drawn by drawBiped() and are not read by the other drawing functions;
    // reach also widens the frame in halfWidth().
    bool horns = false, wings = false, tail = false, tusks = false, snout = false, ears = false;
    bool skull = false, crown = false, cape = false, robe = false, hunched = false, reach = false;
    bool snakeHair = false, serpentTail = false, ribs = false, mane = false, shield = false, helmet = false;
    int frames = 6;
    // Bits per pixel of all six files. It also limits the colours: 4 bits give a table of 16
    // entries, and addCreatures() asks reduceColours() for 15, which leaves one for the
    // transparent 0.
    int bits = 4;
};

// Views of files 1..5: 0 front, 1 front-side, 2 side, 3 back-side, 4 back.
struct View {
    // Must be 0 to 4, as it indexes the tables below unchecked. The attack file uses 0.
    int index;
    bool face() const { return index <= 2; }
    bool back() const { return index >= 3; }
    // Body width in percent of the front view's.
    int widthPercent() const
    {
        const int w[] = { 100, 85, 60, 85, 100 };
        return w[index];
    }
    // Where the head turns: -1 .. 1 in steps of a third (positive: right).
    int turn() const
    {
        // Counted in thirds, so users divide by 3: a head of radius 9 moves 6 pixels at 2 and 9 at
        // 3. The back-side view turns the same way as the front-side one.
        const int t[] = { 0, 2, 3, 2, 0 };
        return t[index];
    }
};

// All that one drawing call needs. The canvas and the look are references to the caller's objects,
// so a Frame must not outlive them.
struct Frame {
    Canvas& c;
    const Look& look;
    View view;
    // Centre column, ground row and height of the figure in pixels; its top is at feet - h, as y
    // grows downward.
    int cx;
    int feet;
    int h;
    int phase; // 0..kTurn over the cycle
    bool attack;
};

uint8_t skinShade(const Look& l, int d) { return shade(l.skin, l.skinLevel + d); }
uint8_t clothShade(const Look& l, int d) { return shade(l.cloth, l.clothLevel + d); }

void eyesAt(Canvas& c, const Look& l, int x, int y, int spacing, int size, bool both)
{
    // With both eyes they lie spacing pixels either side of x; a single eye sits on x and spacing
    // is ignored. y is the top row of the eye, not its middle.
    if (both) {
        c.fillRect(x - spacing - size / 2, y, size, size, shade(l.eyes, 14));
        c.fillRect(x + spacing - size / 2, y, size, size, shade(l.eyes, 14));
    } else {
        c.fillRect(x - size / 2, y, size, size, shade(l.eyes, 14));
    }
}

// A weapon in the hand at (x, y); `out` is the side away from the body.
void weaponAt(Canvas& c, Weapon weapon, int x, int y, int h, bool raised, int out)
{
    // Despite its name this factor moves the tip sideways: club, dagger and sword lean left when
    // raised and right otherwise. Their tip is above the hand either way.
    const int up = raised ? -1 : 1;
    switch (weapon) {
    case Weapon::None:
    case Weapon::Claws:
        break;
    case Weapon::Spear:
        c.thickLine(x, y + h / 6, x, y - h / 2, 2, shade(Wood, 6));
        c.fillPolygon({ { x - 2, y - h / 2 }, { x + 2, y - h / 2 }, { x, y - h / 2 - h / 12 } }, shade(Grey, 13));
        break;
    case Weapon::Axe: {
        const int tx = x + out * h / 16, ty = y - h / 4;
        c.thickLine(x, y + h / 10, tx, ty, 2, shade(Wood, 6));
        c.fillPolygon({ { tx, ty + 1 }, { tx + out * h / 9, ty - h / 12 }, { tx + out * h / 9, ty + h / 12 } }, shade(Grey, 9));
        c.line(tx + out * h / 9, ty - h / 12, tx + out * h / 9, ty + h / 12, shade(Grey, 13));
        break;
    }
    case Weapon::Club:
        c.taper(x, y + h / 10, x + up * h / 12, y - h / 4, 3, h / 12, shade(Wood, 7));
        break;
    case Weapon::Staff:
        c.thickLine(x, y + h / 3, x, y - h / 3, 2, shade(Wood, 5));
        drawGlow(c, x, y - h / 3 - 3, 4, Purple, 14);
        break;
    case Weapon::Dagger:
        c.thickLine(x, y, x + up * h / 16, y - h / 8, 2, shade(Grey, 14));
        break;
    case Weapon::Sword:
        c.thickLine(x, y, x + up * h / 10, y - h / 3, 2, shade(Grey, 14));
        c.thickLine(x - 3, y - 1, x + 3, y - 1, 2, shade(Gold, 10));
        break;
    }
}

// ---- upright creatures (people, beasts on two legs, golems) ----

void drawBiped(Frame& f)
{
    const Look& l = f.look;
    Canvas& c = f.c;
    const int h = f.h;
    const bool golem = l.plan == Plan::Golem;
    const int wp = f.view.widthPercent();
    const int turn = f.view.turn();
    // In profile one arm, one wing and one ear are drawn, and both legs share one hip.
    const int side = f.view.index == 2;
    // One sine drives legs, arms and cloth, so they stay in step. Products with it are divided by
    // 1024 last, since dividing first would round nearly all swings to 0.
    const int stride = isin(f.phase);          // -1024..1024
    const int bob = std::abs(stride) > 700 ? 1 : 0;
    const int top = f.feet - h + bob;
    // Sizes are percentages of the height with a floor, so that heads and limbs stay visible at
    // small scales: for a biped h = 100 gives a head radius of 8, and h = 30 gives 3 and not 2.
    const int headR = std::max(3, h * (golem ? 9 : 8) / 100);
    const int hunch = l.hunched ? headR : 0;
    const int headCx = f.cx + (turn * headR) / 3 + (l.hunched ? (side ? headR : 0) : 0);
    const int headCy = top + headR + 2 + hunch / 2;
    const int shoulderY = headCy + headR + 1;
    // The shoulders hang from the head but the hips are measured from the feet, so a hunched head
    // shortens the torso and leaves the legs as they are.
    const int hipY = f.feet - h * 42 / 100;
    const int torsoW = (h * (golem ? 34 : 22) / 100) * wp / 100;
    const int legW = std::max(3, h * (golem ? 12 : 8) / 100);
    const int armW = std::max(2, h * (golem ? 10 : 6) / 100);
    const int armLength = h * (l.reach ? 40 : 34) / 100;

    // Wings and capes behind the body; seen from behind they are in front.
    auto wings = [&] {
        if (!l.wings)
            return;
        const int span = (h * 45 / 100) * (f.view.index == 2 ? 60 : 100) / 100;
        // Wings beat twice per walking cycle, by up to h / 20 pixels; the loop stays seamless
        // because a whole number of beats fits the cycle.
        const int flap = isin(f.phase * 2) * h / 20 / 1024;
        for (int s : { -1, 1 }) {
            if (f.view.index == 2 && s > 0)
                continue;
            const int wx = f.cx + s * torsoW / 3;
            c.fillPolygon({ { wx, shoulderY + 2 }, { wx + s * span, shoulderY - h / 6 + flap }, { wx + s * span * 3 / 4, shoulderY + h / 8 + flap },
                              { wx + s * span / 3, shoulderY + h / 5 } },
                shade(l.skin, l.skinLevel - 3 + (f.view.back() ? 1 : 0)));
            c.line(wx, shoulderY + 2, wx + s * span, shoulderY - h / 6 + flap, shade(l.skin, l.skinLevel - 5));
        }
    };
    auto cape = [&] {
        if (!l.cape)
            return;
        const int sway = stride * h / 40 / 1024;
        c.fillPolygon({ { f.cx - torsoW / 2 - 2, shoulderY }, { f.cx + torsoW / 2 + 2, shoulderY },
                          { f.cx + torsoW * 8 / 10 + sway, f.feet - 2 }, { f.cx - torsoW * 8 / 10 + sway, f.feet - 2 } },
            shade(l.cloth, f.view.back() ? l.clothLevel : l.clothLevel - 3));
    };
    // Later drawing covers earlier, so what hangs behind the creature comes first here, and last,
    // at the end, when it is seen from behind.
    if (!f.view.back()) {
        wings();
        cape();
    }
    if (l.tail && !f.view.back()) {
        const int dir = f.view.index == 0 ? 1 : -1;
        c.taper(f.cx, hipY, f.cx + dir * h / 4, f.feet - 2 + stride * 2 / 1024, h / 14, 2, skinShade(l, -2));
    }

    // Legs: a walking stride; from the side they scissor.
    if (l.serpentTail) {
        // Eight overlapping ellipses form the tail from the hips down. The step of 180 per ellipse
        // bends it and the phase makes the bend travel; the radius shrinks by one pixel at each
        // second ellipse.
        for (int k = 0; k < 8; ++k) {
            const int x = f.cx + (isin(k * 180 + f.phase) * torsoW / 2) / 1024;
            const int y = hipY + k * (f.feet - hipY) / 8;
            c.fillEllipse(x, y, torsoW / 2 - k / 2 + 1, (f.feet - hipY) / 8 + 1, shade(Leaf, 7 + k % 2 * 2));
        }
        c.fillEllipse(f.cx, f.feet - 2, torsoW, 3, shade(Leaf, 6));
    } else if (l.robe) {
        const int sway = stride * h / 60 / 1024;
        c.fillPolygon({ { f.cx - torsoW / 2, hipY - h / 10 }, { f.cx + torsoW / 2, hipY - h / 10 }, { f.cx + torsoW * 7 / 10 + sway, f.feet },
                          { f.cx - torsoW * 7 / 10 + sway, f.feet } },
            clothShade(l, -1));
    } else {
        for (int s : { -1, 1 }) {
            int footX, footY;
            if (side) {
                // Opposite signs of s swing the two legs apart from the one hip and let them cross
                // when the stride passes zero.
                limbEnd(f.cx, hipY, s * stride * 220 / 1024, f.feet - hipY, footX, footY);
            } else {
                footX = f.cx + s * (torsoW / 4 + legW / 3);
                // Outside the profile the swing is not drawn, and a foot is lifted by 2 pixels
                // instead. The signs of s differ, so the feet are never up together.
                footY = f.feet - (s * stride > 300 ? 2 : 0);
            }
            const int hipX = side ? f.cx : f.cx + s * torsoW / 4;
            c.taper(hipX, hipY, footX, footY - 2, legW, legW - 1, shade(l.legs, (s < 0 ? 7 : 5) + (golem ? 2 : 0)));
            c.fillRect(footX - legW / 2 - (side ? 0 : 1), footY - 3, legW + 2 + (side ? 2 : 0), 3, shade(l.legs, 3));
        }
    }

    // Body.
    if (golem) {
        c.fillRect(f.cx - torsoW / 2, shoulderY, torsoW, hipY - shoulderY + 2, skinShade(l, 0));
        c.fillRect(f.cx - torsoW / 2, shoulderY, torsoW, 2, skinShade(l, 3));
        c.fillRect(f.cx - torsoW / 2, hipY - 1, torsoW, 3, skinShade(l, -3));
        for (int k = 0; k < 4; ++k) // seams or rivets
            c.set(f.cx - torsoW / 2 + 2 + k * torsoW / 4, shoulderY + 3 + k % 2 * (hipY - shoulderY) / 2, skinShade(l, 5));
    } else {
        c.fillRect(f.cx - torsoW / 2, shoulderY + 2, torsoW, hipY - shoulderY, clothShade(l, 0));
        c.fillEllipse(f.cx, shoulderY + 2, torsoW / 2, 3, clothShade(l, 0));
        c.fillRect(f.cx - torsoW / 2, shoulderY + 2, std::max(1, torsoW / 6), hipY - shoulderY - 2, clothShade(l, 2));
        c.fillRect(f.cx + torsoW / 2 - std::max(1, torsoW / 6), shoulderY + 2, std::max(1, torsoW / 6), hipY - shoulderY - 2, clothShade(l, -2));
        if (l.ribs && !f.view.back())
            for (int y = shoulderY + 4; y < hipY - 2; y += 3)
                c.fillRect(f.cx - torsoW / 3, y, torsoW * 2 / 3, 1, shade(Grey, 4));
    }

    // Arms swing against the legs; an attack raises the weapon arm high.
    for (int s : { -1, 1 }) {
        // The arm kept in profile is s = -1, which is the one that holds the weapon and strikes.
        if (side && s > 0)
            continue;
        const int sx = side ? f.cx + turn : f.cx + s * (torsoW / 2 + armW / 3);
        // The arms move opposite to each other about a resting spread: at full stride a biped's
        // arm on the right of the picture is at 40 - 120 = -80 and the other at 80.
        int angle = s * (golem ? 30 : 40) - s * stride * 120 / 1024;
        if (side)
            angle = stride * 200 / 1024;
        if (l.reach) {
            // Arms stretched toward where the creature looks: at the viewer
            // (short, from the front), to the right (from the sides).
            const int v = f.view.index;
            angle = (v == 0 || v == 4) ? s * 25 : 330 + s * 20;
        }
        // Comes after the reach case so that an attack wins for the weapon arm; the other arm
        // keeps the angle set above.
        if (f.attack && s < 0)
            angle = -560 + stride * 120 / 1024;
        int ex, ey;
        const int length = l.reach && f.view.index == 0 ? armLength * 2 / 3 : armLength;
        limbEnd(sx, shoulderY + 3, angle, length, ex, ey);
        const uint8_t limb = golem ? skinShade(l, s < 0 ? 1 : -1) : clothShade(l, s < 0 ? 1 : -1);
        c.taper(sx, shoulderY + 3, ex, ey, armW + 1, armW, limb);
        c.fillCircle(ex, ey, armW / 2 + (golem ? 2 : 0), skinShade(l, 1));
        if (l.weapon == Weapon::Claws)
            for (int k = -1; k <= 1; ++k)
                c.line(ex + k * 2, ey + 1, ex + k * 3, ey + 4, shade(Grey, 14));
        if (s < 0)
            weaponAt(c, l.weapon, ex, ey, h, f.attack, side ? 1 : -1);
        // The shield is on the arm that the profile leaves out, so it shows in the front and
        // front-side views alone.
        if (s > 0 && l.shield && !f.view.back()) {
            c.fillEllipse(ex, ey - h / 12, h / 10, h / 7, shade(Blood, 7));
            c.frameEllipse(ex, ey - h / 12, h / 10, h / 7, shade(Gold, 10));
        }
    }

    // Head.
    const int headRx = headR * (side ? 9 : 10) / 10;
    c.fillRect(headCx - headR / 3, headCy + headR - 2, headR * 2 / 3 + 1, shoulderY - headCy - headR + 4, skinShade(l, -1));
    if (golem)
        c.fillRect(headCx - headRx, headCy - headR, 2 * headRx + 1, 2 * headR, skinShade(l, 1));
    else
        c.fillEllipse(headCx, headCy, headRx, headR, l.skull ? shade(Stone, 13) : skinShade(l, 1));
    if (!f.view.face() && l.plan != Plan::Golem) // the back of the head
        c.fillEllipse(headCx, headCy - headR / 3, headRx, headR * 2 / 3, l.skull ? shade(Stone, 11) : skinShade(l, -2));
    if (l.mane)
        c.fillEllipse(headCx - turn, headCy - headR / 3, headRx + 2, headR * 2 / 3, shade(Wood, 4));
    if (l.snout && f.view.index != 4) {
        const int dir = turn > 0 ? 1 : 0;
        // From the front dir is 0, so the length widens the snout without moving it: a radius of 9
        // gives 4 + 3 = 7. In profile it gives 9 * 4 / 2 = 18, and the snout moves that far right.
        const int length = headR * (1 + turn) / 2 + (turn == 0 ? headR / 3 : 0);
        c.fillEllipse(headCx + dir * length, headCy + headR / 3, headR / 2 + (turn == 0 ? 1 : 0) + length / 3, headR / 2, skinShade(l, 0));
        if (f.view.face())
            c.set(headCx + dir * length * 2 - (turn == 0 ? 1 : 0), headCy + headR / 4, kInk);
    }
    if (l.ears)
        for (int s : { -1, 1 })
            if (!(side && s > 0))
                c.fillPolygon({ { headCx + s * headRx, headCy - 1 }, { headCx + s * (headRx + headR), headCy - headR }, { headCx + s * headRx, headCy + 2 } },
                    skinShade(l, 2));
    if (l.horns)
        for (int s : { -1, 1 }) {
            const int hx = headCx + s * headRx * 2 / 3 + (side ? 0 : 0);
            c.fillPolygon({ { hx - 2, headCy - headR + 2 }, { hx + 2, headCy - headR + 2 }, { hx + s * headR, headCy - headR * 2 } }, shade(Stone, 14));
        }
    if (l.helmet) {
        c.fillEllipse(headCx, headCy - headR / 3, headRx + 2, headR * 2 / 3 + 1, shade(Grey, 10));
        c.fillRect(headCx - headRx - 2, headCy - headR / 3, 2 * headRx + 5, 2, shade(Grey, 7));
        c.fillRect(headCx - 1, headCy - headR - 3, 3, 3, shade(Blood, 10));
    }
    if (l.crown)
        c.fillPolygon({ { headCx - headRx, headCy - headR / 2 }, { headCx - headRx, headCy - headR - 2 }, { headCx, headCy - headR },
                          { headCx + headRx, headCy - headR - 2 }, { headCx + headRx, headCy - headR / 2 } },
            shade(Gold, 12));
    if (l.snakeHair)
        for (int k = 0; k < 7; ++k) {
            // The seven snakes spread over 6/14 of a turn on the upper side of the head. Each has
            // its own phase offset, so they writhe out of step, by at most 1024 / 20 = 51 angle
            // units.
            const int a = k * (kTurn / 14) - kTurn / 4 + isin(f.phase + k * 200) / 20;
            int x, y;
            limbEnd(headCx, headCy - headR / 2, kTurn / 2 + a, headR * 2, x, y);
            c.thickLine(headCx, headCy - headR / 2, x, y, 2, shade(Leaf, 8 + k % 3));
        }
    if (f.view.face()) {
        const int eyeY = headCy - headR / 4;
        const int eyeX = headCx + turn * headR / 3;
        // The eyes close up as the head turns: with a radius of 14 the spacing is 6 from the front
        // and 2 at the front-side view, where they have also moved 9 pixels.
        eyesAt(c, l, eyeX, eyeY, side ? 0 : headR * (3 - turn) / 7, std::max(2, headR / 3), !side);
        // One kind of mouth at most is drawn: a skull's dark gap, else tusks, else a plain line,
        // which a snout suppresses.
        if (l.skull)
            c.fillRect(eyeX - headR / 3, headCy + headR / 3, headR * 2 / 3, 2, kInk);
        else if (l.tusks)
            for (int s : { -1, 1 })
                c.fillRect(eyeX + s * headR / 3, headCy + headR / 2, 1, 3, shade(Grey, 15));
        else if (!l.snout)
            c.fillRect(eyeX - headR / 3, headCy + headR / 2, headR * 2 / 3, 1, skinShade(l, -4));
    }
    if (f.view.back()) {
        wings();
        cape();
        if (l.tail)
            c.taper(f.cx, hipY, f.cx + stride * h / 12 / 1024, f.feet - 2, h / 14, 2, skinShade(l, -1));
    }
}

// ---- four-legged beasts ----

void drawQuadruped(Frame& f)
{
    const Look& l = f.look;
    Canvas& c = f.c;
    const int h = f.h;
    const int v = f.view.index;
    const int stride = isin(f.phase);
    const int bodyH = h * 40 / 100;
    const int legLength = h * 38 / 100;
    const int bodyY = f.feet - legLength - bodyH / 2;
    // Body length on screen shrinks toward the front and back views.
    const int lengths[] = { 30, 70, 100, 70, 30 };
    const int bodyL = (h * 110 / 100) * lengths[v] / 100;
    // The back-side view faces left, so head, tail and leg pairs all swap sides through this one
    // sign.
    const int dir = v <= 2 ? 1 : -1; // which way the head lies
    const int headX = f.cx + dir * (v == 0 || v == 4 ? 0 : bodyL / 2);
    const int headY = bodyY - bodyH / 3;
    const int headR = h * 16 / 100;
    auto legs = [&](bool front) {
        for (int s : { -1, 1 }) {
            const int along = front ? 1 : -1;
            int x = f.cx + dir * along * bodyL * 4 / 10;
            if (v == 0 || v == 4)
                x = f.cx + s * bodyH / 3;
            else
                x += s * 2;
            // In profile the product s * along gives diagonal legs the same swing, as in a trot:
            // front s = 1 and hind s = -1 both take +stride. In the other views the swing is a
            // third as large and depends on s alone.
            const int swing = (v == 2 ? s * along * stride : s * stride / 3) * h / 12 / 1024;
            c.taper(x, bodyY + bodyH / 4, x + swing, f.feet - 1, h / 10, h / 14, shade(l.skin, l.skinLevel - 2 + (s > 0 ? 1 : 0)));
        }
    };
    // Tail at the back.
    const int tailX = f.cx - dir * (v == 0 || v == 4 ? 0 : bodyL / 2);
    if (v != 4)
        c.taper(tailX, bodyY - bodyH / 4, tailX - dir * h / 4, bodyY - bodyH / 2 + stride * h / 16 / 1024, h / 12, 2, shade(l.skin, l.skinLevel - 1));
    // The pair farther from the viewer is drawn first, then the body, then the nearer pair: hind
    // legs come first in the front views and in profile, front legs in the views from behind.
    if (v <= 2)
        legs(false);
    else
        legs(true);
    // The second term keeps the body round when foreshortened: for h = 100 seen from the front
    // half the length is 16, but 40 * 2 / 3 = 26 is used.
    c.fillEllipse(f.cx, bodyY, std::max(bodyL / 2, bodyH * 2 / 3), bodyH / 2, shade(l.skin, l.skinLevel));
    c.fillEllipse(f.cx, bodyY - bodyH / 5, std::max(bodyL / 2, bodyH * 2 / 3) - 2, bodyH / 5, shade(l.skin, l.skinLevel + 2));
    if (v <= 2)
        legs(true);
    else
        legs(false);
    if (v == 4) {
        c.taper(f.cx, bodyY - bodyH / 3, f.cx + stride * h / 10 / 1024, bodyY - bodyH - h / 10, h / 10, 2, shade(l.skin, l.skinLevel - 1));
        return;
    }
    // Head with ears and a muzzle pointing at the viewer or to the side.
    c.fillEllipse(headX, headY, headR, headR, shade(l.skin, l.skinLevel + 1));
    for (int s : { -1, 1 })
        c.fillPolygon({ { headX + s * headR / 2 - 2, headY - headR + 2 }, { headX + s * headR / 2 + 2, headY - headR + 2 },
                          { headX + s * headR * 2 / 3, headY - headR * 2 } },
            shade(l.skin, l.skinLevel - 1));
    if (v == 0) {
        c.fillEllipse(headX, headY + headR / 2, headR / 2, headR / 2, shade(l.skin, l.skinLevel + 3));
        c.fillRect(headX - 1, headY + headR / 3, 3, 2, kInk);
        eyesAt(c, l, headX, headY - headR / 3, headR / 2, std::max(2, headR / 4), true);
    } else {
        const int mx = headX + dir * headR;
        c.fillEllipse(mx, headY + headR / 3, headR * 2 / 3, headR / 2, shade(l.skin, l.skinLevel + 2));
        c.set(mx + dir * headR * 2 / 3, headY + headR / 4, kInk);
        if (v <= 2)
            eyesAt(c, l, headX + dir * headR / 3, headY - headR / 3, 0, std::max(2, headR / 4), false);
        if (f.attack)
            c.fillRect(mx - headR / 2, headY + headR / 2, headR, 2, shade(Blood, 9));
    }
}

// ---- spiders ----

void drawSpider(Frame& f)
{
    const Look& l = f.look;
    Canvas& c = f.c;
    const int h = f.h;
    const int v = f.view.index;
    const int stride = isin(f.phase);
    const int bodyY = f.feet - h * 45 / 100;
    const int spread = (h * 130 / 100) * f.view.widthPercent() / 100;
    for (int leg = 0; leg < 4; ++leg)
        for (int s : { -1, 1 }) {
            // Neighbouring legs, and the two legs of a pair, lift in opposite directions. Just the
            // knees move, by up to h / 14; the feet stay on the ground.
            const int lift = ((leg + (s > 0 ? 1 : 0)) % 2 ? stride : -stride) * h / 14 / 1024;
            // Each leg bends up to a knee and down to a foot, the front
            // pairs reaching furthest out.
            const int kneeX = f.cx + s * spread * (3 + leg) / 10;
            const int kneeY = bodyY - h / 3 + leg * h / 16 + lift;
            // Leg 0 has its knee at 3/10 of the spread and its foot at 4/10, leg 3 at 6/10 and at
            // the full spread. halfWidth() therefore reserves twice the spread.
            const int footX = f.cx + s * spread * (2 + leg) / 5;
            c.thickLine(f.cx + s * 3, bodyY, kneeX, kneeY, 2, shade(l.skin, l.skinLevel + 1));
            c.thickLine(kneeX, kneeY, footX, f.feet - 1, 2, shade(l.skin, l.skinLevel));
        }
    const bool backView = v >= 3;
    const int abdomenY = bodyY - (backView ? 0 : h / 10);
    const int abdomenR = h * 28 / 100;
    c.fillEllipse(f.cx - (v == 2 ? h / 4 : 0), abdomenY, abdomenR * f.view.widthPercent() / 100 + 2, abdomenR, shade(l.skin, l.skinLevel - 1));
    c.fillEllipse(f.cx - (v == 2 ? h / 4 : 0), abdomenY - abdomenR / 3, abdomenR / 3, abdomenR / 3, shade(Blood, 9)); // marking
    if (!backView) {
        const int headX = f.cx + (v == 2 ? h / 8 : (v == 1 ? h / 10 : 0));
        c.fillEllipse(headX, bodyY + h / 12, h / 6, h / 7, shade(l.skin, l.skinLevel + 1));
        for (int k = 0; k < (v == 2 ? 2 : 4); ++k)
            c.fillRect(headX - h / 10 + k * h / 16 + (v == 2 ? h / 12 : 0), bodyY + h / 14 - k % 2 * 2, 2, 2, shade(l.eyes, 14));
        if (f.attack)
            for (int s : { -1, 1 })
                c.thickLine(headX + s * 3, bodyY + h / 6, headX + s * 5, bodyY + h / 4, 2, shade(Grey, 14));
    }
}

// ---- ghosts and wraiths: texels below 14 darken what is behind them ----

void drawSpirit(Frame& f)
{
    const Look& l = f.look;
    Canvas& c = f.c;
    const int h = f.h;
    const int v = f.view.index;
    const int wave = f.phase;
    const int top = f.feet - h;
    const int w = (h * 40 / 100) * f.view.widthPercent() / 100;
    // Shadow strength: the body darkens by its texel value (1..13).
    const int body = l.skinLevel;
    // The outline runs across the shoulders, down the right side, along the hem from right to
    // left, and up the left side. Counting k down keeps that order; counting up would make the
    // sides cross.
    std::vector<Point> robe;
    robe.push_back({ f.cx - w / 4, top + h / 6 });
    robe.push_back({ f.cx + w / 4, top + h / 6 });
    robe.push_back({ f.cx + w / 2, top + h * 2 / 3 });
    const int tatters = 5;
    for (int k = tatters; k >= 0; --k) {
        // In profile the hem trails: its left end moves h / 6 to the left and its right end not at
        // all.
        const int x = f.cx - w / 2 + (w * k) / tatters + (v == 2 ? -(h / 6) * (tatters - k) / tatters : 0);
        // Odd points are h / 10 higher, which cuts the hem into tatters, and the phase step of 240
        // makes the wave run along it.
        const int y = f.feet - h / 12 - ((k % 2) ? h / 10 : 0) + isin(wave + k * 240) * h / 30 / 1024;
        robe.push_back({ x, y });
    }
    robe.push_back({ f.cx - w / 2, top + h * 2 / 3 });
    // The level is written as a raw texel and not through shade(), because its value is the
    // strength of the darkening.
    c.fillPolygon(robe, static_cast<uint8_t>(body));
    // Darker folds down the middle and a lighter rim.
    c.fillRect(f.cx - w / 8, top + h / 4, std::max(1, w / 8), h / 2, static_cast<uint8_t>(std::min(13, body + 3)));
    // Sleeves reaching forward.
    for (int s : { -1, 1 }) {
        if (v == 2 && s < 0)
            continue;
        const int reach = f.attack ? h / 3 : h / 5;
        const int ax = f.cx + s * w / 3 + (v == 2 ? w / 3 : 0);
        // The sleeve value is held at 1 or more; 0 would be transparent.
        c.taper(ax, top + h / 4, ax + (v == 2 ? reach : s * reach / 2), top + h / 3 + isin(wave + s * 300) * h / 24 / 1024, w / 4, w / 8,
            static_cast<uint8_t>(std::max(1, body - 2)));
    }
    // Hood, with a face of darkness and burning eyes on the front views.
    const int hoodX = f.cx + f.view.turn() * w / 10;
    c.fillEllipse(hoodX, top + h / 8, w / 3, h / 9, static_cast<uint8_t>(std::max(1, body - 1)));
    if (f.view.face()) {
        c.fillEllipse(hoodX + f.view.turn() * 2, top + h / 7, w / 5, h / 14, 13);
        eyesAt(c, l, hoodX + f.view.turn() * 3, top + h / 8, v == 2 ? 0 : std::max(2, w / 10), std::max(2, h / 40), v != 2);
    }
}

// ---- the table of looks ----

Look lookOf(const std::string& prefix)
{
    // A prefix without a branch below keeps the defaults and so becomes a plain unarmed biped. The
    // comparison is exact, so the prefixes must match kCreatureKinds letter for letter.
    Look l;
    if (prefix == "DEAMON") {
        l.height = 660; l.width = 420; l.skin = Blood; l.skinLevel = 8; l.cloth = Blood; l.clothLevel = 6; l.legs = Blood;
        l.horns = l.wings = l.tail = true; l.eyes = Gold; l.weapon = Weapon::Claws; l.bits = 8;
    } else if (prefix == "GHOST") {
        // For a spirit skinLevel is the darkening strength, so 5 here is fainter than the wraith's
        // 10; the skin ramp is not read.
        l.plan = Plan::Spirit; l.height = 620; l.width = 300; l.skinLevel = 5; l.eyes = Ice; l.bits = 4;
    } else if (prefix == "GHOUL") {
        l.height = 560; l.skin = Moss; l.skinLevel = 7; l.cloth = Stone; l.clothLevel = 5; l.legs = Moss; l.hunched = true;
        l.weapon = Weapon::Claws; l.eyes = Blood; l.reach = true;
    } else if (prefix == "GOBLIN") {
        l.height = 450; l.width = 260; l.skin = Leaf; l.skinLevel = 7; l.cloth = Wood; l.clothLevel = 6; l.legs = Wood; l.ears = true;
        l.weapon = Weapon::Dagger; l.eyes = Gold; l.bits = 7;
    } else if (prefix == "GUARD0") {
        l.height = 620; l.cloth = Blue; l.clothLevel = 7; l.legs = Grey; l.weapon = Weapon::Spear; l.shield = true; l.eyes = Blue;
        l.helmet = true;
    } else if (prefix == "HOM") {
        l.height = 360; l.width = 340; l.skin = Purple; l.skinLevel = 8; l.cloth = Purple; l.clothLevel = 6; l.legs = Purple;
        l.wings = l.tail = l.ears = true; l.eyes = Gold; l.bits = 5;
    } else if (prefix == "HOUND") {
        l.plan = Plan::Quadruped; l.height = 380; l.skin = Blood; l.skinLevel = 4; l.eyes = Fire;
    } else if (prefix == "ICE") {
        // Golems set no cloth because drawBiped() paints their body and arms from the skin ramp.
        l.plan = Plan::Golem; l.height = 660; l.width = 400; l.skin = Ice; l.skinLevel = 9; l.legs = Ice; l.eyes = Blue;
    } else if (prefix == "IRON") {
        l.plan = Plan::Golem; l.height = 670; l.width = 420; l.skin = Grey; l.skinLevel = 8; l.legs = Grey; l.eyes = Fire;
    } else if (prefix == "LICH") {
        l.height = 640; l.skull = l.crown = l.robe = true; l.cloth = Purple; l.clothLevel = 4; l.skin = Stone; l.skinLevel = 12;
        l.weapon = Weapon::Staff; l.eyes = Leaf; l.bits = 8;
    } else if (prefix == "LIZARD") {
        l.height = 620; l.skin = Leaf; l.skinLevel = 6; l.cloth = Moss; l.clothLevel = 5; l.legs = Leaf; l.snout = l.tail = true;
        l.weapon = Weapon::Spear; l.eyes = Gold;
    } else if (prefix == "MEDUSA") {
        // The serpent tail takes the place of the legs, so no leg ramp is set.
        l.height = 620; l.width = 360; l.skin = Leaf; l.skinLevel = 10; l.cloth = Teal; l.clothLevel = 7; l.snakeHair = l.serpentTail = true;
        l.eyes = Blood; l.weapon = Weapon::Claws; l.bits = 8;
    } else if (prefix == "ORC") {
        l.height = 600; l.skin = Moss; l.skinLevel = 6; l.cloth = Brick; l.clothLevel = 5; l.legs = Wood; l.tusks = true;
        l.weapon = Weapon::Axe; l.eyes = Blood;
    } else if (prefix == "PAT") {
        l.height = 670; l.width = 400; l.skin = Wood; l.skinLevel = 6; l.cloth = Wood; l.clothLevel = 4; l.legs = Wood; l.horns = l.snout = true;
        l.mane = true; l.weapon = Weapon::Axe; l.eyes = Blood;
    } else if (prefix == "RAT") {
        // Three bits leave 7 colours besides the transparent one, shared by fur, eyes, outline and
        // label.
        l.plan = Plan::Quadruped; l.height = 200; l.skin = Wood; l.skinLevel = 7; l.eyes = Blood; l.bits = 3;
    } else if (prefix == "SKELE") {
        l.height = 600; l.width = 260; l.skull = l.ribs = true; l.skin = Stone; l.skinLevel = 12; l.cloth = Stone; l.clothLevel = 11;
        l.legs = Stone; l.weapon = Weapon::Sword; l.eyes = Blood;
    } else if (prefix == "SPIDER") {
        l.plan = Plan::Spider; l.height = 340; l.skin = Purple; l.skinLevel = 4; l.eyes = Blood; l.bits = 6;
    } else if (prefix == "STONE") {
        l.plan = Plan::Golem; l.height = 650; l.width = 400; l.skin = Stone; l.skinLevel = 7; l.legs = Stone; l.eyes = Gold;
    } else if (prefix == "SWOLF0") {
        l.plan = Plan::Quadruped; l.height = 360; l.skin = Grey; l.skinLevel = 12; l.eyes = Ice;
    } else if (prefix == "DRASK0") {
        l.height = 640; l.cloth = Grey; l.clothLevel = 3; l.skin = Skin; l.skinLevel = 10; l.cape = true; l.legs = Grey;
        l.weapon = Weapon::Sword; l.eyes = Blood; l.crown = true;
    } else if (prefix == "TROLL") {
        l.height = 660; l.width = 420; l.skin = Moss; l.skinLevel = 8; l.cloth = Wood; l.clothLevel = 5; l.legs = Moss; l.ears = true;
        l.hunched = true; l.weapon = Weapon::Club; l.eyes = Gold;
    } else if (prefix == "VAMPIRE") {
        l.height = 640; l.cloth = Blood; l.clothLevel = 3; l.skin = Stone; l.skinLevel = 13; l.cape = true; l.legs = Grey;
        l.eyes = Blood; l.weapon = Weapon::Claws;
    } else if (prefix == "WOLF0") {
        l.plan = Plan::Quadruped; l.height = 360; l.skin = Stone; l.skinLevel = 6; l.eyes = Gold;
    } else if (prefix == "WRAITH") {
        l.plan = Plan::Spirit; l.height = 640; l.width = 300; l.skinLevel = 10; l.eyes = Blood; l.bits = 4;
    } else if (prefix == "ZOMBIE") {
        l.height = 600; l.skin = Moss; l.skinLevel = 9; l.cloth = Stone; l.clothLevel = 6; l.legs = Wood; l.reach = true; l.eyes = Gold;
    }
    return l;
}

// Half the body's width in pixels for a view.
int halfWidth(const Look& l, int scale, int view)
{
    int world = l.width;
    if (l.plan == Plan::Quadruped) {
        const int lengths[] = { 30, 70, 100, 70, 30 };
        // A height of 360 in profile gives 396 + 180 = 576, the 180 making room for head and tail;
        // at scale 100 that is 57 / 2 + 3 = 31 pixels.
        world = std::max(l.height * 110 / 100 * lengths[view] / 100 + l.height / 2, l.height * 60 / 100);
    } else if (l.plan == Plan::Spider) {
        // Matches the feet in drawSpider(), which stand up to one spread to either side: a height
        // of 340 gives 442 * 2 + 20 = 904 from the front.
        world = l.height * 130 / 100 * View { view }.widthPercent() / 100 * 2 + 20;
    } else if (view == 2 && l.plan != Plan::Spirit) {
        world = l.width * 3 / 4;
    }
    if (l.reach && view >= 1 && view <= 3)
        world = std::max(world, l.height * 105 / 100); // arms stretched to one side
    return world * scale / 1000 / 2 + 3;
}

std::vector<Canvas> creatureFile(const CreatureKind& kind, const Look& look, int file)
{
    const int index = file - 1;
    // The attack is drawn from the front but takes its scale, anchor and offset from the sixth
    // entries of the table.
    const int view = file == 6 ? 0 : index;
    const int scale = kind.scales[static_cast<size_t>(index)];
    const int anchor = kind.anchors[static_cast<size_t>(index)];
    const int offset = kind.offsets[static_cast<size_t>(index)];
    const std::string label = lowerBaseName(kind.prefix) + " " + std::to_string(file);
    const int body = look.height * scale / 1000;
    const int half = halfWidth(look, scale, view) + (file == 6 ? body / 6 : 0);
    // The figure stands on its anchor when it can; a small anchor shifts the
    // body right so that it stays whole, a large one widens the frame.
    const int centre = std::max(anchor, half + 1);
    // With half = 30 an anchor of 10 puts the centre at 31 and the width is at least 63; an anchor
    // of 50 gives 50 and 82. A long label can widen the frame further.
    const int width = std::max({ centre + half + 2, anchor + 2, smallFont().textWidth(label) + 4 });
    const int labelRows = 9;
    // A negative offset adds that many empty rows under the feet: -5 puts the feet on row height -
    // 6. Positive offsets do not change the frame.
    const int lowered = offset < 0 ? -offset : 0;
    const int height = labelRows + body + lowered;
    const int feet = height - 1 - lowered;
    const int frames = file == 6 ? 5 : look.frames;

    std::vector<Canvas> out;
    for (int t = 0; t < frames; ++t) {
        Canvas c(width, height, 0);
        // The phase stops one step short of kTurn, since frame 0 already shows that pose and a
        // repeat would make the loop stutter.
        Frame f { c, look, View { view }, centre, feet, body, (t * kTurn) / frames, file == 6 };
        switch (look.plan) {
        case Plan::Biped:
        case Plan::Golem: drawBiped(f); break;
        case Plan::Quadruped: drawQuadruped(f); break;
        case Plan::Spider: drawSpider(f); break;
        case Plan::Spirit: drawSpirit(f); break;
        }
        if (look.plan != Plan::Spirit) {
            // The outline comes before the label, which brings its own, and goes round the
            // finished figure so that its parts do not get ink between them.
            Canvas withOutline = c;
            withOutline.outline(kInk);
            c = withOutline;
        }
        // The name and the file number, above the head.
        c.textOutlined(2, 1, label, shade(Gold, 14), kInk);
        out.push_back(c);
    }
    return out;
}

} // namespace

void addCreatures(ArchiveBuilder& archive)
{
    for (const CreatureKind& kind : kCreatureKinds) {
        const Look look = lookOf(kind.prefix);
        for (int file = 1; file <= 6; ++file) {
            const std::string name = std::string(kind.prefix) + std::to_string(file) + ".CFA";
            // The callback holds look by reference, and look lasts for one pass of the outer loop,
            // so it has to run before addEntry() returns.
            addEntry(archive, name, [&kind, &look, file] {
                // encodeCfa() throws when the frames hold more colours than the table has entries,
                // so reduction comes first. Spirits skip it and must stay within 16 values at
                // their 4 bits, the transparent 0 included.
                std::vector<Canvas> frames = creatureFile(kind, look, file);
                // Shadow creatures keep their texel values exactly.
                if (look.plan != Plan::Spirit)
                    reduceColours(frames, (1 << look.bits) - 1);
                // creatureFile() gives all frames of a file the same size, so the first can speak
                // for the rest.
                const Canvas& first = frames.front();
                return encodeCfa(CfaImage { static_cast<uint32_t>(first.width()), static_cast<uint32_t>(first.height()), framePixels(frames) },
                    look.bits);
            });
        }
    }
}

} // namespace qm::demo
