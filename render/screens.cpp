// The frame of every screen: the full-screen pictures, the character sheet,
// the equipment and spellbook pages or the 3D view, then the status bar, the
// cursor and the frame rate. Positions are 320 x 200 screen units times the
// render scale.

#include "render/screens.h"

#include "data/font.h"
#include "data/palette.h"
#include "render/frame_buffer.h"
#include "assets/screen_layout.h"
#include "assets/screen_table.h"

#include <cstddef>
#include <cstdio>

namespace qm {

namespace {

// These are eight-bit pixel values rather than RGB, so what they look like depends on the palette
// that is set for the screen.
constexpr uint8_t kValueColour = 254;
constexpr uint8_t kPlayerNameColour = 240;
constexpr uint8_t kSelectedEntryColour = 252;
constexpr uint8_t kEntryColour = 253;
constexpr uint8_t kFpsColour = 15;
constexpr uint8_t kArmourColour = 195;
constexpr uint8_t kSelectionColour = 160;

// Screen units to render pixels.
int32_t at(int32_t units, uint32_t scale) { return units * static_cast<int32_t>(scale); }

// Around the first line, s render pixels thick.
void drawSelectionFrame(FrameBuffer& frame, uint32_t scale)
{
    // The scale is made signed so that the ring arithmetic below stays in signed coordinates.
    const int32_t s = static_cast<int32_t>(scale);
    // Each ring starts one pixel further in and is two pixels narrower and lower, so the far edges
    // move in by one as well. At scale 3 the outlines start at (36, 144), (37, 145) and (38, 146),
    // with widths 438, 436 and 434.
    for (int32_t ring = 0; ring < s; ++ring)
        frame.drawRectOutline(12 * s + ring, 48 * s + ring, 146 * s - 2 * ring, 12 * s - 2 * ring, kSelectionColour);
}

void drawLabel(const FrameDescription& scene, FrameBuffer& frame, uint32_t s, const ScreenLabel& label)
{
    frame.drawText(scene.data->fonts.font[label.font], at(label.x, s), at(label.y, s), label.text, label.colour);
}

// The value's kind decides how many statistics are read: `first` alone for Number and Signed,
// `first` and `second` for Pair, neither for None. Both index the player's statistics with no
// range check here, so the screen tables must hold valid indices.
void drawSheetValue(const FrameDescription& scene, FrameBuffer& frame, uint32_t s, const SheetValue& value)
{
    const Font& values = scene.data->fonts.font[FontMirok];
    const int32_t x = at(value.x, s);
    const int32_t y = at(value.y, s);
    switch (value.kind) {
    case SheetValue::None: break;
    case SheetValue::Number: frame.drawNumber(values, x, y, scene.player.statistics[value.first], kValueColour); break;
    case SheetValue::Signed: frame.drawSignedNumber(values, x, y, scene.player.statistics[value.first], kValueColour); break;
    case SheetValue::Pair: {
        // Two 32-bit numbers take at most 11 characters each, so with the slash and the terminator
        // no more than 24 bytes are used.
        char pairText[32];
        std::snprintf(pairText, sizeof pairText, "%d/%d", scene.player.statistics[value.first], scene.player.statistics[value.second]);
        frame.drawText(values, x, y, pairText, kValueColour);
        break;
    }
    }
}

// The equipment and spellbook pages differ only in the table passed in. The table also sets the
// drawing order: the first `labelsBeforeFrame` labels go under the selection frame, and the rest
// are drawn over it.
void drawTextPage(const FrameDescription& scene, FrameBuffer& frame, uint32_t s, const TextPageTable& page)
{
    const Font& mirok = scene.data->fonts.font[FontMirok];
    // This replaces the main palette that drawScreen has set; drawSheet makes no such call and
    // stays with the main one.
    frame.setPalette(scene.data->palettes.sheet.data());
    frame.drawText(mirok, at(11, s), at(7, s), scene.player.name, kValueColour);
    frame.drawText(mirok, at(11, s), at(16, s), scene.player.race, kValueColour);
    frame.drawText(mirok, at(11, s), at(25, s), scene.player.characterClass, kValueColour);
    frame.drawNumber(mirok, at(128, s), at(23, s), scene.player.statistics[Level], kValueColour);
    for (std::size_t i = 0; i < page.labels.size(); ++i) {
        if (i == page.labelsBeforeFrame)
            drawSelectionFrame(frame, s);
        drawLabel(scene, frame, s, page.labels[i]);
    }
    // The loop never reaches an index equal to the label count, so a frame that belongs after the
    // last label is drawn here. With 5 labels and `labelsBeforeFrame` 5, the loop ends at 4
    // without drawing it. An empty table also gets its frame here, and in no case is it drawn
    // twice.
    if (page.labelsBeforeFrame >= page.labels.size())
        drawSelectionFrame(frame, s);
    drawArmourValues(scene, frame, s);
}

} // namespace

bool drawScreen(const FrameDescription& scene, FrameBuffer& frame)
{
    const uint32_t s = frame.scale();
    const FrameDescription& w = scene;
    // Everything drawn must lie between this call and finishFrame(), whose result tells the caller
    // whether the frame differs from the last one.
    frame.beginFrame();
    frame.setMainPalette(w.data->palettes.main.data());
    frame.clear(0);
    // The light table has to be chosen before the 3D view is drawn, as lit pixels are looked up in
    // it.
    frame.setLightTable(w.fog ? w.data->lightFog.data() : w.data->lightNormal.data());

    switch (w.screen) {
    case Screen::Map: frame.drawImage(w.art->bitmap(BitmapSlot::MapScreen), 0, 0); break;
    case Screen::CharacterSheet: drawSheet(scene, frame, s); break;
    case Screen::Options: frame.drawImage(w.art->bitmap(BitmapSlot::OptionsScreen), 0, 0); break;
    case Screen::DungeonView: drawDungeonView(scene, frame, s); break;
    case Screen::Equipment: drawEquipment(scene, frame, s); break;
    case Screen::Logbook: frame.drawImage(w.art->bitmap(BitmapSlot::LogbookScreen), 0, 0); break;
    case Screen::LoadSave: frame.drawImage(w.art->bitmap(BitmapSlot::LoadSaveScreen), 0, 0); break;
    case Screen::Spellbook: drawSpellbook(scene, frame, s); break;
    default: break;
    }

    // The bar comes after the screen's own picture so that it covers the bottom of it. The spell
    // and item list is part of the bar, so the other screens do not show it.
    if (w.screen == Screen::Options || w.screen == Screen::DungeonView || w.screen == Screen::LoadSave) {
        frame.drawImage(w.art->bitmap(BitmapSlot::StatusBar), 0, kStatusBarTop * s);
        const Font& teeny = w.data->fonts.font[FontTeeny];
        frame.drawText(teeny, at(17, s), at(154, s), w.player.name, kPlayerNameColour);
        if (w.list.mode == ListMode::Spells || w.list.mode == ListMode::Items) {
            for (uint32_t i = 0; i < kListLinesShown; ++i) {
                const uint32_t e = w.list.scroll + i;
                // The entries array bounds the list whatever listCount says.
                if (e >= w.list.count || e >= static_cast<uint32_t>(kMaxListEntries) || w.list.entries[e] == nullptr)
                    continue;
                frame.drawText(teeny, at(223, s), at(154 + 8 * static_cast<int32_t>(i), s), w.list.entries[e],
                               e == w.list.selected ? kSelectedEntryColour : kEntryColour);
            }
        }
    }

    // Render pixels: the picture's corner sits on the mouse. A position left
    // or above the frame wraps to a large unsigned one and draws nothing.
    if (w.cursor.image != nullptr)
        frame.drawSprite(*w.cursor.image, static_cast<uint32_t>(w.cursor.x), static_cast<uint32_t>(w.cursor.y));

    // Drawn last, so the text lies over the cursor too. "Paused" depends on the same switch: an
    // open list shows it only while the frame rate is on.
    if (w.showFps) {
        char text[32];
        std::snprintf(text, sizeof text, "FPS %d", static_cast<int>(w.framesPerSecond));
        frame.drawText(w.data->fonts.font[FontB], at(4, s), at(4, s), text, kFpsColour);
        if (w.list.mode != ListMode::None)
            frame.drawText(w.data->fonts.font[FontB], at(4, s), at(16, s), "Paused", kFpsColour);
    }
    return frame.finishFrame();
}

void drawSheet(const FrameDescription& scene, FrameBuffer& frame, uint32_t s)
{
    const Font& values = scene.data->fonts.font[FontMirok];
    frame.drawText(values, at(11, s), at(7, s), scene.player.name, kValueColour);
    frame.drawText(values, at(11, s), at(16, s), scene.player.race, kValueColour);
    frame.drawText(values, at(11, s), at(25, s), scene.player.characterClass, kValueColour);
    // All attribute labels are drawn before any attribute value, so a value stays on top wherever
    // the two overlap. The rows further down are drawn label and value together.
    for (const SheetRow& row : kSheetScreen.attributes)
        drawLabel(scene, frame, s, row.label);
    for (const SheetRow& row : kSheetScreen.attributes)
        drawSheetValue(scene, frame, s, row.value);
    for (const SheetRow& row : kSheetScreen.rows) {
        drawLabel(scene, frame, s, row.label);
        drawSheetValue(scene, frame, s, row.value);
    }
}

void drawEquipment(const FrameDescription& scene, FrameBuffer& frame, uint32_t s)
{
    drawTextPage(scene, frame, s, kEquipmentScreen);
}

void drawSpellbook(const FrameDescription& scene, FrameBuffer& frame, uint32_t s)
{
    drawTextPage(scene, frame, s, kSpellbookScreen);
}

// The numbers and their positions both come from the table below; the scene supplies only the
// font.
void drawArmourValues(const FrameDescription& scene, FrameBuffer& frame, uint32_t s)
{
    struct ArmourValue {
        int32_t value, x, y;
    };
    static constexpr ArmourValue kValues[] = {
        { 4, 205, 21 }, { 3, 206, 35 }, { 2, 290, 35 }, { 1, 200, 51 },
        { 0, 207, 70 }, { -1, 198, 117 }, { -2, 197, 149 },
    };
    for (const ArmourValue& armour : kValues)
        frame.drawSignedNumber(scene.data->fonts.font[FontMirok], at(armour.x, s), at(armour.y, s), armour.value, kArmourColour);
}

} // namespace qm
