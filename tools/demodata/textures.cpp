// Wall, floor, ceiling, door, water and mural textures: 64x64 tiles, alone
// in bare IMG files or stacked in SET files.

#include "tools/demodata/art_math.h"
#include "tools/demodata/canvas.h"
#include "tools/demodata/demo_palette.h"
#include "tools/demodata/families.h"
#include "tools/demodata/random.h"

namespace qm::demo {

namespace {

// Paints each texture procedurally on a 64x64 canvas of palette indices and packs the results into
// archive entries. A painter usually lays down a base from blockWall or caveRock, or fills the
// tile pixel by pixel, then draws details over it, so later calls cover earlier ones and their
// order is part of the picture. Colours come from shade, which takes a ramp and a brightness
// level. Variation comes from noise and generators seeded with fixed names, so changing a name
// changes the pattern. The tiles function encodes finished canvases, and addTextures ties them to
// file names.
constexpr int kSize = 64;

// Per-pixel shade of a rough surface: smooth noise plus grain.
int grain(int x, int y, uint32_t seed, int amount)
{
    // Subtracting 128 centres both noises around zero, and the smooth one weighs twice as much as
    // the grain. With both at 192 and amount 3 the terms are 64 * 3 / 128 = 1 and 64 * 3 / 256 =
    // 0. Division truncates toward zero, so small amounts leave many pixels unchanged.
    return (tiledNoise(x, y, 8, kSize, seed) - 128) * amount / 128 + (hashNoise(x, y, seed ^ 0xABCDu) - 128) * amount / 256;
}

// Courses of blocks with mortar joints, alternate courses shifted by half a
// block; the pattern repeats every 64 pixels both ways.
Canvas blockWall(uint32_t seed, Ramp face, Ramp mortar, int mortarLevel, int blockWidth, int blockHeight, int baseLevel)
{
    // For a seamless repeat the block width must divide 64, and the block height must divide it
    // into an even number of courses, or the half-block shift breaks at the tile's edge.
    Canvas tile(kSize, kSize);
    for (int y = 0; y < kSize; ++y) {
        const int course = y / blockHeight;
        const int shift = (course % 2) * (blockWidth / 2);
        const int inY = y % blockHeight;
        for (int x = 0; x < kSize; ++x) {
            // Wrapping here joins the two halves of a block cut by the tile's edge. With 32-pixel
            // blocks and a shift of 16, columns 48 to 63 and 0 to 15 of an odd course both give
            // block 0, so they get the same brightness.
            const int sx = (x + shift) % kSize;
            const int inX = sx % blockWidth;
            // Joints take just the top row and left column of each block, which leaves a single
            // line of mortar between neighbours, also across tiles.
            if (inY == 0 || inX == 0) {
                tile.set(x, y, shade(mortar, mortarLevel + grain(x, y, seed + 1, 2)));
                continue;
            }
            // The factor 16 keeps block numbers of different courses apart as long as a course has
            // at most 16 blocks; the narrowest used here, 16 pixels, gives four.
            const int block = course * 16 + sx / blockWidth;
            int level = baseLevel + hashNoise(block, 3, seed) % 3 - 1 + grain(x, y, seed, 3);
            // The bevel lights the edges next to the top and left joints and darkens the opposite
            // ones, as if light fell from the upper left. Edge steps add up in the corners, hence
            // the clamp afterwards.
            if (inY == 1)
                level += 2;
            else if (inY == blockHeight - 1)
                level -= 2;
            if (inX == 1)
                level += 1;
            else if (inX == blockWidth - 1)
                level -= 1;
            tile.set(x, y, shade(face, clampInt(level, 1, 14)));
        }
    }
    return tile;
}

// A crack: a short random walk of dark pixels with a lit lower edge.
void crack(Canvas& tile, Random& random, int x, int y, int steps, Ramp ramp)
{
    // Each step goes sideways by a little and down or level, wrapping at the tile's edges; adding
    // kSize before the modulo keeps x from going negative. When the walk moves straight down, the
    // next dark pixel replaces the lit one, so the light survives only beside or under the crack's
    // path.
    for (int i = 0; i < steps; ++i) {
        tile.set(x, y, shade(ramp, 2));
        tile.set(x, y + 1, shade(ramp, 11));
        x = (x + random.range(-1, 1) + kSize) % kSize;
        y = (y + random.range(0, 1)) % kSize;
    }
}

Canvas brickWall() { return blockWall(seedOf("brick"), Brick, Stone, 9, 16, 8, 7); }

Canvas mossyWall()
{
    Canvas tile = blockWall(seedOf("mossy"), Stone, Stone, 3, 32, 16, 8);
    const uint32_t seed = seedOf("moss");
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const int moss = tiledNoise(x, y, 16, kSize, seed) + (kSize - y); // more moss low down
            // Moss replaces the stone only above the threshold and brightens by one level per 12
            // above it: a value of 236 gives 5 + 36 / 12 = 8 before grain. Below the threshold the
            // joints and bevels of the wall show through.
            if (moss > 200)
                tile.set(x, y, shade(Moss, clampInt(5 + (moss - 200) / 12 + grain(x, y, seed, 2), 3, 11)));
        }
    return tile;
}

Canvas stoneWall() { return blockWall(seedOf("stone"), Stone, Stone, 3, 32, 16, 8); }

Canvas crackedWall()
{
    Canvas tile = blockWall(seedOf("cracked"), Stone, Stone, 2, 64, 32, 6);
    Random random("cracked");
    for (int i = 0; i < 6; ++i) {
        // The draws are separate statements because C++ leaves the order of evaluating call
        // arguments open; drawing x and y inside the call could give a different picture with
        // another compiler. The same generator then carries on inside crack, so each crack depends
        // on those before it.
        const int x = random.below(kSize);
        const int y = random.below(kSize);
        crack(tile, random, x, y, random.range(10, 24), Stone);
    }
    return tile;
}

// Iron bars with see-through gaps (index 0) and spikes along the bottom.
Canvas portcullis()
{
    // Bars start at columns 5, 21, 37 and 53 and are 5 wide, leaving gaps of 11. The gap over the
    // tile's edge, 6 columns on the right and 5 on the left, is also 11, so adjacent tiles form
    // one even grille.
    Canvas tile(kSize, kSize, 0);
    for (int bar = 0; bar < 4; ++bar) {
        const int x0 = 5 + bar * 16;
        for (int x = x0; x < x0 + 5; ++x)
            for (int y = 0; y < 58; ++y)
                tile.set(x, y, shade(Grey, x == x0 ? 11 : (x == x0 + 4 ? 4 : 7 + (y / 6) % 2)));
        // The spike at the bottom of each bar.
        tile.fillPolygon({ { x0, 57 }, { x0 + 5, 57 }, { x0 + 2, 63 } }, shade(Grey, 6));
        tile.line(x0 + 1, 57, x0 + 2, 62, shade(Grey, 11));
    }
    // Rails are painted after the bars so that they pass in front, and the rivets come last of all
    // to sit on the crossings. Rails start at rows 6, 21, 36 and 51, which ends the last one at
    // row 54, above the spikes.
    for (int rail = 0; rail < 4; ++rail) {
        const int y0 = 6 + rail * 15;
        for (int y = y0; y < y0 + 4; ++y)
            for (int x = 0; x < kSize; ++x)
                tile.set(x, y, shade(Grey, y == y0 ? 10 : (y == y0 + 3 ? 3 : 6)));
        for (int bar = 0; bar < 4; ++bar) {
            tile.fillRect(6 + bar * 16, y0 + 1, 3, 2, shade(Grey, 13)); // rivet
            tile.set(6 + bar * 16, y0 + 1, kWhite);
        }
    }
    return tile;
}

Canvas woodenCeiling()
{
    Canvas tile(kSize, kSize);
    const uint32_t seed = seedOf("ceiling planks");
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const int plank = y / 8;
            // The plank number shifts the brightness and the phase of the sine, so the grain does
            // not line up from one plank to the next. The noise added to the angle bends the
            // streaks that would otherwise be straight.
            int level = 6 + (hashNoise(plank, 1, seed) % 3) + (isin(x * 40 + plank * 300 + (tiledNoise(x, y, 8, kSize, seed) >> 2)) / 400);
            if (y % 8 == 0)
                level = 2;
            tile.set(x, y, shade(Wood, clampInt(level, 1, 12)));
        }
    // Two cross beams.
    for (int beam : { 12, 44 }) {
        tile.fillRect(beam, 0, 8, kSize, shade(Wood, 4));
        tile.fillRect(beam, 0, 1, kSize, shade(Wood, 7));
        tile.fillRect(beam + 7, 0, 1, kSize, shade(Wood, 2));
    }
    return tile;
}

