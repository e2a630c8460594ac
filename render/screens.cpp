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
    const int32_t s = static_cast<int32_t>(scale);
    for (int32_t ring = 0; ring < s; ++ring)
        frame.drawRectOutline(12 * s + ring, 48 * s + ring, 146 * s - 2 * ring, 12 * s - 2 * ring, kSelectionColour);
}

void drawLabel(const GameContext& world, FrameBuffer& frame, uint32_t s, const ScreenLabel& label)
{
    frame.drawText(world.data->fonts.font[label.font], at(label.x, s), at(label.y, s), label.text, label.colour);
}

void drawSheetValue(const GameContext& world, FrameBuffer& frame, uint32_t s, const SheetValue& value)
{
    const Font& values = world.data->fonts.font[FontMirok];
    const int32_t x = at(value.x, s);
    const int32_t y = at(value.y, s);
    switch (value.kind) {
    case SheetValue::None: break;
    case SheetValue::Number: frame.drawNumber(values, x, y, world.player.statistics[value.first], kValueColour); break;
    case SheetValue::Signed: frame.drawSignedNumber(values, x, y, world.player.statistics[value.first], kValueColour); break;
    case SheetValue::Pair: {
        char pairText[32];
        std::snprintf(pairText, sizeof pairText, "%d/%d", world.player.statistics[value.first], world.player.statistics[value.second]);
        frame.drawText(values, x, y, pairText, kValueColour);
        break;
    }
    }
}

void drawTextPage(const GameContext& world, FrameBuffer& frame, uint32_t s, const TextPageTable& page)
{
    const Font& mirok = world.data->fonts.font[FontMirok];
    frame.setPalette(world.data->palettes.sheet.data());
    frame.drawText(mirok, at(11, s), at(7, s), world.player.name, kValueColour);
    frame.drawText(mirok, at(11, s), at(16, s), world.player.race, kValueColour);
    frame.drawText(mirok, at(11, s), at(25, s), world.player.characterClass, kValueColour);
    frame.drawNumber(mirok, at(128, s), at(23, s), world.player.statistics[Level], kValueColour);
    for (std::size_t i = 0; i < page.labels.size(); ++i) {
        if (i == page.labelsBeforeFrame)
            drawSelectionFrame(frame, s);
        drawLabel(world, frame, s, page.labels[i]);
    }
    if (page.labelsBeforeFrame >= page.labels.size())
        drawSelectionFrame(frame, s);
    drawArmourValues(world, frame, s);
}

} // namespace

