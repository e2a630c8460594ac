// Every screen drawn with the demo data at each render size: the pictures,
// the text pages and the status bar match a frame put together text by text
// from their layout; no two of those texts overlap with the demo fonts; the
// palette, the selection frame, the cursor and the frame rate follow their
// rules.

#include "tests/render/world_drawing.h"
#include "world/game_context.h"

#include "data/data_set.h"
#include "data/font.h"
#include "data/palette.h"
#include "render/frame_buffer.h"
#include "tests/render/draw_fixture.h"
#include "tests/support/test_support.h"
#include "tests/support/demo_data.h"
#include "world/content_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace qm {
namespace {

// Heights are whole multiples of 200, giving scales 1, 2 and 3. The tests turn screen units into
// render pixels by that scale, and expectNoOverlap derives it as height / 200.
constexpr uint32_t kSizes[][2] = { { 320, 200 }, { 640, 400 }, { 960, 600 } };

// One text of a page in screen units, or (with no font) the equipment
// page's selection frame.
struct Item {
    int font; // FontId, or -1 for the selection frame
    // drawItems multiplies these by the frame's scale, so one list of items serves every render
    // size.
    int32_t x, y;
    std::string text;
    uint8_t colour;
};

// With font -1, drawItems takes only the colour from the item and draws a rectangle of its own.
// Position and text are ignored. The selection frame test looks for the same colour, 160.
Item frameItem() { return { -1, 0, 0, "", 160 }; }
std::string signedText(int32_t value)
{
    // The longest result is "-2147483648", 11 characters and the terminator, so 16 bytes hold
    // every value. Zero comes out as "+0".
    char text[16];
    std::snprintf(text, sizeof text, "%+d", value);
    return text;
}

std::vector<Item> sheetItems(const GameContext& w)
{
    const auto value = [&w](int32_t i) { return std::to_string(w.player.statistics[i]); };
    // The first index is printed before the slash. The order matters at the call sites: health is
    // pair(8, 9) but fatigue is pair(11, 10), the higher index first.
    const auto pair = [&w](int32_t a, int32_t b) { return std::to_string(w.player.statistics[a]) + "/" + std::to_string(w.player.statistics[b]); };
    std::vector<Item> items = {
        { FontMirok, 11, 7, w.player.name, 254 }, { FontMirok, 11, 16, w.player.race, 254 },
        { FontMirok, 11, 25, w.player.characterClass, 254 },
    };
    const char* const labels[8] = { "Str:", "Int:", "Wil:", "Agi:", "Spd:", "End:", "Per:", "Luc:" };
    // Statistics 0 to 7 run down the page 8 units apart, from y 52 to 52 + 8 * 7 = 108. Labels and
    // values are separate items because they differ in font and colour, but they must keep the
    // same row step.
    for (int32_t i = 0; i < 8; ++i)
        items.push_back({ FontChar, 11, 52 + 8 * i, labels[i], 253 });
    for (int32_t i = 0; i < 8; ++i)
        items.push_back({ FontMirok, 26, 52 + 8 * i, value(i), 254 });
    // Each label here is followed by its value in the same row, except Experience, whose value
    // sits one unit lower (158 against 157). Values that are bonuses go through signedText and so
    // show a plus sign, while plain amounts go through value or pair.
    const std::vector<Item> rest = {
        { FontChar, 58, 52, "Damage:", 253 }, { FontMirok, 86, 52, signedText(w.player.statistics[15]), 254 },
        { FontChar, 47, 60, "Spell Pts:", 253 }, { FontMirok, 86, 60, pair(17, 16), 254 },
        { FontChar, 48, 68, "Magic Def:", 253 }, { FontMirok, 86, 68, signedText(w.player.statistics[18]), 254 },
        { FontChar, 61, 76, "To Hit:", 253 }, { FontMirok, 86, 76, signedText(w.player.statistics[19]), 254 },
        { FontChar, 59, 92, "Health:", 253 }, { FontMirok, 86, 92, signedText(w.player.statistics[20]), 254 },
        { FontChar, 52, 100, "Charisma:", 253 }, { FontMirok, 86, 100, signedText(w.player.statistics[21]), 254 },
        { FontChar, 18, 127, "Health:", 253 }, { FontMirok, 45, 127, pair(8, 9), 254 },
        { FontChar, 16, 135, "Fatigue:", 253 }, { FontMirok, 45, 135, pair(11, 10), 254 },
        { FontChar, 26, 144, "Gold:", 253 }, { FontMirok, 45, 144, value(12), 254 },
        { FontChar, 4, 157, "Experience:", 253 }, { FontMirok, 45, 158, value(13), 254 },
        { FontChar, 22, 167, "Level:", 253 }, { FontMirok, 45, 167, value(14), 254 },
        { FontChar, 108, 52, "Max Kilos:", 253 }, { FontMirok, 145, 52, value(22), 254 },
        { FontChar, 107, 76, "To Defend:", 253 }, { FontMirok, 145, 76, signedText(w.player.statistics[23]), 254 },
        { FontChar, 110, 92, "Heal Mod:", 253 }, { FontMirok, 145, 92, signedText(w.player.statistics[24]), 254 },
        { FontChar, 18, 182, "Done", 253 }, { FontChar, 115, 182, "Next Page", 253 },
    };
    items.insert(items.end(), rest.begin(), rest.end());
    return items;
}

// The equipment page, or with `spellbook` the spellbook page.
std::vector<Item> pageItems(const GameContext& w, bool spellbook)
{
    std::vector<Item> items = {
        { FontMirok, 11, 7, w.player.name, 254 }, { FontMirok, 11, 16, w.player.race, 254 },
        { FontMirok, 11, 25, w.player.characterClass, 254 }, { FontMirok, 128, 23, std::to_string(w.player.statistics[14]), 254 },
    };
    // The frame's place in the list is part of the layout, since a later item covers an earlier
    // one wherever their pixels meet. On the spellbook page the title and the entry are drawn
    // after the frame, on the equipment page before it.
    if (spellbook)
        items.push_back(frameItem());
    items.push_back({ FontChar, 105, 23, "Level:", 253 });
    if (spellbook) {
        items.push_back({ FontB, 63, 41, "Spell Book", 253 });
        items.push_back({ FontTeeny, 14, 50, "Fireball", 83 });
    } else {
        items.push_back({ FontB, 63, 41, "Equipment", 253 });
        // The entries are written out, not read from the world, so they have to match what the
        // demo data gives the player after startUp. Each has its own colour, and the rows are 11
        // units apart from y 50.
        items.push_back({ FontTeeny, 14, 50, "Ebony Torc", 85 });
        items.push_back({ FontTeeny, 14, 61, "Amulet", 104 });
        items.push_back({ FontTeeny, 14, 72, "Bracers", 101 });
        items.push_back({ FontTeeny, 14, 83, "Potion", 88 });
        items.push_back(frameItem());
    }
    items.push_back({ FontChar, 14, 192, "Exit", 253 });
    // The middle button names the page it is not on: the spellbook offers "Equipment" and the
    // equipment page "Spellbook".
    items.push_back({ FontChar, 67, 191, spellbook ? "Equipment" : "Spellbook", 253 });
    items.push_back({ FontChar, 138, 192, "Drop", 253 });
    // Each row is a value, then x and y. The values run from 4 down to -2, so the pages show all
    // three forms of signedText: "+4", "+0" and "-2". Both pages carry these seven numbers.
    const int32_t armour[7][3] = { { 4, 205, 21 }, { 3, 206, 35 }, { 2, 290, 35 }, { 1, 200, 51 },
                                   { 0, 207, 70 }, { -1, 198, 117 }, { -2, 197, 149 } };
    for (const auto& a : armour)
        items.push_back({ FontMirok, a[1], a[2], signedText(a[0]), 195 });
    return items;
}

// The player's name and the five lines of the open list.
std::vector<Item> statusBarItems(const GameContext& w)
{
    std::vector<Item> items = { { FontTeeny, 17, 154, w.player.name, 240 } };
    for (uint32_t i = 0; i < 5; ++i) {
        // An index into the whole list, not a line on screen. The selection is compared with it,
        // so with scroll 3 and selected 5 the third line (i = 2, y 170) gets colour 252. A
        // selection outside the five lines highlights none of them.
        const uint32_t e = w.screens.listScroll + i;
        // A line is left out when the list is closed, when it lies past the list's count, or when
        // it lies past the entry array. The last check is needed on its own because a test sets a
        // count larger than the array.
        if (w.screens.listMode != ListMode::None && e < w.screens.listCount && e < static_cast<uint32_t>(kMaxListEntries))
            items.push_back({ FontTeeny, 223, 154 + 8 * static_cast<int32_t>(i), w.screens.listEntries[e],
                              static_cast<uint8_t>(e == w.screens.listSelected ? 252 : 253) });
    }
    return items;
}

void drawItems(const Fonts& fonts, FrameBuffer& frame, const std::vector<Item>& items)
{
    const int32_t s = static_cast<int32_t>(frame.scale());
    for (const Item& item : items) {
        if (item.font >= 0) {
            frame.drawText(fonts.font[item.font], item.x * s, item.y * s, item.text.c_str(), item.colour);
            continue;
        }
        // The thickness is made of nested one-pixel outlines. Each moves in by one pixel on every
        // side, so width and height shrink by two. At scale 3 they are 438 x 36 at (36, 144), 436
        // x 34 at (37, 145) and 434 x 32 at (38, 146).
        for (int32_t k = 0; k < s; ++k)
            frame.drawRectOutline(12 * s + k, 48 * s + k, 146 * s - 2 * k, 12 * s - 2 * k, item.colour);
    }
}

// Rows of a text that hold ink: the tallest glyph's last inked row.
int32_t inkRows(const Font& font, const std::string& text)
{
    int32_t rows = 0;
    for (const char c : text) {
        // Plain char may be signed, so the cast keeps character codes above 127 from turning into
        // negative glyph numbers.
        const Glyph& glyph = font.glyph(static_cast<unsigned char>(c));
        // The search goes up from the glyph's last row and stops at the tallest found so far,
        // since a lower glyph cannot change the result. The limit of 16 keeps the index at 15 or
        // below. A text without ink gives 0.
        for (int32_t r = std::min(glyph.height, 16); r > rows; --r)
            if (glyph.rows[r - 1] != 0) {
                rows = r;
                break;
            }
    }
    return rows;
}

struct Box {
    int32_t left, top, right, bottom; // right and bottom exclusive
    // The comparisons are strict because right and bottom are exclusive: at scale 1 a text at y 52
    // with 8 inked rows ends at 60 and does not overlap the next one at y 60.
    bool overlaps(const Box& o) const { return left < o.right && o.left < right && top < o.bottom && o.top < bottom; }
};

// Render-pixel boxes of the texts: their advance times the scale, their
// inked rows times the scale.
void expectNoOverlap(const Fonts& fonts, const std::vector<Item>& items, uint32_t width, uint32_t height, const std::string& page)
{
    const int32_t s = static_cast<int32_t>(height / 200);
    std::vector<std::pair<Box, std::string>> boxes;
    for (const Item& item : items) {
        // The selection frame encloses the first entry on purpose, so it takes no part in the
        // overlap check.
        if (item.font < 0)
            continue;
        const Font& font = fonts.font[item.font];
        const Box box { item.x * s, item.y * s,
                        item.x * s + static_cast<int32_t>(FrameBuffer::textWidth(font, item.text.c_str())) * s,
                        item.y * s + inkRows(font, item.text) * s };
        EXPECT_LE(box.right, static_cast<int32_t>(width)) << page << ": \"" << item.text << "\" leaves the frame";
        EXPECT_LE(box.bottom, static_cast<int32_t>(height)) << page << ": \"" << item.text << "\" leaves the frame";
        // A box is compared only with those stored before it and is stored afterwards, so each
        // pair is tested once and no text is tested against itself.
        for (const auto& [other, text] : boxes)
            EXPECT_FALSE(box.overlaps(other)) << page << " at height " << height << ": \"" << item.text
                                              << "\" overlaps \"" << text << "\"";
        boxes.emplace_back(box, item.text);
    }
}

class Screens : public testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test draws with a world
        // that did not start. The archive is checked first to tell missing demo data apart from a
        // failed startUp.
        ASSERT_TRUE(data.archiveRead);
        ASSERT_TRUE(world->startUp());
    }

    void useSize(FrameBuffer& frame, const uint32_t (&size)[2])
    {
        ASSERT_TRUE(frame.resize(size[0], size[1]));
    }

    void openList(int32_t mode, uint32_t scroll, uint32_t selected) { openList(*world, mode, scroll, selected); }
    // Static, with the world as a parameter, so that a test holding a second world can fill that
    // one's list too.
    static void openList(GameContext& w, int32_t mode, uint32_t scroll, uint32_t selected)
    {
        w.screens.listMode = static_cast<ListMode>(mode);
        // Any mode but 1 fills in the items, mode 0 included. Tests of a closed list therefore
        // open a real list first and set the mode to none afterwards.
        w.screens.listCount = mode == 1 ? kSpellCount : kItemCount;
        for (uint32_t i = 0; i < w.screens.listCount; ++i)
            w.screens.listEntries[i] = mode == 1 ? spellTable[i].name : itemTexts[i];
        w.screens.listScroll = scroll;
        w.screens.listSelected = selected;
    }

    static bool samePixels(const FrameBuffer& a, const FrameBuffer& b, uint32_t fromRow = 0)
    {
        const size_t first = static_cast<size_t>(fromRow) * a.width();
        // The counts are compared first, so memcmp never reads past the end of a smaller frame.
        // With a fromRow the rows above it are left out of the comparison.
        return a.pixelCount == b.pixelCount
            && std::memcmp(a.pixels.get() + first, b.pixels.get() + first, a.pixelCount - first) == 0;
    }

    // Must stay above world: members are built in the order they are declared and destroyed in
    // reverse, and world is constructed from data.
    const DataSet data = loadDataSet(test::demoDataFolder());
    std::unique_ptr<GameContext> world = std::make_unique<GameContext>(data);
};