Canvas slabCeiling()
{
    Canvas tile = blockWall(seedOf("ceiling slabs"), Stone, Grey, 2, 32, 32, 5);
    Random random("ceiling cracks");
    for (int i = 0; i < 3; ++i) {
        const int x = random.below(kSize);
        const int y = random.below(kSize);
        crack(tile, random, x, y, random.range(8, 16), Stone);
    }
    return tile;
}

Canvas vaultCeiling()
{
    Canvas tile = blockWall(seedOf("vault"), Brick, Stone, 4, 16, 8, 5);
    // The rib takes rows 31 to 34 and hides the joint at row 32, where a new course begins. It
    // runs light to dark downward to look raised.
    for (int x = 0; x < kSize; ++x) {
        tile.set(x, 31, shade(Stone, 12));
        tile.fillRect(x, 32, 1, 2, shade(Stone, 9));
        tile.set(x, 34, shade(Stone, 3));
    }
    return tile;
}

Canvas caveRock(const char* name, Ramp ramp, int baseLevel)
{
    Canvas tile(kSize, kSize);
    const uint32_t seed = seedOf(name);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Two noise layers of different cell size set the large and medium shapes, and
            // per-pixel noise roughens them. With values 192, 80 and 128 the sum is baseLevel + 2
            // - 1 + 0. Calls with the same name share the same pattern, so each rock needs its
            // own.
            const int big = tiledNoise(x, y, 16, kSize, seed);
            const int mid = tiledNoise(x, y, 8, kSize, seed + 7);
            int level = baseLevel + (big - 128) / 32 + (mid - 128) / 48 + (hashNoise(x, y, seed) - 128) / 96;
            if (std::abs(big - mid) < 6)
                level -= 3; // fissures where the two layers meet
            tile.set(x, y, shade(ramp, clampInt(level, 1, 13)));
        }
    return tile;
}

