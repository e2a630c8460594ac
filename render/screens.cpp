// The frame of every screen: the full-screen pictures, the character sheet,
// the equipment and spellbook pages or the 3D view, then the status bar, the
// cursor and the frame rate. Positions are 320 x 200 screen units times the
// render scale.

#include "render/screens.h"

#include "data/font.h"
#include "data/palette.h"
#include "render/frame_buffer.h"
#include "world/screen_layout.h"

#include <cstdio>

namespace qm {

namespace {

constexpr uint8_t kValueColour = 254;
constexpr uint8_t kLabelColour = 253;
constexpr uint8_t kPlayerNameColour = 240;
constexpr uint8_t kSelectedEntryColour = 252;
constexpr uint8_t kEntryColour = 253;
constexpr uint8_t kFpsColour = 15;
constexpr uint8_t kArmourColour = 195;
constexpr uint8_t kSelectionColour = 160;

// Screen units to render pixels.
int32_t at(int32_t units, uint32_t scale) { return units * static_cast<int32_t>(scale); }

// One text of the character sheet after the attributes.
struct SheetText {
    enum Kind : uint8_t { Label, Number, Signed, Pair };
    Kind kind;
    int32_t x, y;
    const char* label;     // Label
    Statistic first;       // Number, Signed, Pair
    Statistic second;      // Pair: first/second
};

constexpr SheetText label(int32_t x, int32_t y, const char* text) { return { SheetText::Label, x, y, text, Strength, Strength }; }
constexpr SheetText number(int32_t x, int32_t y, Statistic value) { return { SheetText::Number, x, y, nullptr, value, value }; }
constexpr SheetText signedNumber(int32_t x, int32_t y, Statistic value) { return { SheetText::Signed, x, y, nullptr, value, value }; }
constexpr SheetText pair(int32_t x, int32_t y, Statistic first, Statistic second) { return { SheetText::Pair, x, y, nullptr, first, second }; }

// Column by column: the left column top to bottom, then the right one.
constexpr SheetText kSheetTexts[] = {
    label(58, 52, "Damage:"), signedNumber(86, 52, DamageBonus),
    label(47, 60, "Spell Pts:"), pair(86, 60, SpellPointsCurrent, SpellPointsMaximum),
    label(48, 68, "Magic Def:"), signedNumber(86, 68, MagicDefence),
    label(61, 76, "To Hit:"), signedNumber(86, 76, ToHitBonus),
    label(59, 92, "Health:"), signedNumber(86, 92, HealthModifier),
    label(52, 100, "Charisma:"), signedNumber(86, 100, CharismaModifier),
    label(18, 127, "Health:"), pair(45, 127, HealthCurrent, HealthMaximum),
    label(16, 135, "Fatigue:"), pair(45, 135, FatigueCurrent, FatigueMaximum),
    label(26, 144, "Gold:"), number(45, 144, Gold),
    label(4, 157, "Experience:"), number(45, 158, Experience),
    label(22, 167, "Level:"), number(45, 167, Level),
    label(108, 52, "Max Kilos:"), number(145, 52, MaximumKilograms),
    label(107, 76, "To Defend:"), signedNumber(145, 76, ToDefendBonus),
    label(110, 92, "Heal Mod:"), signedNumber(145, 92, HealingModifier),
    label(18, 182, "Done"), label(115, 182, "Next Page"),
};

constexpr const char* kAttributeLabels[8] = { "Str:", "Int:", "Wil:", "Agi:", "Spd:", "End:", "Per:", "Luc:" };

struct PageLine {
    const char* text;
    uint8_t colour;
};

// The equipment and spellbook pages differ only in these.
struct TextPage {
    const char* title;
    const PageLine* lines;
    int32_t lineCount;
    const char* otherPage;           // the middle button
    bool frameBeforeLevelLabel;
};

constexpr PageLine kEquipmentLines[] = {
    { "Ebony Torc", 85 }, { "Amulet", 104 }, { "Bracers", 101 }, { "Potion", 88 },
};
constexpr PageLine kSpellbookLines[] = { { "Fireball", 83 } };

constexpr TextPage kEquipmentPage { "Equipment", kEquipmentLines, 4, "Spellbook", false };
constexpr TextPage kSpellbookPage { "Spell Book", kSpellbookLines, 1, "Equipment", true };

// Around the first line, s render pixels thick.
void drawSelectionFrame(FrameBuffer& frame, uint32_t scale)
{
    const int32_t s = static_cast<int32_t>(scale);
    for (int32_t ring = 0; ring < s; ++ring)
        frame.drawRectOutline(12 * s + ring, 48 * s + ring, 146 * s - 2 * ring, 12 * s - 2 * ring, kSelectionColour);
}

void drawTextPage(const GameContext& world, FrameBuffer& frame, uint32_t s, const TextPage& page)
{
    const Font& mirok = world.data->fonts.font[FontMirok];
    const Font& labels = world.data->fonts.font[FontChar];
    frame.setPalette(world.data->palettes.sheet.data());
    frame.drawText(mirok, at(11, s), at(7, s), world.playerName, kValueColour);
    frame.drawText(mirok, at(11, s), at(16, s), world.playerRace, kValueColour);
    frame.drawText(mirok, at(11, s), at(25, s), world.playerClass, kValueColour);
    frame.drawNumber(mirok, at(128, s), at(23, s), world.statistics[Level], kValueColour);
    if (page.frameBeforeLevelLabel)
        drawSelectionFrame(frame, s);
    frame.drawText(labels, at(105, s), at(23, s), "Level:", kLabelColour);
    frame.drawText(world.data->fonts.font[FontB], at(63, s), at(41, s), page.title, kLabelColour);
    for (int32_t i = 0; i < page.lineCount; ++i)
        frame.drawText(world.data->fonts.font[FontTeeny], at(14, s), at(50 + 11 * i, s), page.lines[i].text, page.lines[i].colour);
    if (!page.frameBeforeLevelLabel)
        drawSelectionFrame(frame, s);
    frame.drawText(labels, at(14, s), at(192, s), "Exit", kLabelColour);
    frame.drawText(labels, at(67, s), at(191, s), page.otherPage, kLabelColour);
    frame.drawText(labels, at(138, s), at(192, s), "Drop", kLabelColour);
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

    switch (w.screen) {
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

    if (w.screen == Screen::Options || w.screen == Screen::DungeonView || w.screen == Screen::LoadSave) {
        frame.drawImage(w.art.bitmap(BitmapSlot::StatusBar), 0, kStatusBarTop * s);
        const Font& teeny = w.data->fonts.font[FontTeeny];
        frame.drawText(teeny, at(17, s), at(154, s), w.playerName, kPlayerNameColour);
        if (w.listMode == ListMode::Spells || w.listMode == ListMode::Items) {
            for (uint32_t i = 0; i < kListLinesShown; ++i) {
                const uint32_t e = w.listScroll + i;
                // The entries array bounds the list whatever listCount says.
                if (e >= w.listCount || e >= static_cast<uint32_t>(kMaxListEntries) || w.listEntries[e] == nullptr)
                    continue;
                frame.drawText(teeny, at(223, s), at(154 + 8 * static_cast<int32_t>(i), s), w.listEntries[e],
                               e == w.listSelected ? kSelectedEntryColour : kEntryColour);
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
        if (w.listMode != ListMode::None)
            frame.drawText(w.data->fonts.font[FontB], at(4, s), at(16, s), "Paused", kFpsColour);
    }
    frame.finishFrame();
}

void drawSheet(const GameContext& world, FrameBuffer& frame, uint32_t s)
{
    const Font& values = world.data->fonts.font[FontMirok];
    const Font& labels = world.data->fonts.font[FontChar];
    frame.drawText(values, at(11, s), at(7, s), world.playerName, kValueColour);
    frame.drawText(values, at(11, s), at(16, s), world.playerRace, kValueColour);
    frame.drawText(values, at(11, s), at(25, s), world.playerClass, kValueColour);
    for (int32_t i = 0; i < 8; ++i)
        frame.drawText(labels, at(11, s), at(52 + 8 * i, s), kAttributeLabels[i], kLabelColour);
    for (int32_t i = 0; i < 8; ++i)
        frame.drawNumber(values, at(26, s), at(52 + 8 * i, s), world.statistics[i], kValueColour);

    for (const SheetText& text : kSheetTexts) {
        const int32_t x = at(text.x, s);
        const int32_t y = at(text.y, s);
        switch (text.kind) {
        case SheetText::Label: frame.drawText(labels, x, y, text.label, kLabelColour); break;
        case SheetText::Number: frame.drawNumber(values, x, y, world.statistics[text.first], kValueColour); break;
        case SheetText::Signed: frame.drawSignedNumber(values, x, y, world.statistics[text.first], kValueColour); break;
        case SheetText::Pair: {
            char pairText[32];
            std::snprintf(pairText, sizeof pairText, "%d/%d", world.statistics[text.first], world.statistics[text.second]);
            frame.drawText(values, x, y, pairText, kValueColour);
            break;
        }
        }
    }
}

void drawEquipment(const GameContext& world, FrameBuffer& frame, uint32_t s)
{
    drawTextPage(world, frame, s, kEquipmentPage);
}

void drawSpellbook(const GameContext& world, FrameBuffer& frame, uint32_t s)
{
    drawTextPage(world, frame, s, kSpellbookPage);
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