TEST_F(Screens, PicturesAndPagesMatchTheirLayout)
{
    struct Case {
        int32_t screen;
        int32_t picture; // bitmaps slot, or -1
        bool statusBar;
        const uint32_t* palette; // null: the picture's own, else the main one
    };
    const Case cases[] = {
        { 0, 22, false, nullptr }, { 1, -1, false, data.palettes.main.data() }, { 2, 23, true, nullptr },
        { 4, -1, false, data.palettes.sheet.data() }, { 5, 24, false, nullptr }, { 6, 25, true, nullptr },
        { 7, -1, false, data.palettes.sheet.data() }, { 8, -1, false, data.palettes.main.data() }, // no such screen
    };
    // Seen on the screens with a status bar: entries 3 to 7 are listed and entry 5 is highlighted.
    // The other screens have to ignore the open list.
    openList(1, 3, 5);
    for (const auto& size : kSizes) {
        FrameBuffer frame;
        FrameBuffer expected;
        useSize(frame, size);
        ASSERT_TRUE(expected.resize(size[0], size[1]));
        expected.setMainPalette(data.palettes.main.data());
        const uint32_t s = frame.scale();
        // The mouse is set in render pixels. The added 1 puts x off the multiples of the scale at
        // scales 2 and 3 (301 and 451), so a cursor snapped to screen units would not match.
        world->setMousePosition(static_cast<int32_t>(150 * s + 1), static_cast<int32_t>(95 * s + 2));
        for (const Case& c : cases) {
            world->screens.current = static_cast<Screen>(c.screen);
            test::drawFrame(*world, frame);

            // The order below is the order of the layers: picture, page texts, status bar, its
            // texts, and the cursor over everything. Screen 8 has none of the parts between, so
            // its expected frame is a cleared one with the cursor.
            expected.clear(0);
            if (c.picture >= 0)
                expected.drawImage(world->art.bitmaps[c.picture], 0, 0);
            if (c.screen == 1)
                drawItems(data.fonts, expected, sheetItems(*world));
            if (c.screen == 4 || c.screen == 7) {
                expected.setPalette(data.palettes.sheet.data());
                drawItems(data.fonts, expected, pageItems(*world, c.screen == 7));
            }
            if (c.statusBar) {
                expected.drawImage(world->art.bitmaps[18], 0, 147 * s);
                drawItems(data.fonts, expected, statusBarItems(*world));
            }
            expected.drawSprite(world->art.bitmaps[19], 150 * s + 1, 95 * s + 2);

            EXPECT_TRUE(samePixels(frame, expected)) << "screen " << c.screen << " at height " << size[1];
            // Where the case names no palette, the one expected is whatever the expected frame
            // holds after drawing the same picture.
            EXPECT_EQ(frame.palette, c.palette ? c.palette : expected.palette) << c.screen;
            EXPECT_EQ(world->cursorImage, &world->art.bitmaps[19]);
        }
    }
}