Canvas wetRock()
{
    Canvas tile = caveRock("wet rock", Stone, 6);
    const uint32_t seed = seedOf("wet streaks");
    for (int x = 0; x < kSize; ++x)
        if (hashNoise(x, 0, seed) % 5 == 0)
            for (int y = 0; y < kSize; ++y)
                if (tiledNoise(x, y, 16, kSize, seed) > 110)
                    tile.set(x, y, shade(Teal, 5 + (y % 8 == 0 ? 4 : 0)));
    return tile;
}

// The underside of a block seen from a pit: dark rock with hanging drips.
Canvas rockUnderside()
{
    Canvas tile = caveRock("underside", Stone, 4);
    Random random("stalactites");
    for (int i = 0; i < 7; ++i) {
        // The limits leave room for the drip: y is at most 53 and the length at most 10, so the
        // tip stays on row 63 or above.
        const int x = random.below(kSize - 4), y = random.below(kSize - 10);
        tile.fillPolygon({ { x, y }, { x + 5, y }, { x + 2, y + random.range(6, 10) } }, shade(Stone, 7));
        tile.set(x + 2, y + 1, shade(Stone, 11));
    }
    return tile;
}

Canvas earth() { return caveRock("earth", Wood, 5); }

// Marble with a fluted column in the middle and gold bands at top and foot.
Canvas templeColumn()
{
    Canvas tile(kSize, kSize);
    const uint32_t seed = seedOf("marble");
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // The sine crosses zero along slanted lines, and only pixels close to a crossing
            // become dark veins. The noise in the angle makes those lines wander; a larger limit
            // than 60 would widen them.
            const int vein = std::abs(isin(x * 11 + y * 23 + tiledNoise(x, y, 16, kSize, seed) * 3));
            tile.set(x, y, shade(Stone, vein < 60 ? 8 : 12 + (hashNoise(x, y, seed) % 2)));
        }
    for (int x = 20; x < 44; ++x)
        for (int y = 6; y < 58; ++y) {
            // The 24 columns of the shaft hold four flutes of 6, with levels 5, 13, 9, 9, 8, 8
            // from left to right: a dark groove, a bright edge, then a falling shade.
            const int flute = (x - 20) % 6;
            tile.set(x, y, shade(Ice, flute == 0 ? 5 : (flute == 1 ? 13 : 10 - flute / 2)));
        }
    for (int y : { 0, 58 }) {
        tile.fillRect(0, y, kSize, 6, shade(Gold, 8));
        tile.fillRect(0, y, kSize, 1, shade(Gold, 13));
        tile.fillRect(0, y + 5, kSize, 1, shade(Gold, 4));
        for (int x = 2; x < kSize; x += 8)
            tile.fillRect(x, y + 2, 4, 2, shade(Gold, 11));
    }
    // Capital and foot are drawn over the shaft's ends and stand out two columns on each side of
    // it.
    tile.fillRect(18, 6, 28, 3, shade(Stone, 14));
    tile.fillRect(18, 55, 28, 3, shade(Stone, 6));
    return tile;
}

