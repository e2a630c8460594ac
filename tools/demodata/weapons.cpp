// Weapon and cursor images (".CIF"): the nine steering arrows, the hand and
// six weapons. A weapon file holds 33 frames: six swings of five frames
// (0-4 a downward chop, 5-9 down to the left, 10-14 a slash to the left,
// 15-19 a slash to the right, 20-24 down to the right, 25-29 an upward
// thrust) and the raise (30 low, 31, 32 ready). Each frame is cut to the
// weapon's bounds and placed on the 320x146 view by its display offset.

#include "tools/demodata/art_math.h"
#include "tools/demodata/canvas.h"
#include "tools/demodata/catalogue.h"
#include "tools/demodata/demo_palette.h"
#include "tools/demodata/dfa_cif_writer.h"
#include "tools/demodata/families.h"
#include "tools/demodata/sprite_art.h"

#include <string>

namespace qm::demo {

namespace {

constexpr int kViewWidth = 320;
constexpr int kViewHeight = 146;

enum class WeaponShape { Sword, Axe, Hammer, Mace, Staff, Star };

// A pose: the fist at (x, y), the weapon pointing along `angle` (1440 per
// turn, 0 = straight up, growing clockwise), `reach` percent of its length
// (less when it points into the screen).
struct Pose {
    int x, y, angle, reach;
};

Pose mix(const Pose& a, const Pose& b, int t, int n)
{
    return { a.x + (b.x - a.x) * t / n, a.y + (b.y - a.y) * t / n, a.angle + (b.angle - a.angle) * t / n, a.reach + (b.reach - a.reach) * t / n };
}

void along(const Pose& p, int distance, int& x, int& y)
{
    x = p.x + isin(p.angle) * distance * p.reach / 100 / 1024;
    y = p.y - icos(p.angle) * distance * p.reach / 100 / 1024;
}

void drawWeapon(Canvas& c, WeaponShape shape, const Pose& p)
{
    int tipX, tipY, backX, backY, guardX, guardY;
    const int length = shape == WeaponShape::Staff ? 130 : 100;
    along(p, length, tipX, tipY);
    along(p, -14, backX, backY);
    along(p, 8, guardX, guardY);
    switch (shape) {
    case WeaponShape::Sword: {
        c.taper(guardX, guardY, tipX, tipY, 13, 3, shade(Grey, 11));
        int midX, midY;
        along(p, length * 3 / 4, midX, midY);
        c.thickLine(guardX, guardY, midX, midY, 2, shade(Grey, 14)); // the lit edge of the fuller
        int ax, ay, bx, by;
        along(Pose { guardX, guardY, p.angle + kTurn / 4, 100 }, 14, ax, ay);
        along(Pose { guardX, guardY, p.angle - kTurn / 4, 100 }, 14, bx, by);
        c.thickLine(ax, ay, bx, by, 4, shade(Gold, 10));
        c.thickLine(p.x, p.y, backX, backY, 4, shade(Wood, 5));
        c.fillCircle(backX, backY, 3, shade(Gold, 12));
        break;
    }
    case WeaponShape::Axe:
    case WeaponShape::Hammer:
    case WeaponShape::Mace:
    case WeaponShape::Star:
    case WeaponShape::Staff: {
        int headX, headY;
        along(p, length - 12, headX, headY);
        c.thickLine(backX, backY, shape == WeaponShape::Star ? headX : tipX, shape == WeaponShape::Star ? headY : tipY, 4, shade(Wood, 7));
        if (shape == WeaponShape::Axe) {
            int ex, ey, fx, fy;
            along(Pose { tipX, tipY, p.angle - kTurn / 4, 100 }, 22, ex, ey);
            along(Pose { headX, headY, p.angle - kTurn / 4, 100 }, 24, fx, fy);
            c.fillPolygon({ { tipX, tipY }, { ex, ey }, { fx, fy }, { headX, headY } }, shade(Grey, 10));
            c.thickLine(ex, ey, fx, fy, 2, shade(Grey, 14));
        } else if (shape == WeaponShape::Hammer) {
            int ax, ay, bx, by;
            along(Pose { tipX, tipY, p.angle + kTurn / 4, 100 }, 12, ax, ay);
            along(Pose { tipX, tipY, p.angle - kTurn / 4, 100 }, 12, bx, by);
            c.thickLine(ax, ay, bx, by, 10, shade(Grey, 8));
            c.thickLine(ax, ay, bx, by, 3, shade(Grey, 12));
        } else if (shape == WeaponShape::Mace) {
            c.fillCircle(tipX, tipY, 8, shade(Grey, 9));
            for (int k = 0; k < 8; ++k) {
                int sx, sy;
                along(Pose { tipX, tipY, k * (kTurn / 8), 100 }, 12, sx, sy);
                c.thickLine(tipX, tipY, sx, sy, 2, shade(Grey, 13));
            }
        } else if (shape == WeaponShape::Star) {
            // The ball hangs on a chain that trails behind the swing.
            int ballX, ballY;
            along(Pose { headX, headY, p.angle + kTurn / 6, 100 }, 26, ballX, ballY);
            for (int k = 0; k <= 6; ++k)
                c.fillCircle(headX + (ballX - headX) * k / 6, headY + (ballY - headY) * k / 6, 1, shade(Grey, 11));
            c.fillCircle(ballX, ballY, 7, shade(Grey, 8));
            for (int k = 0; k < 6; ++k) {
                int sx, sy;
                along(Pose { ballX, ballY, k * (kTurn / 6), 100 }, 11, sx, sy);
                c.line(ballX, ballY, sx, sy, shade(Grey, 14));
            }
        } else {
            drawGlow(c, tipX, tipY, 6, Ice, 14);
            c.thickLine(backX, backY, tipX, tipY, 2, shade(Wood, 10));
        }
        break;
    }
    }
    // The fist around the grip, its forearm toward the lower right.
    c.taper(p.x + 10, p.y + 10, p.x + 44, p.y + 48, 20, 24, shade(Blue, 6));
    c.taper(p.x + 4, p.y + 14, p.x + 38, p.y + 52, 5, 6, shade(Blue, 9));
    c.fillEllipse(p.x, p.y, 11, 9, shade(Skin, 9));
    for (int k = -1; k <= 1; ++k)
        c.line(p.x - 8, p.y + k * 4, p.x + 3, p.y + k * 4, shade(Skin, 6));
}

// The raise and the six swings.
Pose weaponPose(int frame)
{
    const Pose ready { 236, 118, -kTurn / 12, 100 };
    if (frame >= 30) {
        const Pose low { 262, 200, -kTurn / 14, 100 };
        return mix(low, ready, frame - 30, 2);
    }
    struct Swing {
        Pose from, to;
    };
    const Swing swings[6] = {
        { { 200, 40, -kTurn / 40, 100 }, { 150, 130, -kTurn * 3 / 8, 80 } },   // chop down
        { { 260, 40, kTurn / 10, 100 }, { 100, 130, -kTurn * 3 / 8, 90 } },    // down to the left
        { { 290, 90, kTurn / 5, 100 }, { 50, 100, -kTurn / 4, 100 } },         // slash to the left
        { { 40, 100, -kTurn / 4, 100 }, { 290, 90, kTurn / 5, 100 } },        // slash to the right
        { { 70, 40, -kTurn / 10, 100 }, { 250, 130, kTurn * 3 / 8, 90 } },     // down to the right
        { { 210, 150, -kTurn / 16, 100 }, { 170, 90, 0, 45 } },                // thrust
    };
    const Swing& swing = swings[frame / 5];
    return mix(swing.from, swing.to, frame % 5, 4);
}

// Draws on the whole view, then keeps the bounds of what was drawn.
CifFrame cutFrame(const Canvas& view, uint16_t encoding)
{
    int x0 = view.width(), y0 = view.height(), x1 = -1, y1 = -1;
    for (int y = 0; y < view.height(); ++y)
        for (int x = 0; x < view.width(); ++x)
            if (view.at(x, y) != 0) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    if (x1 < 0) { // nothing in view: a single transparent pixel
        x0 = y0 = x1 = y1 = 0;
    }
    const Canvas part = view.cropped(x0, y0, x1 - x0 + 1, y1 - y0 + 1);
    return CifFrame { static_cast<uint32_t>(x0), static_cast<uint32_t>(y0), static_cast<uint32_t>(part.width()),
        static_cast<uint32_t>(part.height()), part.pixels(), encoding };
}

Bytes weaponFile(WeaponShape shape, bool alternateEncodings)
{
    std::vector<CifFrame> frames;
    for (int frame = 0; frame < 33; ++frame) {
        Canvas view(kViewWidth, kViewHeight, 0);
        const Pose pose = weaponPose(frame);
        // Motion trail: where the tip passed since the previous frame.
        if (frame < 30 && frame % 5 != 0) {
            const Pose before = weaponPose(frame - 1);
            for (int k = 0; k < 6; ++k) {
                int x, y;
                along(mix(before, pose, k, 6), 90, x, y);
                view.fillCircle(x, y, 1 + k / 3, shade(Grey, 9 + k));
            }
        }
        drawWeapon(view, shape, pose);
        Canvas outlined = view;
        outlined.outline(kInk);
        frames.push_back(cutFrame(outlined, alternateEncodings && frame % 2 ? kCifRaw : kCifRle));
    }
    return encodeCif(frames);
}

// The hand: a fist that punches toward the middle and comes back.
Bytes handFile()
{
    std::vector<CifFrame> frames;
    for (int frame = 0; frame < 13; ++frame) {
        Canvas view(kViewWidth, kViewHeight, 0);
        const int t = frame <= 6 ? frame : 12 - frame;
        const int x = 250 - t * 14, y = 130 - t * 8, r = 14 - t;
        view.taper(x + 6, y + 8, x + 60, y + 60, 24 - t, 30, shade(Blue, 6));
        view.fillEllipse(x, y, r, r - 2, shade(Skin, 9));
        for (int k = -1; k <= 1; ++k)
            view.line(x - r + 3, y + k * (r / 3), x + 2, y + k * (r / 3), shade(Skin, 6));
        view.outline(kInk);
        frames.push_back(cutFrame(view, frame % 2 ? kCifRle : kCifRaw));
    }
    return encodeCif(frames);
}

// The steering cursors: an arrow for each zone of the view, and a ring for
// the middle, whose centre (5, 5) is where a click looks.
const char* const kArrowUp[12] = {
    "......##......",
    ".....####.....",
    "....######....",
    "...########...",
    "..##########..",
    ".....####.....",
    ".....####.....",
    ".....####.....",
    ".....####.....",
    ".....####.....",
    ".....####.....",
    ".....####.....",
};
const char* const kArrowUpLeft[12] = {
    "########......",
    "#######.......",
    "######........",
    "#######.......",
    "########......",
    "###..####.....",
    "##....####....",
    ".......####...",
    "........####..",
    ".........####.",
    "..........###.",
    "...........#..",
};

Canvas arrowCursor(const char* const (&design)[12], bool mirror, bool flip, bool turn)
{
    Canvas c(16, 16, 0);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 14; ++x)
            if (design[y][x] == '#') {
                int px = x + 1, py = y + 2;
                if (turn) { // a quarter turn: up becomes left
                    const int t = px;
                    px = py;
                    py = 15 - t;
                }
                if (mirror)
                    px = 15 - px;
                if (flip)
                    py = 15 - py;
                c.set(px, py, shade(Gold, 13));
            }
    c.outline(kInk);
    return c;
}

Bytes arrowFile()
{
    std::vector<Canvas> cursors = {
        arrowCursor(kArrowUpLeft, false, false, false), // forward-left
        arrowCursor(kArrowUp, false, false, false),     // forward
        arrowCursor(kArrowUpLeft, true, false, false),  // forward-right
        arrowCursor(kArrowUp, false, false, true),      // left
        Canvas(16, 16, 0),                              // centre
        arrowCursor(kArrowUp, true, false, true),       // right
        arrowCursor(kArrowUpLeft, false, true, false),  // back-left
        arrowCursor(kArrowUp, false, true, false),      // back
        arrowCursor(kArrowUpLeft, true, true, false),   // back-right
    };
    Canvas& ring = cursors[4];
    ring.frameEllipse(5, 5, 4, 4, shade(Gold, 13));
    ring.fillRect(5, 0, 1, 3, shade(Gold, 13));
    ring.fillRect(5, 8, 1, 3, shade(Gold, 13));
    ring.fillRect(0, 5, 3, 1, shade(Gold, 13));
    ring.fillRect(8, 5, 3, 1, shade(Gold, 13));
    ring.set(5, 5, kWhite);
    ring.outline(kInk);
    std::vector<CifFrame> frames;
    for (const Canvas& c : cursors)
        frames.push_back(CifFrame { 0, 0, 16, 16, c.pixels(), kCifRaw });
    return encodeCif(frames);
}

} // namespace

void addWeapons(ArchiveBuilder& archive)
{
    addEntry(archive, "ARROWS.CIF", [] { return arrowFile(); });
    addEntry(archive, "HAND.CIF", [] { return handFile(); });
    addEntry(archive, "AXE.CIF", [] { return weaponFile(WeaponShape::Axe, false); });
    addEntry(archive, "HAMMER.CIF", [] { return weaponFile(WeaponShape::Hammer, false); });
    addEntry(archive, "MACE.CIF", [] { return weaponFile(WeaponShape::Mace, false); });
    addEntry(archive, "STAFF.CIF", [] { return weaponFile(WeaponShape::Staff, false); });
    addEntry(archive, "STAR.CIF", [] { return weaponFile(WeaponShape::Star, false); });
    addEntry(archive, "SWORD.CIF", [] { return weaponFile(WeaponShape::Sword, false); });
}

} // namespace qm::demo