TEST_F(Screens, StatusBarListShowsFiveLinesFromTheScroll)
{
    struct Case {
        int32_t mode;
        uint32_t scroll, selected;
        uint32_t count; // 0: the list's own
    };
    // Beyond plain scrolling, these cover a selection above the visible lines (11, 2), one on the
    // last visible line (11 + 4 = 15), the item list, and a closed list, where only the player's
    // name remains.
    const Case cases[] = {
        { 1, 0, 0, 0 }, { 1, 3, 5, 0 }, { 1, 11, 2, 0 }, { 1, 11, 15, 0 }, { 2, 0, 1, 0 }, { 0, 4, 4, 0 },
        { 1, 14, 15, 40 }, // a count beyond the entries: only the entries there are
    };
    for (const auto& size : kSizes) {
        FrameBuffer frame;
        FrameBuffer expected;
        useSize(frame, size);
        ASSERT_TRUE(expected.resize(size[0], size[1]));
        const uint32_t s = frame.scale();
        world->screens.current = static_cast<Screen>(3);
        world->setMousePosition(10, 10); // the cursor above the status bar
        for (const Case& c : cases) {
            // Filling in the spells first leaves their names in any entries that the next list
            // does not overwrite. Such leftovers would show up if the drawing looked past the
            // list's count.
            openList(1, 0, 0);
            openList(c.mode == 0 ? 1 : c.mode, c.scroll, c.selected);
            world->screens.listMode = static_cast<ListMode>(c.mode); // a closed list keeps its entries
            // This has to follow openList, which sets the count itself and writes as many entries
            // as the count says.
            if (c.count != 0)
                world->screens.listCount = c.count;
            test::drawFrame(*world, frame);
            expected.clear(0);
            expected.drawImage(world->art.bitmaps[18], 0, 147 * s);
            drawItems(data.fonts, expected, statusBarItems(*world));
            // Below the 3D view only: that is the status bar's.
            EXPECT_TRUE(samePixels(frame, expected, 147 * s)) << c.mode << " " << c.scroll << " " << c.selected;
        }
    }
}

