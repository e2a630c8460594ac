// Effect animations (".CFA"): the flying spell balls and darts with their
// explosions, a blood splash, and the six spell-casting overlays. Their bit
// depths are spread from 1 to 8 so that every packing of the format occurs.

#include "tools/demodata/art_math.h"
#include "tools/demodata/catalogue.h"
#include "tools/demodata/cfa_writer.h"
#include "tools/demodata/families.h"
#include "tools/demodata/random.h"
#include "tools/demodata/sprite_art.h"

#include <string>

namespace qm::demo {

namespace {

// The numeric value enters the random seed in castingHand, so giving Shock or Gas another position
// changes the pixels of their casting overlays.
enum class Element { Acid, Fire, Gas, Ice, Magic, Shock };

// The two colour ramps of an element: projectile and castingHand paint bodies and glows from main,
// and cores and orbiting dots from second.
struct ElementLook {
    Ramp main;
    Ramp second;
};

// The switch has no default, so a compiler can warn when a new enumerator lacks its pair of ramps.
ElementLook look(Element e)
{
    switch (e) {
    case Element::Acid: return { Leaf, Moss };
    case Element::Fire: return { Fire, Gold };
    case Element::Gas: return { Moss, Grey };
    case Element::Ice: return { Ice, Blue };
    case Element::Magic: return { Purple, Rose };
    case Element::Shock: return { Gold, Ice };
    }
    // Reached just for a value outside the enumerators; it keeps every path returning a pair.
    return { Grey, Grey };
}

// A jagged bolt from (x0, y0) to (x1, y1).
void lightning(Canvas& c, Random& random, int x0, int y0, int x1, int y1, uint8_t colour)
{
    int px = x0, py = y0;
    // Six segments, each starting where the last one ended. Multiplying before dividing spreads
    // the rounding: from 0 to 20 the unjittered joints are 3, 6, 10, 13, 16 and 20. The last joint
    // gets no jitter, so the bolt ends exactly on its target.
    for (int k = 1; k <= 6; ++k) {
        const int x = x0 + (x1 - x0) * k / 6 + (k < 6 ? random.range(-3, 3) : 0);
        const int y = y0 + (y1 - y0) * k / 6 + (k < 6 ? random.range(-3, 3) : 0);
        c.line(px, py, x, y, colour);
        px = x;
        py = y;
    }
}

// One frame of an explosion of radius `size` around (cx, cy): t runs from
// 0 (the flash) to frames - 1 (the last wisps).
void explosion(Canvas& c, Element element, int cx, int cy, int size, int t, int frames, uint32_t seed)
{
    const ElementLook colours = look(element);
    // Each frame has its own repeatable sequence, derived from the effect's seed and t. The
    // product is unsigned, so it may wrap without harm.
    Random random(seed + static_cast<uint32_t>(t) * 7919u);
    // Grows to the full size in the last frame: with size 30 and 8 frames, t = 0 gives 60 / 9 = 6
    // and t = 7 gives 270 / 9 = 30.
    const int grow = size * (t + 2) / (frames + 1);
    // The shade level falls from 14 to 6 over 8 frames and to 5 over 10 frames, so the darkest
    // derived level, the ice shards' fade - 2, is 3.
    const int fade = 14 - (t * 10) / frames;
    switch (element) {
    case Element::Fire:
        drawGlow(c, cx, cy, grow, Fire, fade);
        for (int k = 0; k < 10; ++k) {
            int x, y;
            // The vector (0, -grow) points up; turning it by tenths of a turn plus some jitter
            // gives ten uneven tongues of flame around the centre.
            rotate(0, -grow, k * (kTurn / 10) + random.range(-20, 20), x, y);
            c.taper(cx, cy, cx + x, cy + y, grow / 3, 1, shade(Gold, fade));
        }
        break;
    case Element::Ice:
        c.fillCircle(cx, cy, grow / 2, shade(Ice, fade));
        for (int k = 0; k < 8; ++k) {
            int x, y, px, py;
            // The fixed 40 added to each eighth of a turn tilts the whole star, so no shard points
            // straight up.
            const int angle = k * (kTurn / 8) + 40;
            rotate(0, -grow, angle, x, y);
            rotate(grow / 8, -grow / 3, angle, px, py);
            // A shard is a thin triangle from a base beside the centre to the tip at distance
            // grow. Even shards are Blue at the full fade, odd ones Ice two levels darker.
            c.fillPolygon({ { cx + px, cy + py }, { cx + x, cy + y }, { cx - px / 2, cy - py / 2 } }, shade(k % 2 ? Ice : Blue, fade - k % 2 * 2));
        }
        break;
    case Element::Acid:
        c.fillEllipse(cx, cy, grow * 2 / 3, grow / 2, shade(Leaf, fade - 2));
        for (int k = 0; k < 14; ++k) {
            int x, y;
            // Droplets land in the outer half of the blast: a draw of 75 with grow = 30 gives 2250
            // / 100 = 22 pixels from the centre.
            const int distance = (grow * random.range(50, 100)) / 100;
            const int angle = random.below(kTurn);
            rotate(0, -distance, angle, x, y);
            c.fillCircle(cx + x, cy + y, 1 + random.below(3), shade(k % 2 ? Leaf : Moss, fade));
        }
        break;
    case Element::Gas:
        for (int k = 0; k < 7; ++k) {
            int x, y;
            // The ring of puffs sits at half the radius and turns by 30 angle units per frame, so
            // the cloud rolls while it spreads.
            rotate(0, -grow / 2, k * (kTurn / 7) + t * 30, x, y);
            c.fillCircle(cx + x, cy + y, grow / 3, shade(k % 2 ? Moss : Grey, clampInt(fade - 2, 3, 12)));
        }
        c.fillCircle(cx, cy, grow / 3, shade(Moss, clampInt(fade, 3, 13)));
        break;
    case Element::Magic:
        c.frameEllipse(cx, cy, grow, grow, shade(Purple, fade));
        c.frameEllipse(cx, cy, grow * 2 / 3, grow * 2 / 3, shade(Rose, fade));
        for (int k = 0; k < 8; ++k) {
            int x, y;
            // The eight white sparks ride on the outer ring and move 45 angle units along it per
            // frame.
            rotate(0, -grow, k * (kTurn / 8) + t * 45, x, y);
            c.fillPolygon({ { cx + x, cy + y - 3 }, { cx + x + 2, cy + y }, { cx + x, cy + y + 3 }, { cx + x - 2, cy + y } }, kWhite);
        }
        // The lower bound keeps a visible core when grow is below 4 and the division gives 0.
        c.fillCircle(cx, cy, std::max(1, grow / 4), shade(Purple, 15));
        break;
    case Element::Shock:
        c.fillCircle(cx, cy, grow / 4 + 1, shade(Gold, 15));
        for (int k = 0; k < 6; ++k) {
            int x, y;
            rotate(0, -grow, k * (kTurn / 6) + random.range(-40, 40), x, y);
            lightning(c, random, cx, cy, cx + x, cy + y, shade(k % 2 ? Gold : Ice, fade));
        }
        break;
    }
    (void)colours;
}

// A flying ball or dart: a bright core that spins.
void projectile(Canvas& c, Element element, bool ball, int t, int frames)
{
    const ElementLook colours = look(element);
    // The bottom kPlaqueHeight rows are kept for the label, so the centre and radius come from the
    // square above it. A 40-pixel ball gets centre 20 and radius 18, a 28-pixel dart radius 9.
    const int cx = c.width() / 2, cy = (c.height() - kPlaqueHeight) / 2;
    const int r = ball ? (c.height() - kPlaqueHeight) / 2 - 2 : (c.height() - kPlaqueHeight) / 3;
    if (ball) {
        c.fillCircle(cx, cy, r, shade(colours.main, 8));
        c.fillCircle(cx, cy, r * 2 / 3, shade(colours.main, 12));
        int x, y;
        // The highlight makes one full turn in `frames` steps, so the step from the last frame
        // back to the first is as large as the others and the flight loops.
        rotate(0, -r / 2, t * kTurn / frames, x, y);
        c.fillCircle(cx + x, cy + y, std::max(1, r / 4), shade(colours.second, 15));
    } else {
        for (int k = 0; k < 4; ++k) {
            int x, y;
            // Each line runs through the centre to both sides, so the spokes form a cross. The
            // cross turns by a quarter turn over all frames, which maps it onto itself, and the
            // animation loops.
            rotate(0, -r, k * (kTurn / 4) + t * kTurn / (4 * frames), x, y);
            c.line(cx - x, cy - y, cx + x, cy + y, shade(colours.main, 12));
        }
        c.fillCircle(cx, cy, std::max(1, r / 3), shade(colours.second, 15));
    }
}

// One animation to encode: width and height cover the whole canvas with its label strip, and bits
// is the depth handed to encodeCfa.
struct Effect {
    std::string file;
    int width;
    int height;
    int frames;
    int bits;
    // Called once per frame with a canvas cleared to 0 and t from 0 to frames - 1; it must not
    // count on anything drawn in an earlier frame.
    std::function<void(Canvas&, int t, int frames)> draw;
};

// The seed comes from the file name, so the big and small explosions of an element scatter
// differently. The lambda captures by value because it is called after this function has returned.
// A big one has radius 46 and 10 frames, a small one radius 30 and 8.
Effect explosionEffect(const std::string& file, Element element, bool big, int bits)
{
    const int size = big ? 96 : 64;
    const uint32_t seed = seedOf(file);
    return { file, size, size + kPlaqueHeight, big ? 10 : 8, bits, [element, size, seed](Canvas& c, int t, int frames) {
                explosion(c, element, size / 2, size / 2, size / 2 - 2, t, frames, seed);
            } };
}

// Needs no seed, since projectile derives everything from t.
Effect flightEffect(const std::string& file, Element element, bool ball, int bits)
{
    const int size = ball ? 40 : 28;
    return { file, size, size + kPlaqueHeight, ball ? 6 : 4, bits,
        [element, ball](Canvas& c, int t, int frames) { projectile(c, element, ball, t, frames); } };
}

// The order is a contract: addEffects compares each file name with the sprite kinds that follow
// the decorations. BLOOD.CFA comes first, then four files for each of the six elements, 25 in all.
std::vector<Effect> effects()
{
    std::vector<Effect> list;
    // One bit per pixel leaves room for a single colour beside 0, so the drops and the lettering
    // both use shade 8 of Blood, and the label is drawn here instead of in addEffects.
    list.push_back({ "BLOOD.CFA", 40, 40, 5, 1, [](Canvas& c, int t, int) {
                        Random random(seedOf("blood") + static_cast<uint32_t>(t));
                        // The spread grows from 4 to 16 and the drop count from 10 to 18 over the
                        // five frames; the added t below also lets the splash sink one row per
                        // frame.
                        const int spread = 4 + t * 3;
                        for (int k = 0; k < 10 + t * 2; ++k) {
                            int x, y;
                            const int distance = random.below(spread);
                            const int angle = random.below(kTurn);
                            rotate(0, -distance, angle, x, y);
                            c.fillCircle(16 + x, 14 + y + t, 1 + random.below(2), shade(Blood, 8));
                        }
                        c.text(2, 34, "blood", shade(Blood, 8));
                    } });
    // The letter goes into the file names, such as EXP_AB.CFA, and the row order sets both the
    // list order and the index into the bit depth tables.
    const struct {
        char letter;
        Element element;
    } elements[] = { { 'A', Element::Acid }, { 'F', Element::Fire }, { 'G', Element::Gas }, { 'I', Element::Ice },
        { 'M', Element::Magic }, { 'E', Element::Shock } };
    // Bit depths: big explosions 5, small ones 4, balls 3, darts 2; one of
    // each pair at 6, 7 and 8 so that every depth is used.
    const int bigBits[] = { 5, 8, 5, 5, 5, 5 };
    // Indexed like `elements`: the odd ones out are EXP_FB at 8 bits, EXP_GD at 7 and FX_IB at 6.
    const int smallBits[] = { 4, 4, 7, 4, 4, 4 };
    const int ballBits[] = { 3, 3, 3, 6, 3, 3 };
    for (int e = 0; e < 6; ++e) {
        const std::string l(1, elements[e].letter);
        list.push_back(explosionEffect("EXP_" + l + "B.CFA", elements[e].element, true, bigBits[e]));
        list.push_back(explosionEffect("EXP_" + l + "D.CFA", elements[e].element, false, smallBits[e]));
        list.push_back(flightEffect("FX_" + l + "B.CFA", elements[e].element, true, ballBits[e]));
        list.push_back(flightEffect("FX_" + l + "D.CFA", elements[e].element, false, 2));
    }
    return list;
}

// ---- spell casting overlays: the left hand; the program mirrors it for the right ----

void castingHand(Canvas& c, Element element, int t, int frames)
{
    const ElementLook colours = look(element);
    const int w = c.width(), h = c.height();
    // The forearm rises from the bottom left toward the middle of the right
    // edge; the open hand's fingers point up and to the right.
    Canvas hand(w, h, 0);
    // The arm and the spell are placed relative to this point; on the 84x72 canvas it is (58, 46).
    const int wristX = w - 26, wristY = h / 2 + 10;
    // The arm starts six rows below the canvas, so its cut end lies outside the picture.
    hand.taper(w / 5, h + 6, wristX - 6, wristY + 4, 24, 16, shade(Blue, 6));   // sleeve
    hand.taper(w / 5 + 4, h + 6, wristX - 4, wristY + 1, 6, 4, shade(Blue, 9)); // its lit edge
    hand.taper(wristX - 9, wristY + 10, wristX - 3, wristY - 4, 7, 7, shade(Gold, 10)); // cuff
    hand.fillEllipse(wristX + 4, wristY - 2, 8, 9, shade(Skin, 9));              // palm
    for (int finger = 0; finger < 4; ++finger) {
        // Each finger starts two columns further right and three rows lower than the one before
        // and is one pixel shorter across, which fans the hand out.
        const int bx = wristX + 5 + finger * 2, by = wristY - 9 + finger * 3;
        hand.taper(bx, by, bx + 10 - finger, by - 9 + finger * 2, 4, 3, shade(Skin, finger % 2 ? 10 : 11));
    }
    hand.taper(wristX - 2, wristY + 2, wristX + 9, wristY + 7, 5, 4, shade(Skin, 8)); // thumb
    // The ink edge is drawn while the hand is alone on its own canvas; the spell is painted onto c
    // afterwards, so it lies over the hand and gets no edge.
    hand.outline(kInk);
    c.stamp(hand, 0, 0);
    // The spell gathers at the fingertips and grows.
    const int fx = w - 6, fy = wristY - 18;
    // Goes from 3 in the first frame to at most 16, because t stays below frames.
    const int grow = 3 + (t * 14) / frames;
    // Frame and element both shift the seed, so neither two frames nor two elements repeat a
    // pattern.
    Random random(seedOf("cast") + static_cast<uint32_t>(t) + static_cast<uint32_t>(element) * 101u);
    switch (element) {
    case Element::Fire:
        drawFlame(c, fx - 4, fy + grow / 2, grow * 2, grow * 3, static_cast<uint32_t>(t * 5 + 1));
        break;
    case Element::Shock:
        for (int k = 0; k < 3; ++k) {
            // The two draws are separate statements because C++ leaves the evaluation order of
            // call arguments open, and the output must not depend on it.
            const int ex = fx + random.range(-2, 3);
            const int ey = fy - grow * 2 + random.range(-4, 4);
            lightning(c, random, fx - 4, fy, ex, ey, shade(k % 2 ? Gold : Ice, 15));
        }
        c.fillCircle(fx - 4, fy, 2, kWhite);
        break;
    case Element::Gas:
        // Five puffs rise from the fingertips, each wider and darker than the one below: with grow
        // = 16 the radii go from 6 to 10 and the levels from 12 to 8.
        for (int k = 0; k < 5; ++k)
            c.fillCircle(fx - 6 + random.range(-3, 3), fy - k * grow / 3, 2 + k + grow / 4, shade(Grey, 12 - k));
        break;
    // Acid, Ice and Magic share one drawing, a glow circled by six dots, and differ by their
    // ramps.
    default:
        drawGlow(c, fx - 4, fy, grow, colours.main, 13);
        for (int k = 0; k < 6; ++k) {
            int x, y;
            rotate(0, -grow - 4, k * (kTurn / 6) + t * 60, x, y);
            c.fillCircle(fx - 4 + x, fy + y, 1, shade(colours.second, 14));
        }
        break;
    }
}

} // namespace

// Draws and encodes the 25 effects and then the six casting overlays, each as one archive entry
// made through addEntry.
void addEffects(ArchiveBuilder& archive)
{
    const std::vector<Effect> list = effects();
    // Checked before the loop, which uses the list position as an offset into kSpriteKinds.
    require(list.size() == 25, "the effect list does not match the sprite kinds");
    for (size_t i = 0; i < list.size(); ++i) {
        // Effects are tied to their sprite kinds by position, so a file in the wrong place stops
        // the build instead of showing up as another sprite.
        require(list[i].file == kSpriteKinds[static_cast<size_t>(kDecorationCount) + i].file, "effect out of order: " + list[i].file);
        const Effect& effect = list[i];
        // Capturing by reference is enough: addEntry runs the function before it returns, and
        // `list` outlives the loop.
        addEntry(archive, effect.file, [&effect] {
            const std::string label = lowerBaseName(effect.file);
            std::vector<Canvas> frames;
            for (int t = 0; t < effect.frames; ++t) {
                Canvas c(effect.width, effect.height, 0);
                effect.draw(c, t, effect.frames);
                // The label colour would be a second colour in a one-bit picture.
                if (effect.bits > 1)
                    c.text(1, effect.height - kPlaqueHeight + 2, label, kValueText);
                frames.push_back(c);
            }
            // All frames are reduced in one call under one limit, 2^bits - 1: 1 at one bit, 7 at
            // three, 255 at eight.
            reduceColours(frames, (1 << effect.bits) - 1);
            return encodeCfa(CfaImage { static_cast<uint32_t>(effect.width), static_cast<uint32_t>(effect.height), framePixels(frames) },
                effect.bits);
        });
    }

    // Read with the same index as kSpellEffects and castBits, so the three tables have to be
    // reordered together.
    const Element castElements[] = { Element::Acid, Element::Fire, Element::Ice, Element::Magic, Element::Shock, Element::Gas };
    const int castBits[] = { 6, 7, 8, 5, 4, 3 };
    for (int s = 0; s < 6; ++s) {
        const SpellEffect& spell = kSpellEffects[s];
        const Element element = castElements[s];
        const int bits = castBits[s];
        addEntry(archive, spell.file, [&spell, element, bits] {
            std::vector<Canvas> frames;
            for (int t = 0; t < spell.frames; ++t) {
                // The size is repeated in the CfaImage below; both must change together, or the
                // header no longer describes the pixels.
                Canvas c(84, 72, 0);
                castingHand(c, element, t, spell.frames);
                frames.push_back(c);
            }
            reduceColours(frames, (1 << bits) - 1);
            return encodeCfa(CfaImage { 84, 72, framePixels(frames) }, bits);
        });
    }
}

} // namespace qm::demo