void drawScreen(const GameContext& world, FrameBuffer& frame)
{
    const uint32_t s = frame.scale();
    const GameContext& w = world;
    frame.beginFrame();
    frame.setMainPalette(w.data->palettes.main.data());
    frame.clear(0);
    frame.setLightTable(w.fogActive ? w.data->lightFog.data() : w.data->lightNormal.data());

    switch (w.screens.current) {
    case Screen::Map: frame.drawImage(w.art.bitmap(BitmapSlot::MapScreen), 0, 0); break;
    case Screen::CharacterSheet: drawSheet(world, frame, s); break;
    case Screen::Options: frame.drawImage(w.art.bitmap(BitmapSlot::OptionsScreen), 0, 0); break;
    case Screen::DungeonView: drawDungeonView(world, frame, s); break;
    case Screen::Equipment: drawEquipment(world, frame, s); break;
    case Screen::Logbook: frame.drawImage(w.art.bitmap(BitmapSlot::LogbookScreen), 0, 0); break;
    case Screen::LoadSave: frame.drawImage(w.art.bitmap(BitmapSlot::LoadSaveScreen), 0, 0); break;
    case Screen::Spellbook: drawSpellbook(world, frame, s); break;
    default: break;
    }

    if (w.screens.current == Screen::Options || w.screens.current == Screen::DungeonView || w.screens.current == Screen::LoadSave) {
        frame.drawImage(w.art.bitmap(BitmapSlot::StatusBar), 0, kStatusBarTop * s);
        const Font& teeny = w.data->fonts.font[FontTeeny];
        frame.drawText(teeny, at(17, s), at(154, s), w.player.name, kPlayerNameColour);
        if (w.screens.listMode == ListMode::Spells || w.screens.listMode == ListMode::Items) {
            for (uint32_t i = 0; i < kListLinesShown; ++i) {
                const uint32_t e = w.screens.listScroll + i;
                // The entries array bounds the list whatever listCount says.
                if (e >= w.screens.listCount || e >= static_cast<uint32_t>(kMaxListEntries) || w.screens.listEntries[e] == nullptr)
                    continue;
                frame.drawText(teeny, at(223, s), at(154 + 8 * static_cast<int32_t>(i), s), w.screens.listEntries[e],
                               e == w.screens.listSelected ? kSelectedEntryColour : kEntryColour);
            }
        }
    }

    // Render pixels: the picture's corner sits on the mouse. A position left
    // or above the frame wraps to a large unsigned one and draws nothing.
    if (w.cursorImage != nullptr)
        frame.drawSprite(*w.cursorImage, static_cast<uint32_t>(w.mouseX), static_cast<uint32_t>(w.mouseY));

    if (w.showFps) {
        char text[32];
        std::snprintf(text, sizeof text, "FPS %d", static_cast<int>(w.framesPerSecond));
        frame.drawText(w.data->fonts.font[FontB], at(4, s), at(4, s), text, kFpsColour);
        if (w.screens.listMode != ListMode::None)
            frame.drawText(w.data->fonts.font[FontB], at(4, s), at(16, s), "Paused", kFpsColour);
    }
    frame.finishFrame();
}

void drawSheet(const GameContext& world, FrameBuffer& frame, uint32_t s)
{
    const Font& values = world.data->fonts.font[FontMirok];
    frame.drawText(values, at(11, s), at(7, s), world.player.name, kValueColour);
    frame.drawText(values, at(11, s), at(16, s), world.player.race, kValueColour);
    frame.drawText(values, at(11, s), at(25, s), world.player.characterClass, kValueColour);
    for (const SheetRow& row : kSheetScreen.attributes)
        drawLabel(world, frame, s, row.label);
    for (const SheetRow& row : kSheetScreen.attributes)
        drawSheetValue(world, frame, s, row.value);
    for (const SheetRow& row : kSheetScreen.rows) {
        drawLabel(world, frame, s, row.label);
        drawSheetValue(world, frame, s, row.value);
    }
}

void drawEquipment(const GameContext& world, FrameBuffer& frame, uint32_t s)
{
    drawTextPage(world, frame, s, kEquipmentScreen);
}

void drawSpellbook(const GameContext& world, FrameBuffer& frame, uint32_t s)
{
    drawTextPage(world, frame, s, kSpellbookScreen);
}

void drawArmourValues(const GameContext& world, FrameBuffer& frame, uint32_t s)
{
    struct ArmourValue {
        int32_t value, x, y;
    };
    static constexpr ArmourValue kValues[] = {
        { 4, 205, 21 }, { 3, 206, 35 }, { 2, 290, 35 }, { 1, 200, 51 },
        { 0, 207, 70 }, { -1, 198, 117 }, { -2, 197, 149 },
    };
    for (const ArmourValue& armour : kValues)
        frame.drawSignedNumber(world.data->fonts.font[FontMirok], at(armour.x, s), at(armour.y, s), armour.value, kArmourColour);
}

PointedAt pointedAt(const GameContext& world, const FrameBuffer& frame, int32_t cursorX, int32_t cursorY)
{
    const uint32_t s = frame.scale();
    int32_t x = 0;
    int32_t y = 0;
    if (s == 0 || !world.hotSpot(s, cursorX, cursorY, x, y))
        return {};
    return { frame.idAt(x, y), frame.depthAt(x, y) };
}

} // namespace qm
