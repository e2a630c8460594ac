#pragma once
// What every screen shows and where it reacts to clicks, one table per
// screen in 320 x 200 screen units: its buttons in the order a click tests
// them (the first match wins) and its fixed texts in the order they are
// drawn. The world hit-tests the buttons; render/ draws the texts, and the
// values beside them, from the same rows.

#include "data/font.h"
#include "assets/screen_layout.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace qm {

// An inclusive rectangle in screen units.
struct ScreenArea {
    uint32_t left, right, top, bottom;
    constexpr bool contains(uint32_t sx, uint32_t sy) const { return sx >= left && sx <= right && sy >= top && sy <= bottom; }
};

// What a button does: lead to another screen, nothing (the options screen's
// blank button) or quit; on the status bar, draw or sheathe the weapon,
// open or close a list, and move through the open list.
enum class ButtonAction : uint8_t { GoTo, Nothing, Quit, ToggleWeapon, SpellList, ItemList, ListUp, ListDown, ListEntry };

struct ScreenButton {
    ScreenArea area;
    ButtonAction action;
    Screen target; // GoTo
};

// A text a screen always shows, in a font and a palette colour.
struct ScreenLabel {
    int32_t x, y;
    const char* text;
    FontId font;
    uint8_t colour;
};

// A statistic the character sheet shows beside its label: a number, a
// signed number (+4), or two as current/maximum.
struct SheetValue {
    enum Kind : uint8_t { None, Number, Signed, Pair };
    Kind kind;
    int32_t x, y;
    Statistic first;
    Statistic second; // Pair
};

struct SheetRow {
    ScreenLabel label;
    SheetValue value;
};

// A screen with buttons and texts only.
struct ScreenTable {
    std::span<const ScreenButton> buttons;
    std::span<const ScreenLabel> labels;
};

// The character sheet: the attributes' labels are drawn first, then their
// values; every other row draws its label, then its value.
struct SheetTable {
    std::span<const ScreenButton> buttons;
    std::span<const SheetRow> attributes;
    std::span<const SheetRow> rows;
};

// The equipment and spellbook pages: the selection frame around the first
// line is drawn after the first labelsBeforeFrame labels.
struct TextPageTable {
    std::span<const ScreenButton> buttons;
    std::span<const ScreenLabel> labels;
    std::size_t labelsBeforeFrame;
};

// The status bar under the 3D view: a click is tested against its buttons,
// then, whatever they did, against the open list's.
struct StatusBarTable {
    std::span<const ScreenButton> buttons;
    std::span<const ScreenButton> listButtons;
};

