// The 74 decorations (".DFA"): townsfolk, guards, fires, lamps, fountains
// and curiosities, each standing on a plaque with its name, animated by a
// few frames stored as patches on the first.

#include "tools/demodata/art_math.h"
#include "tools/demodata/catalogue.h"
#include "tools/demodata/dfa_cif_writer.h"
#include "tools/demodata/families.h"
#include "tools/demodata/random.h"
#include "tools/demodata/sprite_art.h"

#include <functional>
#include <string>

namespace qm::demo {

namespace {

// Draws frame `frame` of `frames` of an object standing on row `feet`,
// centred on `cx`, `h` pixels tall and `w` wide.
using Draw = std::function<void(Canvas& c, int cx, int feet, int w, int h, int frame, int frames)>;

// One row of the decoration table: the archive file name, the size, the number of animation frames
// and the function that paints one frame. decorations() fills the rows, and makeDecoration() turns
// a row into a finished sprite by calling draw once for every frame index from 0 to frames - 1. A
// painter has to work out its whole picture from that index, because each frame starts on an empty
// canvas and nothing carries over from the one before.
struct Decoration {
    const char* file;
    // Multiplied by the sprite kind's scale and divided by 1000, so a height of 640 at a scale of
    // 100 gives 64 pixels.
    int height; // world size in thousandths of a cell (the plaque comes on top)
    // A lower limit rather than an exact width, since makeDecoration() widens the canvas when the
    // name on the plaque needs more room.
    int width;
    int frames;
    Draw draw;
};

// Wraps a figure as a painter. The figure is captured by value, so the local figures in
// decorations() may go out of scope while the painter lives on. The width argument is ignored: a
// person's size follows from the height alone, and a canvas widened for a long name does not
// stretch the body.
Draw person(Figure figure, bool mirror = false)
{
    return [figure, mirror](Canvas& c, int cx, int feet, int, int height, int frame, int frames) {
        const int h = height * 90 / 100; // room above the head for hats and crests
        if (!mirror) {
            drawFigure(c, figure, cx, feet, h, frame, frames);
            return;
        }
        // The mirrored variant is painted on a layer of its own and then flipped as a whole, so
        // prop and offhand swap sides together. The figure is placed at width - 1 - cx so that the
        // flip brings it back to cx: on a canvas 40 wide with cx 20 it is drawn at column 19,
        // which mirrors to 20.
        Canvas layer(c.width(), c.height(), 0);
        drawFigure(layer, figure, c.width() - 1 - cx, feet, h, frame, frames);
        c.stamp(layer.mirrored(), 0, 0);
    };
}

// Shared base for the guards: helmet, grey legs and gold accent are fixed, so guards differ in
// tunic colour, in what they hold and in how they move. Extras such as the captain's cape are set
// on the returned copy.
Figure guard(Ramp tunic, Figure::Prop prop, Figure::Prop offhand, Figure::Motion motion = Figure::Breathe)
{
    Figure f;
    f.tunic = tunic;
    f.hat = Figure::Helmet;
    f.legs = Grey;
    f.prop = prop;
    f.offhand = offhand;
    f.motion = motion;
    f.accent = Gold;
    return f;
}

// Base for most of the other figures. The callers in decorations() take the returned figure and
// overwrite single fields such as hat, cape or tunicLevel before passing it to person().
Figure townsman(Ramp tunic, Ramp hair, Figure::Prop prop, Figure::Motion motion = Figure::Breathe, int build = 1)
{
    Figure f;
    f.tunic = tunic;
    f.hair = hair;
    f.prop = prop;
    f.motion = motion;
    f.build = build;
    return f;
}

// Uses the tunic field for the colour of the dress, fixes the build at 0 and sways unless told
// otherwise.
Figure woman(Ramp dress, Ramp hair, Figure::Prop prop, Figure::Motion motion = Figure::Sway)
{
    Figure f;
    f.tunic = dress;
    f.hair = hair;
    f.dress = true;
    f.prop = prop;
    f.motion = motion;
    f.build = 0;
    return f;
}

// ---- things that burn or glow ----

void brazier(Canvas& c, int cx, int feet, int w, int h, int frame, int)
{
    // The bowl sits at 55 percent of the height, which leaves the upper 45 percent for the flame.
    const int bowlY = feet - h * 55 / 100;
    for (int side : { -1, 0, 1 })
        c.thickLine(cx + side * w / 3, feet - 1, cx + side * w / 8, bowlY, 2, shade(Grey, 6));
    // The flame goes down before the bowl and its rim, so that both cover its base and it seems to
    // rise from inside. The last argument changes with the frame number, which gives each frame
    // its own flame.
    drawFlame(c, cx, bowlY - 2, w * 7 / 10, h * 45 / 100, static_cast<uint32_t>(frame * 101 + 5));
    c.fillEllipse(cx, bowlY, w * 4 / 10, h / 10, shade(Grey, 8));
    c.fillRect(cx - w * 4 / 10, bowlY - 2, w * 8 / 10 + 1, 2, shade(Grey, 11));
}

void candle(Canvas& c, int cx, int feet, int w, int h, int frame, int)
{
    c.fillEllipse(cx, feet - 2, w / 3, 2, shade(Gold, 8));
    const int top = feet - h * 55 / 100;
    c.fillRect(cx - 2, top, 5, feet - top - 2, shade(Grey, 14));
    c.fillRect(cx - 2, top, 1, feet - top - 2, kWhite);
    c.set(cx + 1, top + 3, shade(Grey, 11));
    c.set(cx + 1, top + 4, shade(Grey, 11));
    // Odd frames make the flame two pixels shorter, so it flickers in height as well as in shape:
    // at a height of 60 it alternates between 21 and 19.
    drawFlame(c, cx, top, 6, h * 35 / 100 - (frame % 2) * 2, static_cast<uint32_t>(frame * 13 + 1));
}

// Paints a three-armed spiral on a dark disc. The two ramps come first in the parameter list, so
// this does not fit the plain painter signature, and the table wraps it in lambdas that choose the
// colours.
void chaos(Ramp a, Ramp b, Canvas& c, int cx, int feet, int w, int h, int frame, int frames)
{
    const int cy = feet - h / 2;
    const int r = std::min(w, h) / 2 - 1;
    c.fillCircle(cx, cy, r, shade(a, 3));
    for (int arm = 0; arm < 3; ++arm)
        for (int t = 0; t < 24; ++t) {
            // Three terms add up here: the arm's place a third of a turn from the next, a bend
            // that grows with the distance along the arm, and the rotation. The whole animation
            // turns by just one third, which is enough because the three arms are alike, and the
            // last frame leads back into the first.
            const int angle = arm * (kTurn / 3) + t * 30 + frame * (kTurn / 3) / frames;
            // The distance grows from 0 at the centre to 23/24 of the radius, while the dots swell
            // from 1 to 3 and the shade climbs from 8 to 13.
            const int rr = r * t / 24;
            c.fillCircle(cx + isin(angle) * rr / 1024, cy + icos(angle) * rr / 1024, 1 + t / 10, shade(t % 2 ? a : b, 8 + t / 4));
        }
    c.fillCircle(cx, cy, 3, kWhite);
}

void crystalBall(Canvas& c, int cx, int feet, int w, int h, int frame, int frames)
{
    c.fillPolygon({ { cx - w / 4, feet }, { cx + w / 4, feet }, { cx + w / 8, feet - h / 4 }, { cx - w / 8, feet - h / 4 } }, shade(Wood, 6));
    // The centre lies one ball radius above the stand's top edge, so the ball rests on the stand
    // whatever the ratio of width to height.
    const int cy = feet - h / 4 - w / 3;
    c.fillCircle(cx, cy, w / 3, shade(Ice, 6));
    // The glow slides sideways along a sine, up to an eighth of the width each way, and completes
    // one swing per animation so that the loop closes. The product is formed before the division
    // by 1024, since isin() returns values scaled by that amount.
    drawGlow(c, cx + isin(frame * kTurn / frames) * w / 8 / 1024, cy, w / 5, Purple, 12 + frame % 2);
    c.fillCircle(cx - w / 8, cy - w / 8, 2, kWhite);
}

void crystalStaff(Canvas& c, int cx, int feet, int w, int h, int frame, int frames)
{
    c.fillRect(cx - w / 3, feet - 3, w * 2 / 3, 3, shade(Stone, 8));
    c.thickLine(cx, feet - 3, cx, feet - h * 80 / 100, 3, shade(Wood, 7));
    const int top = feet - h * 80 / 100;
    // Maps the sine range of -1024 to 1024 onto shades 9 to 14: the lowest point gives 9, zero
    // gives 9 + 5120 / 2048 = 11, and the peak gives 14.
    const int glow = 9 + (isin(frame * kTurn / frames) + 1024) * 5 / 2048;
    c.fillPolygon({ { cx, top - h / 5 }, { cx + w / 4, top - h / 10 }, { cx, top + 2 }, { cx - w / 4, top - h / 10 } }, shade(Ice, glow));
    c.line(cx, top - h / 5, cx, top + 1, kWhite);
    // The generator is seeded from the frame number alone, so the sparkles jump from frame to
    // frame yet come out the same each time the sprite is built.
    Random random(static_cast<uint32_t>(frame + 90));
    for (int s = 0; s < 3; ++s) {
        const int sx = cx + random.range(-w / 2, w / 2);
        const int sy = top - random.below(h / 4);
        c.set(sx, sy, kWhite);
    }
}

void altar(Canvas& c, int cx, int feet, int w, int h, int frame, int)
{
    const int top = feet - h * 45 / 100;
    c.fillRect(cx - w / 2, top, w, feet - top, shade(Stone, 9));
    c.fillRect(cx - w / 2 - 2, top, w + 4, 3, shade(Stone, 12));
    // The sunken panel starts 6 rows below the top and ends 4 rows above the feet, hence the 10
    // taken off its height. The altar body must be taller than 10 rows for the panel to show.
    c.fillRect(cx - w / 4, top + 6, w / 2, feet - top - 10, shade(Stone, 6));
    c.fillRect(cx - 1, top + 8, 3, 10, shade(Gold, 11));
    c.fillRect(cx - 4, top + 11, 9, 3, shade(Gold, 11));
    c.fillEllipse(cx, top - 2, w / 4, 3, shade(Gold, 8));
    drawFlame(c, cx, top - 3, w / 2, h * 45 / 100, static_cast<uint32_t>(frame * 7 + 70), Fire);
}

void dragon(Canvas& c, int cx, int feet, int w, int h, int frame, int frames)
{
    // The body parts are collected on a separate layer so that outline() runs once around the
    // joined silhouette. Outlining each part on the canvas would leave ink lines where neck, wing
    // and body meet.
    Canvas layer(c.width(), c.height(), 0);
    const int body = feet - h * 35 / 100;
    layer.fillEllipse(cx - w / 8, body, w * 3 / 10, h * 22 / 100, shade(Leaf, 6));               // body
    layer.fillPolygon({ { cx - w / 3, body - 4 }, { cx - w / 2 + 2, feet - 2 }, { cx - w / 4, body + 6 } }, shade(Leaf, 5)); // tail
    layer.fillPolygon({ { cx - w / 6, body - h / 6 }, { cx - w / 3, body - h / 2 }, { cx, body - h / 4 } }, shade(Leaf, 9)); // wing
    layer.thickLine(cx + w / 10, body - h / 10, cx + w / 4, body - h * 40 / 100, w / 8, shade(Leaf, 7)); // neck
    const int hx = cx + w / 4, hy = body - h * 42 / 100;
    layer.fillEllipse(hx + 4, hy, w / 7, h / 12, shade(Leaf, 8));                                 // head
    layer.fillPolygon({ { hx - 2, hy - 3 }, { hx - 6, hy - h / 8 }, { hx + 2, hy - 4 } }, shade(Stone, 13)); // horn
    layer.fillCircle(hx + 4, hy - 2, 1, shade(Gold, 14));
    layer.fillRect(cx - w / 3, feet - 5, w * 2 / 3, 5, shade(Leaf, 4));                          // legs
    layer.outline(kInk);
    c.stamp(layer, 0, 0);
    // Smoke puffs drift up from the nostrils.
    for (int p = 0; p < 3; ++p) {
        // Each puff runs through its climb with a third of a cycle between neighbours. With 6
        // frames the range is 24 and the step 4, so frame 0 has the puffs at 0, 8 and 16 and frame
        // 1 at 4, 12 and 20. A frame 6 would be back at the start, so the loop has no jump.
        const int t = (frame * 4 + p * frames * 4 / 3) % (frames * 4);
        // As t grows the puff moves outward, rises twice as fast, swells and changes shade. It is
        // painted after the layer was stamped, so the smoke gets no ink outline.
        c.fillCircle(hx + w / 6 + t, hy - t * 2, 1 + t / 4, shade(Grey, 12 - t / 3));
    }
}

void campfire(Canvas& c, int cx, int feet, int w, int h, int frame, int)
{
    // The flame is drawn first so that the two crossed logs lie over its foot.
    drawFlame(c, cx, feet - 4, w * 7 / 10, h * 85 / 100, static_cast<uint32_t>(frame * 37 + 11));
    c.thickLine(cx - w / 2, feet - 2, cx + w / 3, feet - 5, 3, shade(Wood, 5));
    c.thickLine(cx - w / 3, feet - 5, cx + w / 2, feet - 2, 3, shade(Wood, 7));
}

void fireGem(Canvas& c, int cx, int feet, int w, int h, int frame, int frames)
{
    c.fillRect(cx - w / 4, feet - h / 3, w / 2, h / 3, shade(Stone, 8));
    c.fillRect(cx - w / 3, feet - h / 3, w * 2 / 3, 3, shade(Stone, 11));
    const int cy = feet - h / 3 - w / 4;
    // A pulse between shades 8 and 13 that completes one beat per animation. The gem below uses
    // the same value plus 2, so it stays two steps above its halo and both swell together.
    const int level = 8 + (isin(frame * kTurn / frames) + 1024) * 5 / 2048;
    drawGlow(c, cx, cy, w / 3, Blood, level);
    c.fillPolygon({ { cx, cy - w / 4 }, { cx + w / 6, cy }, { cx, cy + w / 4 }, { cx - w / 6, cy } }, shade(Blood, level + 2));
    c.set(cx - 1, cy - 2, kWhite);
}

void firePit(Canvas& c, int cx, int feet, int w, int h, int frame, int)
{
    // The width is part of the value that varies the flame, so two pits of different widths do not
    // burn in step even though they share this painter.
    drawFlame(c, cx, feet - 5, w * 8 / 10, h * 90 / 100, static_cast<uint32_t>(frame * 53 + w));
    // Seven stones are spread over three eighths of the width to each side, in repeating shades 7,
    // 8 and 9. They come after the flame to hide its base.
    for (int s = -3; s <= 3; ++s)
        c.fillEllipse(cx + s * w / 8, feet - 3, w / 12 + 1, 3, shade(Stone, 7 + (s + 3) % 3));
}

void fishbowl(Canvas& c, int cx, int feet, int w, int h, int frame, int frames)
{
    c.fillRect(cx - w / 3, feet - h / 3, w * 2 / 3, 3, shade(Wood, 8));
    c.fillRect(cx - w / 3 + 2, feet - h / 3, 3, h / 3, shade(Wood, 6));
    c.fillRect(cx + w / 3 - 5, feet - h / 3, 3, h / 3, shade(Wood, 6));
    const int cy = feet - h / 3 - w / 3;
    c.fillCircle(cx, cy, w / 3, shade(Ice, 10));
    // Colour 0 is what the canvas started with, so this cuts the top off the filled circle and
    // leaves the bowl open. The rim is framed afterwards; drawn earlier, its upper part would be
    // wiped out too.
    c.fillRect(cx - w / 3, cy - w / 3, w * 2 / 3 + 1, w / 6, 0);
    c.frameEllipse(cx, cy, w / 3, w / 3, shade(Ice, 13));
    const int fx = cx + isin(frame * kTurn / frames) * w / 5 / 1024;
    // The fish's position follows the sine, so the sign of the cosine tells which way it is
    // moving. Tail and eye switch sides with it, so the fish swims head first; where the cosine is
    // exactly zero it faces left.
    const bool right = icos(frame * kTurn / frames) > 0;
    c.fillEllipse(fx, cy + 2, 4, 2, shade(Fire, 11));
    c.fillPolygon({ { fx + (right ? -4 : 4), cy + 2 }, { fx + (right ? -7 : 7), cy - 1 }, { fx + (right ? -7 : 7), cy + 5 } }, shade(Fire, 9));
    c.set(fx + (right ? 2 : -2), cy + 1, kInk);
}

void moonPhases(Canvas& c, int cx, int feet, int w, int h, int frame, int frames)
{
    c.thickLine(cx, feet, cx, feet - h / 3, 2, shade(Grey, 7));
    const int cy = feet - h / 3 - w / 3;
    c.fillCircle(cx, cy, w / 3, shade(Gold, 13));
    // The shadow disc is as large as the moon and crosses it from left to right. For a width of 60
    // and 8 frames it starts 40 pixels left of the centre, just touching the edge, moves 10 per
    // frame and covers the moon fully in frame 4. The step after the last frame would leave the
    // moon full again, as in frame 0.
    const int shadowX = cx - w * 2 / 3 + (frame * w * 4 / 3) / frames;
    // The shadow is drawn on a mask of the same size and applied only to pixels that still have
    // the moon's exact colour, so it never darkens the post or the empty background. If the moon's
    // shade changes, the comparison in the loop must change with it.
    Canvas mask(c.width(), c.height(), 0);
    mask.fillCircle(shadowX, cy, w / 3, 1);
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x)
            if (mask.at(x, y) && c.at(x, y) == shade(Gold, 13))
                c.set(x, y, shade(Blue, 4));
    // Drawn after the shadow, so the rim stays visible even when the disc is dark.
    c.frameEllipse(cx, cy, w / 3, w / 3, shade(Gold, 8));
}

void moonFace(Canvas& c, int cx, int feet, int w, int h, int frame, int frames)
{
    c.thickLine(cx, feet, cx, feet - h / 3, 2, shade(Grey, 7));
    const int cy = feet - h / 3 - w / 3;
    c.fillCircle(cx, cy, w / 3, shade(Ice, 13));
    c.fillCircle(cx + w / 8, cy - w / 8, w / 10, shade(Ice, 10));
    c.fillCircle(cx - w / 6, cy + w / 10, w / 14, shade(Ice, 10));
    // True for a single frame, number 2 of 4. The left eye then shrinks from three rows to one
    // while the right eye stays open.
    const bool wink = frame == frames / 2;
    c.fillRect(cx - w / 8, cy - 2, 3, wink ? 1 : 3, shade(Blue, 3));
    c.fillRect(cx + w / 10, cy - 2, 3, 3, shade(Blue, 3));
    c.line(cx - w / 8, cy + w / 8, cx + w / 8, cy + w / 8, shade(Blue, 5));
}

// Draws both lamp shapes. The flag is an extra parameter, so the table wraps this function in
// lambdas; with hanging set, the lantern moves from the top of the post to the end of a side arm
// and drops by an eighth of the height.
void lampPost(Canvas& c, int cx, int feet, int w, int h, int frame, int, bool hanging)
{
    c.fillRect(cx - w / 4, feet - 3, w / 2, 3, shade(Grey, 6));
    const int top = feet - h * 85 / 100;
    c.thickLine(cx, feet - 3, cx, top, 2, shade(Grey, 5));
    int lx = cx, ly = top;
    if (hanging) {
        c.thickLine(cx, top, cx + w / 3, top, 2, shade(Grey, 5));
        lx = cx + w / 3;
        ly = top + h / 8;
        c.line(lx, top, lx, ly - 4, shade(Grey, 8));
    }
    // The halo steps through three shades while the lantern pane alternates between two. Over 4
    // frames that gives 9, 10, 11, 9 against 13, 14, 13, 14, which looks less regular than a
    // single rhythm. The halo goes first so that the lantern covers its middle.
    drawGlow(c, lx, ly, w / 3, Gold, 9 + frame % 3);
    c.fillRect(lx - 3, ly - 5, 7, 9, shade(Gold, 13 + frame % 2));
    c.frameRect(lx - 4, ly - 6, 9, 11, shade(Grey, 4));
    c.fillRect(lx - 2, ly - 8, 5, 2, shade(Grey, 6));
}

void wallLamp(Canvas& c, int cx, int feet, int w, int h, int frame, int)
{
    const int cy = feet - h / 2;
    c.fillRect(cx - 2, cy, 5, feet - cy, shade(Stone, 7));
    c.thickLine(cx, cy, cx + w / 4, cy - 4, 2, shade(Grey, 6));
    c.fillEllipse(cx + w / 4, cy - 4, 5, 3, shade(Gold, 8));
    // Uses the same offset as the arm and the dish, so the flame stands over the dish at the arm's
    // end and not over the bracket.
    drawFlame(c, cx + w / 4, cy - 6, 7, h / 3, static_cast<uint32_t>(frame * 19 + 4));
}

void skullCandle(Canvas& c, int cx, int feet, int w, int h, int frame, int)
{
    const int cy = feet - h / 4;
    c.fillEllipse(cx, cy, w / 3, h / 5, shade(Stone, 13));
    c.fillRect(cx - w / 5, cy + h / 8, w * 2 / 5, h / 10, shade(Stone, 12));
    c.fillCircle(cx - w / 8, cy, 2, kInk);
    c.fillCircle(cx + w / 8, cy, 2, kInk);
    c.fillRect(cx - 1, cy + 3, 2, 2, kInk);
    // The skull's top edge is h / 5 above its centre, and the candle is h / 6 tall, so subtracting
    // both stands the candle on the skull. Its flame then starts from the same row.
    const int top = cy - h / 5 - h / 6;
    c.fillRect(cx - 2, top, 5, h / 6, shade(Blood, 6));
    drawFlame(c, cx, top, 6, h / 4, static_cast<uint32_t>(frame * 23 + 9));
}

void torchPost(Canvas& c, int cx, int feet, int w, int h, int frame, int)
{
    c.fillRect(cx - w / 4, feet - 4, w / 2, 4, shade(Stone, 6));
    const int top = feet - h * 70 / 100;
    c.fillRect(cx - 2, top, 5, feet - top - 4, shade(Wood, 6));
    c.fillRect(cx - 2, top, 1, feet - top - 4, shade(Wood, 9));
    c.fillRect(cx - 4, top - 2, 9, 4, shade(Grey, 6));
    drawFlame(c, cx, top - 2, w * 6 / 10, h * 28 / 100, static_cast<uint32_t>(frame * 29 + 2));
}

// ---- water ----

void fountainBasin(Canvas& c, int cx, int feet, int w, int h, int frame, int frames)
{
    c.fillEllipse(cx, feet - h / 3, w / 2 - 1, h / 4, shade(Stone, 10));
    c.fillEllipse(cx, feet - h / 3, w / 2 - 4, h / 4 - 3, shade(Blue, 7));
    for (int r = 0; r < 3; ++r) {
        // During one animation each ring grows by a sixth of the width, which is the gap between
        // rings, so it arrives about where the next one began. For a width of 60 the radii start
        // at 2, 12 and 22; by frame 3 of 6 they are 7, 17 and 2, the outer ring having wrapped to
        // the middle. The width must be at least 12, or the modulus is not positive.
        const int rr = (r * w / 6 + frame * w / 6 / frames) % (w / 2 - 5) + 2;
        // The vertical radius is scaled by the water's own proportions, so the rings lie flat like
        // the surface. The lower limit of 1 keeps the smallest ring from collapsing to nothing.
        c.frameEllipse(cx, feet - h / 3, rr, std::max(1, rr * (h / 4 - 3) / (w / 2 - 4)), shade(Ice, 12));
    }
    // The front wall starts at the row through the pool's centre and is painted last. It hides the
    // near half of water and rings, which leaves the far half visible above the edge.
    c.fillRect(cx - w / 2 + 1, feet - h / 3, w - 2, h / 3, shade(Stone, 8));
    c.fillRect(cx - w / 2 + 1, feet - h / 3, w - 2, 2, shade(Stone, 12));
}

void fountainColumn(Canvas& c, int cx, int feet, int w, int h, int frame, int frames)
{
    c.fillRect(cx - w / 6, feet - h * 9 / 10, w / 3, h * 9 / 10, shade(Stone, 9));
    c.fillRect(cx - w / 6, feet - h * 9 / 10, 2, h * 9 / 10, shade(Stone, 12));
    for (int side : { -1, 1 })
        for (int y = feet - h * 8 / 10; y < feet; y += 2) {
            // The pattern of light and dark repeats every 8 rows. The offset would reach 16 after
            // a full animation, which is two whole repeats, so the loop closes. The division comes
            // first, so with 6 frames the offsets are 0, 2, 4, 8, 10 and 12, not quite even.
            const int t = (y + frame * 8 / frames * 2) % 8;
            // The remainder divided by 2 is 1 on every third row distance and 0 otherwise, which
            // nudges some drops a pixel outward and roughens the edge of the water.
            c.set(cx + side * (w / 6 + 2 + (feet - y) % 3 / 2), y, shade(Ice, t < 4 ? 13 : 9));
            c.set(cx + side * (w / 6 + 3), y + 1, shade(Blue, 9));
        }
    c.fillEllipse(cx, feet - h * 9 / 10, w / 3, 3, shade(Stone, 11));
}

void fountainTop(Canvas& c, int cx, int feet, int w, int h, int frame, int frames)
{
    c.fillRect(cx - 3, feet - h / 2, 7, h / 2, shade(Stone, 10));
    c.fillEllipse(cx, feet - h / 2, w / 4, 3, shade(Stone, 12));
    for (int drop = 0; drop < 12; ++drop) {
        const int t = (drop * frames + frame * 3) % 12;
        const int side = drop % 2 ? 1 : -1;
        // Even drops fly left and odd ones right. Since t stays below 12, a drop travels at most
        // 11/26 of the width and remains inside the half canvas.
        const int x = cx + side * (t * w / 26);
        // t * (12 - t) is a parabola that is 0 at launch and peaks at 36 when t is 6. At a height
        // of 90 the drop then stands 36 rows above its starting point.
        const int y = feet - h / 2 - 4 - (t * (12 - t) * h) / 90;
        c.fillCircle(x, y, 1, shade(Ice, 12 + drop % 3));
    }
}

void puddle(Canvas& c, int cx, int feet, int w, int h, int frame, int frames)
{
    c.fillEllipse(cx, feet - h / 2, w / 2 - 1, h / 2 - 1, shade(Blue, 6));
    // The ripple starts at radius 2 and widens evenly; at a width of 60 it reaches 23 in the last
    // of 6 frames, still inside the puddle's own radius of 29.
    const int r = 2 + frame * (w / 2 - 4) / frames;
    c.frameEllipse(cx - w / 10, feet - h / 2, r, std::max(1, r * h / w), shade(Ice, 12));
    c.set(cx + w / 5, feet - h / 2 - 1, kWhite);
}

// A falling column of water, with rising bubbles if the flag is set. The table binds the flag
// through lambdas to make two decorations from it.
void waterColumn(Canvas& c, int cx, int feet, int w, int h, int frame, int frames, bool bubbles)
{
    c.fillRect(cx - w / 3, feet - h, w * 2 / 3, h, shade(Blue, 7));
    for (int y = feet - h; y < feet; ++y) {
        // Subtracting the frame offset moves the glints downward, 16 rows per animation or two
        // whole bands, so the loop closes. Adding 64 keeps the left side positive: the first row
        // is -1 when the feet are on row h - 1, and the remainder of a negative number would be
        // negative in C++.
        const int band = (y - frame * 16 / frames + 64) % 8;
        // The band number shifts the glint sideways, so the streaks run at a slant. The remainder
        // by half the width keeps them within the column, which is two thirds of the width.
        c.fillRect(cx - w / 3 + (band * w / 12) % (w / 2), y, 2, 1, shade(Ice, 12));
    }
    c.fillRect(cx - w / 3, feet - h, 1, h, shade(Ice, 13));
    if (bubbles)
        for (int b = 0; b < 5; ++b) {
            // Five bubbles start a fifth of the height apart and rise by about one full height per
            // animation, wrapping at the top. At a height of 100 with 4 frames they climb 25 rows
            // per frame.
            const int y = feet - ((b * h / 5 + frame * h / 5 / frames * 5) % h);
            c.frameEllipse(cx + (b % 3 - 1) * w / 6, y, 1, 1, kWhite);
        }
    c.fillEllipse(cx, feet - 2, w / 2, 2, shade(Ice, 11));
}

void seaweed(Canvas& c, int cx, int feet, int w, int h, int frame, int frames)
{
    for (int frond = 0; frond < 4; ++frond) {
        int px = cx + (frond - 2) * w / 6, py = feet;
        for (int k = 1; k <= 10; ++k) {
            // The sway grows with k, so the root barely moves and the tip swings furthest: at a
            // width of 60, about 1 pixel at the first joint and 10 at the last. k * 110 bends the
            // frond along its length, frond * 300 keeps the four out of step, and the frame term
            // adds one full wave per animation.
            const int x = cx + (frond - 2) * w / 6 + isin(k * 110 + frond * 300 + frame * kTurn / frames) * k * w / 60 / 1024;
            // Odd fronds reach the full height at the tenth joint, while even ones stop at seven
            // ninths of it.
            const int y = feet - k * h * (7 + frond % 2 * 2) / 90;
            // Each piece joins the previous point to the new one and thins from 3 pixels near the
            // root to 1 at the tip.
            c.thickLine(px, py, x, y, 3 - k / 5, shade(Leaf, 5 + k / 2 + frond % 2));
            px = x;
            py = y;
        }
    }
}

// Draws a stone fish or a crowned stone figure on a plinth. Only the sculpture goes through the
// outlined layer, so the plinth has no ink edge.
void statue(Canvas& c, int cx, int feet, int w, int h, int frame, int frames, bool fish)
{
    c.fillRect(cx - w / 3, feet - h / 6, w * 2 / 3, h / 6, shade(Stone, 8));
    c.fillRect(cx - w / 3, feet - h / 6, w * 2 / 3, 2, shade(Stone, 12));
    Canvas layer(c.width(), c.height(), 0);
    if (fish) {
        const int cy = feet - h / 2;
        layer.fillEllipse(cx, cy, w / 4, h / 4, shade(Stone, 11));
        layer.fillPolygon({ { cx - 3, cy + h / 5 }, { cx - w / 4, feet - h / 6 }, { cx + w / 4, feet - h / 6 }, { cx + 3, cy + h / 5 } }, shade(Stone, 10));
        layer.fillCircle(cx - w / 10, cy - h / 10, 2, shade(Stone, 4));
        layer.fillPolygon({ { cx + w / 5, cy - h / 6 }, { cx + w / 2 - 2, cy - h / 3 }, { cx + w / 4, cy } }, shade(Stone, 12));
    } else {
        Figure f;
        // All the ramps set here are stone, skin and hair included, so the ordinary figure painter
        // yields a carving.
        f.tunic = Stone;
        f.tunicLevel = 11;
        f.legs = Stone;
        f.skin = Stone;
        f.hair = Stone;
        f.accent = Stone;
        f.hat = Figure::Crown;
        f.prop = Figure::Bowl;
        f.dress = true;
        // Always asks for frame 0 of 1, so the statue holds still while the water moves. Feet on
        // the plinth's top and five sixths of the height fill exactly what the plinth leaves over.
        drawFigure(layer, f, cx, feet - h / 6, h * 5 / 6, 0, 1);
    }
    layer.outline(kInk);
    c.stamp(layer, 0, 0);
    // A trickle of water glinting as it runs down.
    const int wx = fish ? cx - w / 4 : cx - h / 8;
    // The glints are three rows apart and shift down by 0 to 2 rows, so the pattern would meet
    // itself again at a shift of 3. With 4 frames the shifts are 0, 0, 1 and 2.
    for (int y = feet - h / 2; y < feet - h / 6; y += 3)
        c.set(wx, y + (frame * 3 / std::max(1, frames)) % 3, shade(Ice, 13));
}

// ---- fire mountains ----

void volcano(Canvas& c, int cx, int feet, int w, int h, int frame, int frames, int eruption)
{
    const int top = feet - h * 55 / 100;
    c.fillPolygon({ { cx - w / 2, feet }, { cx - w / 8, top }, { cx + w / 8, top }, { cx + w / 2, feet } }, shade(Wood, 4));
    c.fillPolygon({ { cx - w / 8, top }, { cx + w / 8, top }, { cx + w / 10, top + 3 }, { cx - w / 10, top + 3 } }, shade(Fire, 12));
    for (int stream = 0; stream < 2; ++stream) {
        const int side = stream ? 1 : -1;
        // The streams start at the crater's lower edge and move outward 3 columns for every 8
        // rows, staying on the slope. Adding the frame to the row makes the four shades travel
        // along them.
        for (int y = top + 3; y < feet - 2; y += 2)
            c.set(cx + side * (w / 10 + (y - top) * 3 / 8), y, shade(Fire, 9 + (y + frame) % 4));
    }
    Random random(static_cast<uint32_t>(frame * 41 + eruption));
    if (eruption > 0) {
        // Even frames use the full flame and odd ones two thirds of it: at a height of 100 and an
        // eruption of 45 that is 45 and 30 rows.
        drawFlame(c, cx, top, w / 4, h * eruption / 100 * (frame % 2 ? 2 : 3) / 3, static_cast<uint32_t>(frame + 3));
        for (int rock = 0; rock < eruption / 10; ++rock) {
            // Each rock follows the same arc one frame ahead of the one before it, so an eruption
            // of 45 shows 4 rocks at different points. The arc peaks halfway, at a quarter of h
            // above the crater.
            const int t = (frame + rock) % frames;
            c.fillCircle(cx + (rock % 2 ? 1 : -1) * t * w / 12, top - t * (frames - t) * h / (frames * frames), 1, shade(Fire, 13));
        }
    } else {
        for (int p = 0; p < 3; ++p) {
            // Three puffs sit a third of the 12-step climb apart. With growing t they drift right,
            // rise and swell from radius 2 to 4.
            const int t = (frame * 3 + p * 4) % 12;
            c.fillCircle(cx + t / 2, top - 3 - t * h / 40, 2 + t / 4, shade(Grey, 11 - t / 2));
        }
    }
}

void rat(Canvas& c, int cx, int feet, int w, int h, int frame, int frames)
{
    Canvas layer(c.width(), c.height(), 0);
    // Applied to head, snout, ear and eye but not to the body or tail, so the rat appears to nod.
    // A new head part needs the same offset, or it will come loose on odd frames.
    const int bob = frame % 2;
    layer.fillEllipse(cx - w / 8, feet - h / 3, w / 4, h / 3, shade(Stone, 6));
    layer.fillEllipse(cx + w / 6, feet - h / 3 - bob, w / 7, h / 4, shade(Stone, 7));
    layer.fillPolygon({ { cx + w / 4, feet - h / 3 - bob }, { cx + w / 2 - 2, feet - h / 4 - bob }, { cx + w / 4, feet - h / 5 - bob } }, shade(Stone, 7));
    layer.fillCircle(cx + w / 8, feet - h * 2 / 3 - bob, 2, shade(Rose, 9)); // ear
    layer.set(cx + w / 5, feet - h / 2 - bob, shade(Blood, 12));              // eye
    int px = cx - w / 3, py = feet - h / 4;
    for (int k = 1; k <= 6; ++k) {
        const int x = cx - w / 3 - k * w / 14;
        // The wave runs along the tail with the joint number and advances one full turn per
        // animation. The tail's first point is fixed at the body, so it stays attached while the
        // rest whips.
        const int y = feet - h / 4 + isin(k * 200 + frame * kTurn / frames) * h / 5 / 1024;
        layer.line(px, py, x, y, shade(Rose, 8));
        px = x;
        py = y;
    }
    layer.outline(kInk);
    c.stamp(layer, 0, 0);
}

void smithy(Canvas& c, int cx, int feet, int w, int h, int frame, int frames)
{
    // The forge glow comes first and the anvil last, so the smith stands in front of the fire and
    // behind the anvil.
    drawGlow(c, cx + w / 3, feet - h / 4, w / 5, Fire, 11 + frame % 2);
    Figure f = townsman(Brick, Grey, Figure::Hammer, Figure::Strike, 2);
    f.apron = true;
    f.beard = true;
    f.hat = Figure::Bald;
    // Calls the figure painter directly, so the smith uses the full height and does not get the
    // tenth that person() keeps free above a head.
    drawFigure(c, f, cx, feet, h, frame, frames);
    c.fillRect(cx - w / 3, feet - h / 4, w / 3, h / 12, shade(Grey, 5)); // anvil
    c.fillRect(cx - w / 4, feet - h / 4, w / 6, h / 4, shade(Grey, 4));
    // The sparks show in a single frame, number 1 of 4. A change to the frame count in the table
    // moves this moment as well.
    if (frame == frames / 4)
        for (int s = 0; s < 4; ++s)
            c.set(cx - w / 6 + s * 2, feet - h / 4 - 2 - s % 2 * 2, shade(Gold, 15));
}

// Builds the whole table. Its order is part of the contract: addDecorations() compares every row
// with kSpriteKinds at the same index, so adding, removing or moving a row means the same change
// there.
std::vector<Decoration> decorations()
{
    using F = Figure;
    // Accepts plain functions with exactly the seven painter parameters. Painters with additional
    // arguments, such as chaos(), lampPost() or volcano(), are wrapped in their own lambdas in the
    // table below.
    auto draw = [](void (*f)(Canvas&, int, int, int, int, int, int)) { return Draw(f); };
    Figure bartender = townsman(Wood, Wood, F::Mug, F::Sway, 2);
    bartender.apron = true;
    bartender.beard = true;
    Figure beggar = townsman(Stone, Stone, F::Bowl, F::Beckon);
    beggar.kneeling = true;
    beggar.hat = F::Hood;
    beggar.capeColour = Stone;
    Figure slave = townsman(Stone, Wood, F::Chains, F::Breathe, 0);
    slave.hat = F::Bald;
    slave.offhand = F::Chains;
    Figure jester = townsman(Rose, Gold, F::None, F::Juggle, 0);
    jester.hat = F::JesterCap;
    jester.legs = Gold;
    Figure priest = townsman(Grey, Grey, F::Book, F::Breathe);
    // The priest and the shady figure share the grey ramp for their tunics; the levels 13 and 4
    // are what tells the two apart.
    priest.tunicLevel = 13;
    priest.dress = true;
    priest.hat = F::Mitre;
    Figure priest2 = townsman(Blood, Wood, F::Staff, F::Breathe);
    priest2.dress = true;
    priest2.hat = F::Hood;
    priest2.capeColour = Blood;
    Figure shady = townsman(Grey, Grey, F::Sword, F::Sway, 0);
    shady.tunicLevel = 4;
    shady.hat = F::Hood;
    shady.cape = true;
    shady.capeColour = Grey;
    Figure vendor = townsman(Leaf, Wood, F::Tray, F::Wave);
    vendor.hat = F::Headband;
    vendor.accent = Blood;
    Figure wizard = townsman(Blue, Grey, F::Staff, F::Breathe);
    wizard.dress = true;
    wizard.hat = F::WizardHat;
    wizard.accent = Blue;
    wizard.beard = true;
    wizard.offhand = F::Orb;
    Figure tamer = townsman(Gold, Wood, F::Snake, F::Strum);
    tamer.hat = F::Headband;
    tamer.accent = Blood;
    // Tunic, hair, legs and skin all use the fire ramp, so the whole body takes on the colours of
    // a flame.
    Figure fireman = townsman(Fire, Fire, F::None, F::Flicker);
    fireman.tunicLevel = 11;
    fireman.legs = Fire;
    fireman.skin = Fire;
    fireman.hat = F::FlameHead;
    Figure merchant1 = townsman(Purple, Wood, F::Coins, F::Beckon, 2);
    merchant1.cape = true;
    merchant1.capeColour = Gold;
    merchant1.hat = F::Headband;
    Figure merchant2 = townsman(Teal, Grey, F::Basket, F::Wave, 2);
    merchant2.beard = true;
    Figure lutePlayer = townsman(Leaf, Gold, F::Lute, F::Strum);
    Figure drummer = townsman(Brick, Wood, F::Drum, F::Strike);
    drummer.hat = F::Headband;
    Figure guardCaptain = guard(Blood, F::Spear, F::Shield);
    guardCaptain.cape = true;
    guardCaptain.capeColour = Blood;

    // A small factory for three figures that share veil, pose and empty hands and differ only in
    // their colours.
    auto hoker = [](Ramp dress, Ramp hair, Ramp accent) {
        Figure f = woman(dress, hair, F::None, F::Beckon);
        f.hat = F::Veil;
        f.accent = accent;
        return f;
    };

    return {
        { "BARTEND.DFA", 620, 470, 4, person(bartender) },
        { "BEG#1.DFA", 420, 620, 4, person(beggar) },
        { "BRAZIER.DFA", 450, 320, 6, draw(brazier) },
        { "CANDLE.DFA", 260, 260, 4, draw(candle) },
        { "CHAOS1.DFA", 420, 420, 6, [](Canvas& c, int cx, int f, int w, int h, int fr, int n) { chaos(Purple, Rose, c, cx, f, w, h, fr, n); } },
        { "CHAOS2.DFA", 420, 420, 6, [](Canvas& c, int cx, int f, int w, int h, int fr, int n) { chaos(Leaf, Teal, c, cx, f, w, h, fr, n); } },
        { "CHAOS3.DFA", 420, 420, 6, [](Canvas& c, int cx, int f, int w, int h, int fr, int n) { chaos(Fire, Blood, c, cx, f, w, h, fr, n); } },
        { "CRYSBALL.DFA", 380, 300, 6, draw(crystalBall) },
        { "CRYSTAFF.DFA", 640, 280, 6, draw(crystalStaff) },
        { "DALTAR1.DFA", 520, 420, 6, draw(altar) },
        { "DRAGON.DFA", 560, 640, 6, draw(dragon) },
        { "FIRE.DFA", 320, 380, 6, draw(campfire) },
        { "FIREGEM.DFA", 360, 260, 6, draw(fireGem) },
        { "FIREMN.DFA", 640, 470, 6, person(fireman) },
        { "FIREPIT1.DFA", 330, 520, 6, draw(firePit) },
        { "FIREPIT2.DFA", 380, 600, 8, draw(firePit) },
        { "FISHBOWL.DFA", 400, 330, 8, draw(fishbowl) },
        { "GUARD01.DFA", 660, 490, 4, person(guardCaptain) },
        { "GUARD02.DFA", 650, 470, 4, person(guard(Blue, F::Halberd, F::None)) },
        { "GUARD03.DFA", 650, 470, 4, person(guard(Leaf, F::Sword, F::Shield, F::Sway)) },
        { "GUARD04.DFA", 650, 470, 4, person(guard(Purple, F::Spear, F::None, F::Sway)) },
        { "GUARD05.DFA", 650, 470, 4, person(guard(Gold, F::Halberd, F::Shield)) },
        { "GUARD06.DFA", 650, 470, 4, person(guard(Grey, F::Torch, F::None, F::Wave)) },
        { "GUARD1.DFA", 640, 470, 4, person(guard(Teal, F::Spear, F::Shield)) },
        { "GUARD1M.DFA", 640, 470, 4, person(guard(Teal, F::Spear, F::Shield), true) },
        { "GUARD2.DFA", 640, 470, 4, person(guard(Brick, F::Sword, F::None, F::Sway)) },
        { "GUARD2M.DFA", 640, 470, 4, person(guard(Brick, F::Sword, F::None, F::Sway), true) },
        { "GUARD3.DFA", 640, 470, 4, person(guard(Moss, F::Halberd, F::None)) },
        { "GUARD3M.DFA", 640, 470, 4, person(guard(Moss, F::Halberd, F::None), true) },
        { "GUARD6.DFA", 650, 470, 4, person(guard(Ice, F::Torch, F::Shield, F::Wave)) },
        { "HOKER1.DFA", 620, 450, 4, person(hoker(Rose, Gold, Rose)) },
        { "HOKER2.DFA", 620, 450, 4, person(hoker(Purple, Wood, Purple)) },
        { "HOKER3.DFA", 620, 450, 4, person(hoker(Fire, Blood, Gold)) },
        { "SLAVE.DFA", 600, 450, 4, person(slave) },
        { "JSTER1.DFA", 600, 510, 6, person(jester) },
        { "MAN01.DFA", 640, 460, 4, person(townsman(Wood, Wood, F::None, F::Wave)) },
        { "MAN02.DFA", 640, 460, 4, person(townsman(Leaf, Blood, F::Pipe, F::Breathe)) },
        { "MAN03.DFA", 640, 460, 4, person(townsman(Blue, Grey, F::Basket, F::Sway, 2)) },
        { "MAN04.DFA", 640, 460, 4, person(townsman(Moss, Gold, F::Book, F::Breathe)) },
        { "MERCH1.DFA", 620, 490, 4, person(merchant1) },
        { "MERCH2.DFA", 620, 490, 4, person(merchant2) },
        { "MOON01.DFA", 420, 340, 8, draw(moonPhases) },
        { "MOON02.DFA", 420, 340, 4, draw(moonFace) },
        { "MUSIC1.DFA", 620, 510, 4, person(lutePlayer) },
        { "MUSIC2.DFA", 620, 510, 4, person(drummer) },
        { "NDLAMP.DFA", 640, 300, 4, [](Canvas& c, int cx, int f, int w, int h, int fr, int n) { lampPost(c, cx, f, w, h, fr, n, false); } },
        { "NFOUNT1D.DFA", 300, 700, 6, draw(fountainBasin) },
        { "NFOUNT1M.DFA", 460, 320, 6, draw(fountainColumn) },
        { "NFOUNT1T.DFA", 420, 340, 6, draw(fountainTop) },
        { "NLAMP1.DFA", 640, 380, 4, [](Canvas& c, int cx, int f, int w, int h, int fr, int n) { lampPost(c, cx, f, w, h, fr, n, true); } },
        { "SLAMP1.DFA", 420, 300, 4, draw(wallLamp) },
        { "PREST1.DFA", 640, 470, 4, person(priest) },
        { "PREST2.DFA", 640, 470, 4, person(priest2) },
        { "PUDD.DFA", 140, 600, 6, draw(puddle) },
        { "RAT1.DFA", 220, 460, 6, draw(rat) },
        { "SHADY1.DFA", 630, 450, 4, person(shady) },
        { "SKULCNDL.DFA", 340, 300, 4, draw(skullCandle) },
        { "SMITH.DFA", 640, 480, 4, draw(smithy) },
        { "SNAKTM.DFA", 630, 490, 6, person(tamer) },
        { "TORCHPST.DFA", 640, 300, 4, draw(torchPost) },
        { "VENDER.DFA", 630, 510, 4, person(vendor) },
        { "VOLCAN1.DFA", 420, 520, 6, [](Canvas& c, int cx, int f, int w, int h, int fr, int n) { volcano(c, cx, f, w, h, fr, n, 0); } },
        { "VOLCANO1.DFA", 520, 620, 6, [](Canvas& c, int cx, int f, int w, int h, int fr, int n) { volcano(c, cx, f, w, h, fr, n, 45); } },
        { "VOLCANO2.DFA", 460, 520, 6, [](Canvas& c, int cx, int f, int w, int h, int fr, int n) { volcano(c, cx, f, w, h, fr, n, 25); } },
        { "WCOLUMN1.DFA", 640, 360, 4, [](Canvas& c, int cx, int f, int w, int h, int fr, int n) { waterColumn(c, cx, f, w, h, fr, n, false); } },
        { "WCOLUMN2.DFA", 640, 360, 4, [](Canvas& c, int cx, int f, int w, int h, int fr, int n) { waterColumn(c, cx, f, w, h, fr, n, true); } },
        { "WIZZ1.DFA", 660, 510, 4, person(wizard) },
        { "WOMAN01.DFA", 600, 440, 4, person(woman(Teal, Wood, F::Basket)) },
        { "WOMAN02.DFA", 600, 440, 4, person(woman(Brick, Gold, F::None, F::Wave)) },
        { "WOMAN03.DFA", 600, 440, 4, person(woman(Moss, Blood, F::Book)) },
        { "WOMAN04.DFA", 600, 440, 4, person(woman(Ice, Grey, F::Mug)) },
        { "WSEAWEED.DFA", 520, 340, 6, draw(seaweed) },
        { "WSTATUE1.DFA", 680, 360, 4, [](Canvas& c, int cx, int f, int w, int h, int fr, int n) { statue(c, cx, f, w, h, fr, n, false); } },
        { "WSTATUE2.DFA", 600, 360, 4, [](Canvas& c, int cx, int f, int w, int h, int fr, int n) { statue(c, cx, f, w, h, fr, n, true); } },
    };
}

// Renders all frames of one decoration at the same size and hands them over as complete pictures
// for encoding. The picture is h rows of art with the plaque's rows below.
Bytes makeDecoration(const Decoration& d, int scale)
{
    const std::string label = lowerBaseName(d.file);
    const int h = d.height * scale / 1000;
    // The name must fit with two columns to spare, so a long label widens the canvas. A scaled
    // width of 30 with a plaque of 40 gives 42. Painters receive this final width, so those that
    // scale by it grow with the label.
    const int w = std::max(d.width * scale / 1000, plaqueWidth(label) + 2);
    const int height = h + kPlaqueHeight;
    std::vector<Bytes> frames;
    for (int f = 0; f < d.frames; ++f) {
        Canvas c(w, height, 0);
        // The feet go on row h - 1, the last one above the plaque.
        d.draw(c, w / 2, h - 1, w, h, f, d.frames);
        // Drawn after the art, so anything that hangs below the feet is covered by the plaque. It
        // is the same in each frame and adds no change between them.
        drawPlaque(c, label);
        frames.push_back(c.pixels());
    }
    return encodeDfa(static_cast<uint32_t>(w), static_cast<uint32_t>(height), frames);
}

} // namespace

// Checks the table against the sprite kinds before adding its entries to the archive, so a
// mismatch is reported by name instead of giving a decoration the scale of another.
void addDecorations(ArchiveBuilder& archive)
{
    const std::vector<Decoration> list = decorations();
    // Must come before the loop, which uses the list's size as its limit while indexing
    // kSpriteKinds.
    require(list.size() == static_cast<size_t>(kDecorationCount), "the decoration list does not match the sprite kinds");
    for (size_t i = 0; i < list.size(); ++i) {
        require(std::string(list[i].file) == kSpriteKinds[i].file, std::string("decoration out of order: ") + list[i].file);
        // The callback holds a reference to the local list and its own copy of the index. It is
        // therefore valid only until this function returns; a change that runs it later would have
        // to give it its own copy of the row.
        addEntry(archive, list[i].file, [&list, i] { return makeDecoration(list[i], kSpriteKinds[i].scale); });
    }
}

} // namespace qm::demo