// At the largest render size the status bar is the 320 x 200 one with every
// pixel magnified 8 x 8: the bar's picture, its texts and its lists.
TEST_F(Screens, TheStatusBarAtScaleEightIsTheSmallOneMagnified)
{
    constexpr uint32_t kSmall[2] = { 320, 200 };
    constexpr uint32_t kLarge[2] = { 2560, 1600 };
    constexpr uint32_t s = 8;
    auto large = std::make_unique<GameContext>(data);
    ASSERT_TRUE(large->startUp());
    FrameBuffer small;
    FrameBuffer big;
    useSize(small, kSmall);
    ASSERT_TRUE(big.resize(kLarge[0], kLarge[1]));
    // The row and pixel arithmetic below uses the constant s, so it holds only if the frame's own
    // scale agrees.
    ASSERT_EQ(big.scale(), s);

    struct Case {
        int32_t mode; // 0: no list open
        uint32_t scroll, selected;
    };
    const Case cases[] = { { 0, 0, 0 }, { 1, 0, 0 }, { 1, 3, 5 }, { 1, 11, 15 }, { 2, 0, 1 } };
    for (const Case& c : cases) {
        for (GameContext* w : { world.get(), large.get() }) {
            // Mouse positions are in render pixels, so the same spot is (10, 10) in the small
            // frame and (80, 80) in the large one.
            const int32_t scale = w == large.get() ? static_cast<int32_t>(s) : 1;
            w->screens.current = Screen::DungeonView;
            w->setMousePosition(10 * scale, 10 * scale); // the cursor high in the view
            openList(*w, c.mode == 0 ? 1 : c.mode, c.scroll, c.selected);
            w->screens.listMode = static_cast<ListMode>(c.mode);
        }
        test::drawFrame(*world, small);
        test::drawFrame(*large, big);

        uint32_t differences = 0;
        for (uint32_t y = 147 * s; y < kLarge[1]; ++y)
            for (uint32_t x = 0; x < kLarge[0]; ++x)
                differences += big.pixels[y * kLarge[0] + x] != small.pixels[(y / s) * kSmall[0] + x / s];
        EXPECT_EQ(differences, 0u) << "list " << c.mode << " " << c.scroll << " " << c.selected;
        EXPECT_EQ(big.palette, small.palette);
    }
    // Not an empty bar: the picture and the texts are there.
    uint32_t coloured = 0;
    for (uint32_t i = 147 * s * kLarge[0]; i < big.pixelCount; ++i)
        coloured += big.pixels[i] != 0;
    // An eighth of the whole frame is 512000 pixels, a little under half of the bar, so a few
    // stray texts on an empty bar would not pass. The frame examined is the one left by the last
    // case, the item list.
    EXPECT_GT(coloured, big.pixelCount / 8);
}