// Marble with an arched niche holding a lit candle.
Canvas templeNiche()
{
    Canvas tile = templeColumn();
    // This slab covers the column from row 8 down, so what remains of templeColumn is mainly the
    // gold bands and the marble at the sides.
    tile.fillRect(8, 8, 48, 50, shade(Stone, 12));
    tile.fillRect(16, 22, 32, 30, shade(Purple, 2));
    // The ellipse rounds off the top of the rectangle above into an arch. The flame further down
    // ends at row 35, right above the candle at row 36, and the candle stands on the ledge at row
    // 50.
    tile.fillEllipse(32, 22, 16, 14, shade(Purple, 2));
    tile.fillRect(16, 36, 32, 16, shade(Purple, 2));
    tile.frameEllipse(32, 22, 17, 15, shade(Gold, 10));
    tile.fillRect(14, 50, 36, 4, shade(Gold, 9));
    tile.fillRect(29, 36, 6, 14, shade(Stone, 14)); // candle
    tile.fillEllipse(32, 30, 3, 5, shade(Fire, 11));
    tile.fillEllipse(32, 31, 1, 3, shade(Gold, 15));
    return tile;
}

// Dark stone with an arched window of coloured glass in lead.
Canvas templeWindow()
{
    Canvas tile = blockWall(seedOf("temple dark"), Blue, Grey, 2, 32, 16, 4);
    // A separate mask of 0 and 1 holds the window's shape, so the pane pattern is computed for the
    // whole tile but painted only inside. It also keeps x at 16 or more, without which the colour
    // index below could go negative.
    Canvas glass(kSize, kSize, 0);
    glass.fillRect(16, 20, 32, 40, 1);
    glass.fillEllipse(32, 20, 16, 16, 1);
    const Ramp colours[] = { Blood, Blue, Gold, Leaf, Purple, Ice };
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            if (glass.at(x, y) == 0)
                continue;
            // Every other column of panes is shifted by 4 rows. Counting 5 per row against 6
            // colours makes panes differ from their neighbours beside and below. At (26, 30) the
            // column is 1 and the row 34 / 8 = 4, so cell 21 takes colour 3, Leaf, at level 9 + 56
            // % 3 = 11.
            const int cell = ((x - 16) / 8) + ((y + (x / 8) % 2 * 4) / 8) * 5;
            const bool lead = (x - 16) % 8 == 0 || (y + (x / 8) % 2 * 4) % 8 == 0;
            tile.set(x, y, lead ? shade(Grey, 2) : shade(colours[static_cast<size_t>(cell % 6)], 9 + (x + y) % 3));
        }
    tile.frameEllipse(32, 20, 17, 17, shade(Stone, 12));
    tile.fillRect(15, 20, 1, 41, shade(Stone, 12));
    tile.fillRect(48, 20, 1, 41, shade(Stone, 12));
    tile.fillRect(12, 60, 40, 4, shade(Stone, 10));
    return tile;
}

// Blue stone with a golden sun disc and a band of runes.
Canvas templeSun()
{
    Canvas tile = blockWall(seedOf("temple blue"), Blue, Blue, 3, 32, 16, 7);
    // Twelve rays are made by turning one upward vector of length 24, each narrowing from 5 to 1.
    // The disc must follow to hide where they meet, and the band at row 52 is laid over the lowest
    // tips.
    for (int ray = 0; ray < 12; ++ray) {
        int x, y;
        rotate(0, -24, ray * (kTurn / 12), x, y);
        tile.taper(32, 28, 32 + x, 28 + y, 5, 1, shade(Gold, 10));
    }
    tile.fillCircle(32, 28, 11, shade(Gold, 12));
    tile.frameEllipse(32, 28, 11, 11, shade(Fire, 6));
    tile.fillCircle(28, 25, 2, shade(Fire, 4));
    tile.fillCircle(36, 25, 2, shade(Fire, 4));
    tile.line(28, 32, 36, 32, shade(Fire, 4));
    tile.fillRect(0, 52, kSize, 10, shade(Stone, 11));
    tile.text(3, 54, "quellmar", shade(Blue, 3));
    return tile;
}