namespace screen_rows {

inline constexpr uint8_t kLabelColour = 253;

constexpr ScreenButton goTo(ScreenArea area, Screen target) { return { area, ButtonAction::GoTo, target }; }
constexpr ScreenButton nothing(ScreenArea area) { return { area, ButtonAction::Nothing, Screen::DungeonView }; }
constexpr ScreenButton quit(ScreenArea area) { return { area, ButtonAction::Quit, Screen::DungeonView }; }
constexpr ScreenButton does(ScreenArea area, ButtonAction action) { return { area, action, Screen::DungeonView }; }

constexpr ScreenLabel label(int32_t x, int32_t y, const char* text) { return { x, y, text, FontChar, kLabelColour }; }
constexpr ScreenLabel title(int32_t x, int32_t y, const char* text) { return { x, y, text, FontB, kLabelColour }; }
constexpr ScreenLabel line(int32_t x, int32_t y, const char* text, uint8_t colour) { return { x, y, text, FontTeeny, colour }; }

constexpr SheetValue none() { return { SheetValue::None, 0, 0, Strength, Strength }; }
constexpr SheetValue number(int32_t x, int32_t y, Statistic value) { return { SheetValue::Number, x, y, value, value }; }
constexpr SheetValue signedNumber(int32_t x, int32_t y, Statistic value) { return { SheetValue::Signed, x, y, value, value }; }
constexpr SheetValue pair(int32_t x, int32_t y, Statistic first, Statistic second) { return { SheetValue::Pair, x, y, first, second }; }

using enum Screen;
using enum ButtonAction;

inline constexpr ScreenButton kMapButtons[] = {
    goTo({ 242, 282, 164, 180 }, DungeonView),
};

inline constexpr ScreenButton kSheetButtons[] = {
    goTo({ 17, 33, 181, 188 }, DungeonView), // Done
    goTo({ 114, 148, 181, 188 }, Equipment), // Next Page
};
inline constexpr SheetRow kSheetAttributes[] = {
    { label(11, 52, "Str:"), number(26, 52, Strength) },
    { label(11, 60, "Int:"), number(26, 60, Intelligence) },
    { label(11, 68, "Wil:"), number(26, 68, Willpower) },
    { label(11, 76, "Agi:"), number(26, 76, Agility) },
    { label(11, 84, "Spd:"), number(26, 84, Speed) },
    { label(11, 92, "End:"), number(26, 92, Endurance) },
    { label(11, 100, "Per:"), number(26, 100, Personality) },
    { label(11, 108, "Luc:"), number(26, 108, Luck) },
};
// Column by column: the left column top to bottom, then the right one.
inline constexpr SheetRow kSheetRows[] = {
    { label(58, 52, "Damage:"), signedNumber(86, 52, DamageBonus) },
    { label(47, 60, "Spell Pts:"), pair(86, 60, SpellPointsCurrent, SpellPointsMaximum) },
    { label(48, 68, "Magic Def:"), signedNumber(86, 68, MagicDefence) },
    { label(61, 76, "To Hit:"), signedNumber(86, 76, ToHitBonus) },
    { label(59, 92, "Health:"), signedNumber(86, 92, HealthModifier) },
    { label(52, 100, "Charisma:"), signedNumber(86, 100, CharismaModifier) },
    { label(18, 127, "Health:"), pair(45, 127, HealthCurrent, HealthMaximum) },
    { label(16, 135, "Fatigue:"), pair(45, 135, FatigueCurrent, FatigueMaximum) },
    { label(26, 144, "Gold:"), number(45, 144, Gold) },
    { label(4, 157, "Experience:"), number(45, 158, Experience) },
    { label(22, 167, "Level:"), number(45, 167, Level) },
    { label(108, 52, "Max Kilos:"), number(145, 52, MaximumKilograms) },
    { label(107, 76, "To Defend:"), signedNumber(145, 76, ToDefendBonus) },
    { label(110, 92, "Heal Mod:"), signedNumber(145, 92, HealingModifier) },
    { label(18, 182, "Done"), none() },
    { label(115, 182, "Next Page"), none() },
};

// The load button overlaps the quit button at sx 186..188: load wins.
inline constexpr ScreenButton kOptionsButtons[] = {
    nothing({ 3, 60, 120, 144 }),
    goTo({ 68, 124, 120, 144 }, LoadSave),
    goTo({ 132, 188, 120, 144 }, LoadSave),
    quit({ 186, 252, 120, 144 }),
    goTo({ 260, 317, 120, 144 }, DungeonView),
};

inline constexpr ScreenButton kEquipmentButtons[] = {
    goTo({ 0, 46, 188, 199 }, CharacterSheet), // Exit
    goTo({ 48, 122, 188, 199 }, Spellbook),
};
inline constexpr ScreenLabel kEquipmentLabels[] = {
    label(105, 23, "Level:"),
    title(63, 41, "Equipment"),
    line(14, 50, "Ebony Torc", 85),
    line(14, 61, "Amulet", 104),
    line(14, 72, "Bracers", 101),
    line(14, 83, "Potion", 88),
    label(14, 192, "Exit"),
    label(67, 191, "Spellbook"),
    label(138, 192, "Drop"),
};

inline constexpr ScreenButton kLogbookButtons[] = {
    goTo({ 262, 298, 178, 194 }, DungeonView),
};

inline constexpr ScreenButton kSpellbookButtons[] = {
    goTo({ 0, 46, 188, 199 }, CharacterSheet), // Exit
    goTo({ 48, 122, 188, 199 }, Equipment),
};
inline constexpr ScreenLabel kSpellbookLabels[] = {
    label(105, 23, "Level:"),
    title(63, 41, "Spell Book"),
    line(14, 50, "Fireball", 83),
    label(14, 192, "Exit"),
    label(67, 191, "Equipment"),
    label(138, 192, "Drop"),
};

inline constexpr ScreenButton kStatusBarButtons[] = {
    goTo({ 14, 53, 166, 194 }, CharacterSheet), // the portrait
    does({ 89, 116, 151, 171 }, ToggleWeapon),
    goTo({ 119, 145, 151, 171 }, Map),
    does({ 89, 116, 175, 195 }, SpellList),
    goTo({ 119, 145, 175, 195 }, Logbook),
    does({ 148, 175, 175, 195 }, ItemList),
};
// The entries are a line of 8 units each, from the area's top.
inline constexpr ScreenButton kListButtons[] = {
    does({ 208, 216, 150, 158 }, ListUp),
    does({ 208, 216, 189, 197 }, ListDown),
    does({ 222, 302, 153, 192 }, ListEntry),
};

} // namespace screen_rows

inline constexpr ScreenTable kMapScreen { screen_rows::kMapButtons, {} };
inline constexpr SheetTable kSheetScreen { screen_rows::kSheetButtons, screen_rows::kSheetAttributes, screen_rows::kSheetRows };
inline constexpr ScreenTable kOptionsScreen { screen_rows::kOptionsButtons, {} };
inline constexpr TextPageTable kEquipmentScreen { screen_rows::kEquipmentButtons, screen_rows::kEquipmentLabels, 6 };
inline constexpr ScreenTable kLogbookScreen { screen_rows::kLogbookButtons, {} };
inline constexpr ScreenTable kLoadSaveScreen { {}, {} };
inline constexpr TextPageTable kSpellbookScreen { screen_rows::kSpellbookButtons, screen_rows::kSpellbookLabels, 0 };
inline constexpr StatusBarTable kStatusBar { screen_rows::kStatusBarButtons, screen_rows::kListButtons };

// The buttons a click on a screen other than the 3D view is tested against.
struct ScreenButtons {
    Screen screen;
    std::span<const ScreenButton> buttons;
};
inline constexpr ScreenButtons kButtonsOfScreens[] = {
    { Screen::Map, kMapScreen.buttons },
    { Screen::CharacterSheet, kSheetScreen.buttons },
    { Screen::Options, kOptionsScreen.buttons },
    { Screen::Equipment, kEquipmentScreen.buttons },
    { Screen::Logbook, kLogbookScreen.buttons },
    { Screen::LoadSave, kLoadSaveScreen.buttons },
    { Screen::Spellbook, kSpellbookScreen.buttons },
};

} // namespace qm