TEST_F(Screens, NoTwoTextsOverlapWithTheDemoFonts)
{
    for (const auto& size : kSizes) {
        expectNoOverlap(data.fonts, sheetItems(*world), size[0], size[1], "character sheet");
        expectNoOverlap(data.fonts, pageItems(*world, false), size[0], size[1], "equipment");
        expectNoOverlap(data.fonts, pageItems(*world, true), size[0], size[1], "spellbook");
        // Visits every position that shows five full lines. The sum stands on the left because the
        // values are unsigned: kSpellCount - 5 would wrap around for a list shorter than five.
        for (uint32_t scroll = 0; scroll + 5 <= kSpellCount; ++scroll) {
            openList(1, scroll, scroll);
            expectNoOverlap(data.fonts, statusBarItems(*world), size[0], size[1], "spell list");
        }
        openList(2, 0, 0);
        expectNoOverlap(data.fonts, statusBarItems(*world), size[0], size[1], "item list");
    }
    // The labels are narrow enough on their own, not by an empty font.
    EXPECT_GT(FrameBuffer::textWidth(data.fonts.font[FontChar], "Experience:"), 30u);
}

TEST_F(Screens, PausedShowsOnlyWithTheFrameRate)
{
    for (const auto& size : kSizes) {
        FrameBuffer frame;
        useSize(frame, size);
        const int32_t s = static_cast<int32_t>(frame.scale());
        // The character sheet has no status bar, so opening a list changes nothing else in the
        // picture and any difference comes from the two texts.
        world->screens.current = static_cast<Screen>(1);
        const auto draw = [&](uint8_t showFps, int32_t listMode) {
            world->screens.listMode = static_cast<ListMode>(listMode);
            test::drawFrame(*world, frame, { .shown = showFps != 0, .perSecond = 61 });
            // Returns a copy, since every call draws into the same frame and the results are
            // compared with each other later.
            return std::vector<uint8_t>(frame.pixels.get(), frame.pixels.get() + frame.pixelCount);
        };
        const std::vector<uint8_t> plain = draw(0, 0);
        EXPECT_EQ(draw(0, 1), plain); // a list open, but no frame rate shown
        const std::vector<uint8_t> withFps = draw(1, 0);
        const std::vector<uint8_t> paused = draw(1, 2);

        // Each step adds exactly its text in colour 15.
        FrameBuffer ink;
        // Used as a mask: where the text has ink the new picture must hold 15, and everywhere else
        // it must equal the picture before. This proves both that the text is there and that
        // nothing else changed.
        ASSERT_TRUE(ink.resize(size[0], size[1]));
        const auto expectAdded = [&](const std::vector<uint8_t>& before, const std::vector<uint8_t>& after,
                                     const char* text, int32_t y) {
            ink.clear(0);
            ink.drawText(data.fonts.font[FontB], 4 * s, y * s, text, 15);
            uint32_t inked = 0;
            for (uint32_t i = 0; i < ink.pixelCount; ++i) {
                inked += ink.pixels[i] != 0 ? 1 : 0;
                // Stops at the first wrong pixel, which leaves the lambda but not the test.
                ASSERT_EQ(after[i], ink.pixels[i] != 0 ? 15 : before[i]) << text << " at pixel " << i;
            }
            // With an empty mask the loop would only compare two equal pictures and pass, so some
            // ink is required.
            EXPECT_GT(inked, 0u) << text;
        };
        expectAdded(plain, withFps, "FPS 61", 4);
        expectAdded(withFps, paused, "Paused", 16);
    }
}