// Vertical planks with two iron bands, a ring handle and a barred window
// through which the far side shows (index 0).
Canvas doorPlanks()
{
    Canvas tile(kSize, kSize);
    const uint32_t seed = seedOf("door");
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Planks are 11 wide, which leaves 9 columns for the sixth. The rivet loop below
            // starts at 4 and also steps by 11, so each plank gets a rivet near its middle in both
            // bands.
            const int plank = x / 11;
            const int inX = x % 11;
            int level = 7 + hashNoise(plank, 0, seed) % 3 + isin(y * 30 + plank * 200 + (tiledNoise(x, y, 8, kSize, seed) >> 1)) / 512;
            if (inX == 0)
                level = 2;
            else if (inX == 1)
                level += 2;
            tile.set(x, y, shade(Wood, clampInt(level, 1, 13)));
        }
    for (int band : { 8, 48 }) {
        tile.fillRect(0, band, kSize, 6, shade(Grey, 5));
        tile.fillRect(0, band, kSize, 1, shade(Grey, 9));
        for (int x = 4; x < kSize; x += 11)
            tile.fillRect(x, band + 2, 2, 2, shade(Grey, 12));
    }
    // The hole is punched after the planks and before the bars and frame; in another order it
    // would erase them or be filled with wood.
    tile.fillRect(24, 19, 16, 12, 0); // window
    for (int x = 27; x < 40; x += 5)
        tile.fillRect(x, 19, 2, 12, shade(Grey, 7));
    tile.frameRect(23, 18, 18, 14, shade(Grey, 4));
    tile.frameEllipse(48, 38, 4, 4, shade(Gold, 9)); // ring
    tile.set(48, 34, shade(Gold, 13));
    return tile;
}

// A stone wall with a hanging blue banner bearing a golden crown.
Canvas bannerWall()
{
    Canvas tile = stoneWall();
    tile.fillRect(14, 2, 36, 3, shade(Wood, 6));
    tile.fillPolygon({ { 18, 5 }, { 46, 5 }, { 46, 52 }, { 32, 60 }, { 18, 52 } }, shade(Blue, 7));
    tile.fillPolygon({ { 20, 5 }, { 23, 5 }, { 23, 52 }, { 20, 50 } }, shade(Blue, 9));
    // The crown's middle point ends at row 20, directly below the red jewel set at row 19.
    tile.fillPolygon({ { 22, 22 }, { 26, 30 }, { 32, 20 }, { 38, 30 }, { 42, 22 }, { 42, 36 }, { 22, 36 } }, shade(Gold, 11));
    tile.fillRect(22, 36, 21, 3, shade(Gold, 8));
    tile.set(32, 19, shade(Blood, 12));
    for (int x = 18; x < 47; x += 4)
        tile.fillRect(x, 44, 2, 2, shade(Gold, 10));
    return tile;
}

// Irregular flagstones, cooler and greener than the walls.
Canvas flagstones()
{
    Canvas tile(kSize, kSize);
    const uint32_t seed = seedOf("floor");
    // Four large flags and two small, with joints at these positions.
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // The upper row is split at column 36 and the lower at 20, so the upright joints do
            // not line up. At (40, 10) the row is 0 and the flag 1, which is odd and therefore
            // Stone; even flags use Moss one level darker.
            const int row = y < 28 ? 0 : 1;
            const int split = row == 0 ? 36 : 20;
            const int flag = row * 2 + (x < split ? 0 : 1);
            // Only the top and left edges of the tile get a joint; the next tile supplies the one
            // on the other side, so joints stay one pixel wide when floors repeat.
            const bool joint = y == 0 || y == 28 || x == 0 || x == split;
            const bool nearJoint = y == 1 || y == 29 || x == 1 || x == split + 1;
            int level = 7 + hashNoise(flag, 9, seed) % 3 + grain(x, y, seed, 3);
            if (nearJoint)
                level += 2;
            tile.set(x, y, joint ? shade(Moss, 2) : shade(flag % 2 ? Stone : Moss, clampInt(level - (flag % 2 ? 0 : 1), 2, 12)));
        }
    Random random("floor cracks");
    // Starting at column 50 with 14 steps, the crack can drift to column 37 at the furthest left
    // and row 20 at the lowest, so it stays inside the upper right flag and off the joints.
    crack(tile, random, 50, 6, 14, Stone);
    return tile;
}