TEST_F(Screens, SelectionFrameIsScalePixelsThick)
{
    for (const auto& size : kSizes) {
        FrameBuffer frame;
        useSize(frame, size);
        const uint32_t s = frame.scale();
        // The cursor is drawn over the page, so it is kept in the corner, away from the pixels
        // examined.
        world->setMousePosition(0, 0);
        for (const int32_t screen : { 4, 7 }) {
            world->screens.current = static_cast<Screen>(screen);
            test::drawFrame(*world, frame);
            const auto at = [&frame](uint32_t x, uint32_t y) { return frame.pixels[x + y * frame.width()]; };
            // Each edge is probed at one point along its length, walking inward. At scale 2 the
            // bottom edge has rows 119 and 118 in colour 160, and row 117 must be clear.
            for (uint32_t k = 0; k <= s; ++k) {
                const bool ring = k < s; // rings 0..s-1; the next pixel inward is clear
                EXPECT_EQ(at(80 * s, 48 * s + k) == 160, ring) << screen << " top, " << k << " at height " << size[1];
                EXPECT_EQ(at(80 * s, 60 * s - 1 - k) == 160, ring) << screen << " bottom, " << k;
                EXPECT_EQ(at(12 * s + k, 54 * s) == 160, ring) << screen << " left, " << k;
                EXPECT_EQ(at(158 * s - 1 - k, 54 * s) == 160, ring) << screen << " right, " << k;
            }
            // The pixels just outside the top and left edges must be free of the colour too, or a
            // frame starting too early would go unnoticed.
            EXPECT_NE(at(80 * s, 48 * s - 1), 160);
            EXPECT_NE(at(12 * s - 1, 54 * s), 160);
        }
    }
}