// The wall of a pool: wet stones above, water below.
Canvas poolWall()
{
    Canvas tile = blockWall(seedOf("pool"), Teal, Stone, 3, 32, 12, 6);
    // The water replaces the stones from row 30. Rows 30 to 32 are a surface line of levels 13, 11
    // and 9, and below it the blue loses one level every 8 rows. The second wave's angle goes
    // negative for small x, so isin has to accept negative angles.
    for (int y = 30; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const int wave = isin(x * 45 + y * 30) / 300 + isin(x * 20 - y * 70) / 400;
            tile.set(x, y, y < 33 ? shade(Ice, 13 - (y - 30) * 2) : shade(Blue, clampInt(6 + wave - (y - 33) / 8, 2, 10)));
        }
    return tile;
}

void muralFrame(Canvas& tile, const char* title)
{
    // Call this last: the frame and title plate overpaint whatever the scene left in the outer
    // three pixels and in rows 54 to 60, so scenes need not stop exactly at the border.
    tile.frameRect(0, 0, kSize, kSize, shade(Gold, 5));
    tile.frameRect(1, 1, kSize - 2, kSize - 2, shade(Gold, 12));
    tile.frameRect(2, 2, kSize - 4, kSize - 4, shade(Gold, 8));
    tile.fillRect(3, 54, kSize - 6, 7, shade(Gold, 8));
    tile.textCentred(32, 55, title, shade(Wood, 2));
}

// Sunrise over blue mountains.
Canvas muralSunrise()
{
    Canvas tile(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            tile.set(x, y, y < 34 ? shade(Fire, clampInt(3 + y / 3, 3, 13)) : shade(Leaf, 4 + (x + y) % 2));
    // Painted back to front: the sun, the mountains that hide its lower part, the snow sharing
    // their peaks at (14, 22) and (36, 24), then the near hills.
    tile.fillCircle(40, 30, 9, shade(Gold, 14));
    tile.fillPolygon({ { 0, 44 }, { 14, 22 }, { 26, 38 }, { 36, 24 }, { 52, 42 }, { 64, 30 }, { 64, 54 }, { 0, 54 } }, shade(Blue, 5));
    tile.fillPolygon({ { 10, 28 }, { 14, 22 }, { 18, 28 } }, shade(Grey, 14));
    tile.fillPolygon({ { 32, 30 }, { 36, 24 }, { 40, 30 } }, shade(Grey, 14));
    tile.fillPolygon({ { 0, 54 }, { 0, 46 }, { 20, 44 }, { 44, 50 }, { 64, 46 }, { 64, 54 } }, shade(Leaf, 6));
    for (int b = 0; b < 3; ++b) {
        tile.line(14 + b * 7, 12 + b, 17 + b * 7, 14 + b, shade(Grey, 2));
        tile.line(17 + b * 7, 14 + b, 20 + b * 7, 12 + b, shade(Grey, 2));
    }
    muralFrame(tile, "sunrise");
    return tile;
}

// A green wyrm coiled on red.
Canvas muralWyrm()
{
    Canvas tile(kSize, kSize, shade(Blood, 4));
    for (int y = 3; y < 54; ++y)
        for (int x = 3; x < 61; ++x)
            if ((x + y) % 6 == 0)
                tile.set(x, y, shade(Blood, 6));
    int px = 10, py = 46;
    // The body is a widening spiral: 37 points 40 angle units apart make one full turn of 1440,
    // while the radii grow from 8 to 26 across and from 6 to 18 down. The line thins from 6 to 2
    // along the way.
    for (int t = 0; t <= 36; ++t) {
        const int x = 32 + (isin(t * 40) * (8 + t / 2)) / 1024;
        const int y = 28 + (icos(t * 40) * (6 + t / 3)) / 1024;
        // The first point has no predecessor, so it is just stored; without this test a stray
        // stroke would run from the starting values of px and py.
        if (t > 0)
            tile.thickLine(px, py, x, y, 6 - t / 9, shade(Leaf, 7 + t % 3));
        px = x;
        py = y;
    }
    // After the loop px and py hold the spiral's last point, so the head, eye and flame are placed
    // relative to it and follow if the spiral changes.
    tile.fillEllipse(px, py, 6, 4, shade(Leaf, 9));
    tile.fillCircle(px + 2, py - 1, 1, shade(Gold, 15));
    tile.fillPolygon({ { px + 5, py + 1 }, { px + 11, py }, { px + 5, py + 3 } }, shade(Fire, 12)); // flame tongue
    tile.fillPolygon({ { 26, 18 }, { 34, 6 }, { 38, 20 } }, shade(Leaf, 11)); // wing
    muralFrame(tile, "wyrm");
    return tile;
}

// A knight with sword and shield on blue.
Canvas muralKnight()
{
    Canvas tile(kSize, kSize, shade(Blue, 3));
    for (int y = 3; y < 54; y += 6)
        for (int x = 3 + (y / 6) % 2 * 3; x < 61; x += 6)
            tile.set(x, y, shade(Gold, 7));
    tile.fillRect(26, 34, 4, 18, shade(Grey, 8));           // legs
    tile.fillRect(34, 34, 4, 18, shade(Grey, 7));
    tile.fillRect(24, 16, 16, 20, shade(Grey, 10));         // body
    tile.fillCircle(32, 11, 6, shade(Grey, 11));            // helm
    tile.fillRect(28, 10, 8, 2, shade(Grey, 2));            // visor
    tile.fillPolygon({ { 32, 2 }, { 35, 6 }, { 29, 6 } }, shade(Blood, 10)); // plume
    // The shield comes after the body to overlap its left edge, and the arm after the sword and
    // its guard so that it covers their inner end.
    tile.fillPolygon({ { 12, 18 }, { 26, 18 }, { 26, 32 }, { 19, 40 }, { 12, 32 } }, shade(Blood, 9)); // shield
    tile.fillRect(18, 20, 2, 16, shade(Gold, 12));
    tile.fillRect(14, 25, 10, 2, shade(Gold, 12));
    tile.thickLine(44, 34, 52, 4, 2, shade(Grey, 14));      // sword
    tile.fillRect(40, 32, 9, 2, shade(Gold, 10));
    tile.fillRect(40, 22, 4, 12, shade(Grey, 9));            // arm
    muralFrame(tile, "knight");
    return tile;
}

Bytes tiles(std::initializer_list<Canvas> list)
{
    // List order becomes tile order in the encoded data. Elements of an initializer list are
    // const, so the canvases are read by reference instead of being moved out.
    std::vector<Bytes> out;
    for (const Canvas& tile : list)
        out.push_back(tile.pixels());
    return encodeSet(out);
}

} // namespace

void addTextures(ArchiveBuilder& archive)
{
    // The position in each list is the tile's place in the set, with portcullis fifth here; add
    // new tiles at the end so that existing places do not shift. Files with one picture go through
    // the same encoder as a list of one.
    addEntry(archive, "WALLB.SET", [] { return tiles({ brickWall(), mossyWall(), stoneWall(), crackedWall(), portcullis() }); });
    addEntry(archive, "WALLF.SET", [] { return tiles({ caveRock("cave", Stone, 6), wetRock(), rockUnderside(), earth() }); });
    addEntry(archive, "FLCASC.SET", [] { return tiles({ woodenCeiling(), slabCeiling(), vaultCeiling() }); });
    addEntry(archive, "DWTEMPLE.SET", [] { return tiles({ templeColumn(), templeNiche() }); });
    addEntry(archive, "TWTEMPLE.SET", [] { return tiles({ templeSun(), templeWindow() }); });
    addEntry(archive, "DORI1.IMG", [] { return tiles({ doorPlanks() }); });
    addEntry(archive, "BS_B2.IMG", [] { return tiles({ bannerWall() }); });
    addEntry(archive, "IFLOOR4.IMG", [] { return tiles({ flagstones() }); });
    addEntry(archive, "IWATER.IMG", [] { return tiles({ poolWall() }); });
    addEntry(archive, "MURAL1.IMG", [] { return tiles({ muralSunrise() }); });
    addEntry(archive, "MURAL2.IMG", [] { return tiles({ muralWyrm() }); });
    addEntry(archive, "MURAL3.IMG", [] { return tiles({ muralKnight() }); });
}

} // namespace qm::demo