TEST_F(Screens, CursorSitsAtTheMouseAndIsCutAtTheEdges)
{
    // Four distinct colours show which part of the cursor landed where. Every test has its own
    // fixture and world, so the replaced picture does not reach the others.
    world->art.bitmaps[19] = test::bitmapFrom({ "12", "34" });
    for (const auto& size : kSizes) {
        FrameBuffer frame;
        useSize(frame, size);
        const int32_t s = static_cast<int32_t>(frame.scale());
        const int32_t w = static_cast<int32_t>(size[0]);
        const int32_t h = static_cast<int32_t>(size[1]);
        world->screens.current = static_cast<Screen>(1); // text only, in colours 253 and 254
        const auto cursorPixels = [&frame] {
            uint32_t count = 0;
            // Colours 1 to 4 appear only in the cursor here, since the page uses 0, 253 and 254.
            // The count is therefore the visible area of the cursor, 4 * 3 * 3 = 36 at scale 3
            // when nothing is cut.
            for (uint32_t i = 0; i < frame.pixelCount; ++i)
                count += frame.pixels[i] >= 1 && frame.pixels[i] <= 4 ? 1 : 0;
            return count;
        };
        const auto at = [&frame](int32_t x, int32_t y) { return frame.pixels[static_cast<size_t>(x + y * static_cast<int32_t>(frame.width()))]; };

        world->setMousePosition(101, 103); // odd: not on a multiple of the scale
        test::drawFrame(*world, frame);
        EXPECT_EQ(cursorPixels(), static_cast<uint32_t>(4 * s * s));
        EXPECT_EQ(at(101, 103), 1);
        EXPECT_EQ(at(101 + 2 * s - 1, 103), 2);
        EXPECT_EQ(at(101, 103 + s), 3);
        EXPECT_EQ(at(101 + 2 * s - 1, 103 + 2 * s - 1), 4);

        world->setMousePosition(w - 3, h - 1);
        test::drawFrame(*world, frame);
        // One row and three columns are left inside the frame, and the cursor is 2 * s wide: 2
        // pixels show at scale 1, and 3 at scales 2 and 3.
        EXPECT_EQ(cursorPixels(), static_cast<uint32_t>(std::min(2 * s, 3)));
        EXPECT_EQ(at(w - 3, h - 1), 1);
        // The corner is the cursor's third column. At scale 1 that is already past its two pixels,
        // at scale 2 it falls in the second one, and at scale 3 it is still in the first.
        EXPECT_EQ(at(w - 1, h - 1), s == 1 ? 0 : s == 2 ? 2 : 1);

        // The first positions outside each edge. At -1 part of the cursor would still reach into
        // the frame, yet nothing may be drawn: a mouse outside the frame hides the cursor
        // entirely.
        for (const auto& p : { std::pair { -1, 10 }, std::pair { 10, -1 }, std::pair { w, 0 }, std::pair { 0, h } }) {
            world->setMousePosition(p.first, p.second);
            test::drawFrame(*world, frame);
            EXPECT_EQ(cursorPixels(), 0u) << p.first << "," << p.second;
        }
    }
}

} // namespace
} // namespace qm
