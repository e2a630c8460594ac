// Mouse clicks and Esc: the buttons of every screen, the status bar and its
// list, the start of right-button weapon gestures, and naming or opening what
// the player clicks on in the 3D view.

#include "world/game_context.h"

#include "data/font.h"
#include "world/content_tables.h"
#include "world/picking.h"
#include "world/screen_layout.h"

#include <algorithm>
#include <cstdio>

namespace qm {

namespace {

// An inclusive rectangle in 320 x 200 screen units.
struct Area {
    uint32_t left, right, top, bottom;
    bool contains(uint32_t sx, uint32_t sy) const { return sx >= left && sx <= right && sy >= top && sy <= bottom; }
};

// A button of a screen: it leads to another screen, does nothing (the
// options screen's blank button) or quits.
enum class ButtonAction : uint8_t { GoTo, Nothing, Quit };
struct Button {
    Screen screen;
    Area area;
    ButtonAction action;
    Screen target; // GoTo
};

constexpr Button goTo(Screen screen, Area area, Screen target) { return { screen, area, ButtonAction::GoTo, target }; }
constexpr Button nothing(Screen screen, Area area) { return { screen, area, ButtonAction::Nothing, screen }; }
constexpr Button quit(Screen screen, Area area) { return { screen, area, ButtonAction::Quit, screen }; }

using enum Screen;

// In the order they are tested; the first match wins (the options screen's
// load button overlaps the quit button at sx 186..188).
constexpr Button kButtons[] = {
    goTo(Map, { 242, 282, 164, 180 }, DungeonView),
    goTo(CharacterSheet, { 17, 33, 181, 188 }, DungeonView),
    goTo(CharacterSheet, { 114, 148, 181, 188 }, Equipment),
    nothing(Options, { 3, 60, 120, 144 }),
    goTo(Options, { 68, 124, 120, 144 }, LoadSave),
    goTo(Options, { 132, 188, 120, 144 }, LoadSave),
    quit(Options, { 186, 252, 120, 144 }),
    goTo(Options, { 260, 317, 120, 144 }, DungeonView),
    goTo(Equipment, { 0, 46, 188, 199 }, CharacterSheet),
    goTo(Equipment, { 48, 122, 188, 199 }, Spellbook),
    goTo(Logbook, { 262, 298, 178, 194 }, DungeonView),
    goTo(Spellbook, { 0, 46, 188, 199 }, CharacterSheet),
    goTo(Spellbook, { 48, 122, 188, 199 }, Equipment),
};

constexpr Area kPortrait { 14, 53, 166, 194 };
constexpr Area kWeaponButton { 89, 116, 151, 171 };
constexpr Area kMapButton { 119, 145, 151, 171 };
constexpr Area kSpellButton { 89, 116, 175, 195 };
constexpr Area kLogbookButton { 119, 145, 175, 195 };
constexpr Area kItemButton { 148, 175, 175, 195 };
constexpr Area kListUp { 208, 216, 150, 158 };
constexpr Area kListDown { 208, 216, 189, 197 };
constexpr Area kListEntries { 222, 302, 153, 192 };

constexpr int32_t kNearDepth = 0x80000; // reciprocal depth of a surface one cell away

static_assert(kSpellCount <= static_cast<uint32_t>(kMaxListEntries) && kItemCount <= kSpellCount);

// A name field need not end in a zero: read at most its size.
int nameLength(const char (&name)[32]) { return static_cast<int>(std::find(name, name + sizeof name, '\0') - name); }

// A status-bar list button: closes its own list when open, else opens it
// from the top, with nothing chosen for activation yet.
template <typename TextOf>
void toggleList(GameContext& world, ListMode mode, uint32_t count, TextOf textOf)
{
    if (world.listMode == mode) {
        world.listMode = ListMode::None;
        return;
    }
    world.listMode = mode;
    world.listActivate = 0;
    world.listCount = count;
    world.listSelected = 0;
    world.listScroll = 0;
    for (uint32_t i = 0; i < count; ++i)
        world.listEntries[i] = textOf(i);
}

} // namespace

bool GameContext::hotSpot(uint32_t s, int32_t cursorX, int32_t cursorY, int32_t& x, int32_t& y) const
{
    // The cursor's hot spot, five units right of and below its corner;
    // 64 bits, since the mouse position may be anything.
    int64_t px = int64_t { cursorX } + 5 * int64_t { s };
    int64_t py = int64_t { cursorY } + 5 * int64_t { s };
    // Kept inside the 3D view, whose centre is the screen's view centre.
    const int64_t viewWidth = 2 * int64_t { kViewCentreX } * s;
    const int64_t viewHeight = 2 * int64_t { kViewCentreY } * s;
    if (px >= viewWidth)
        px = viewWidth - 1;
    if (py >= viewHeight)
        py = viewHeight - 1;
    if (px < 0 || py < 0 || px > INT32_MAX || py > INT32_MAX)
        return false;
    x = static_cast<int32_t>(px);
    y = static_cast<int32_t>(py);
    return true;
}

WorldAnswer GameContext::leftClick(uint32_t scale, PointedAt pointed)
{
    const uint32_t s = scale;
    if (s == 0) // a frame too small for the screens has no buttons
        return {};
    // Unsigned: a position left of or above the frame matches no area.
    const uint32_t sx = static_cast<uint32_t>(mouseX) / s;
    const uint32_t sy = static_cast<uint32_t>(mouseY) / s;

    if (screen != Screen::DungeonView) {
        for (const Button& button : kButtons) {
            if (button.screen != screen || !button.area.contains(sx, sy))
                continue;
            if (button.action == ButtonAction::Quit)
                return { .quit = true };
            if (button.action == ButtonAction::GoTo)
                screen = button.target;
            return {};
        }
        return {};
    }

    // The 3D view: identification, the status bar and its list all see the
    // same click.
    if (sy < kStatusBarTop && cursorNavigates == 0) {
        int32_t x = 0;
        int32_t y = 0;
        // Only what is less than one cell in front of the eye.
        if (hotSpot(s, mouseX, mouseY, x, y) && pointed.depth > kNearDepth && pointed.id != 0)
            identify(pointed.id);
    }

    if (kPortrait.contains(sx, sy)) {
        screen = Screen::CharacterSheet;
    } else if (kWeaponButton.contains(sx, sy)) {
        toggleWeapon();
    } else if (kMapButton.contains(sx, sy)) {
        screen = Screen::Map;
    } else if (kSpellButton.contains(sx, sy)) {
        toggleList(*this, ListMode::Spells, kSpellCount, [](uint32_t i) { return spellTable[i].name; });
    } else if (kLogbookButton.contains(sx, sy)) {
        screen = Screen::Logbook;
    } else if (kItemButton.contains(sx, sy)) {
        toggleList(*this, ListMode::Items, kItemCount, [](uint32_t i) { return itemTexts[i]; });
    }

    // Closing a list keeps listCount: these areas go on reacting, unseen,
    // until the next list opens.
    if (listCount == 0)
        return {};
    if (kListUp.contains(sx, sy)) {
        if (listScroll > 0) {
            --listScroll;
            if (listSelected > listScroll + (kListLinesShown - 1))
                listSelected = listScroll + (kListLinesShown - 1);
        }
    } else if (kListDown.contains(sx, sy)) {
        if (listScroll + kListLinesShown < listCount) {
            ++listScroll;
            if (listSelected < listScroll)
                listSelected = listScroll;
        }
    } else if (kListEntries.contains(sx, sy)) {
        const uint32_t entry = listScroll + (sy - kListEntries.top) / 8;
        if (entry < listCount) {
            if (entry == listSelected)
                listActivate = 1; // the second click on it: the next tick acts
            else
                listSelected = entry;
        }
    }
    return {};
}

void GameContext::setRightButton(bool pressed)
{
    if (!pressed) {
        rightButtonHeld = 0; // on any screen: a release never leaves the button held
        return;
    }
    if (screen != Screen::DungeonView)
        return;
    rightButtonHeld = 1;
    if (weaponMoving == 0) {
        weaponActionTime = clock;
        swingStartX = mouseX;
        swingStartY = mouseY;
    }
}

void GameContext::escape()
{
    switch (screen) {
    case Screen::Map:
    case Screen::CharacterSheet:
    case Screen::Options:
    case Screen::Logbook: screen = Screen::DungeonView; break;
    case Screen::DungeonView:
    case Screen::Equipment:
    case Screen::LoadSave:
    case Screen::Spellbook: screen = Screen::Options; break;
    default: break;
    }
}

void GameContext::identify(int32_t id)
{
    // Ids that name no door, creature or sprite in use are ignored.
    switch (pickedKind(id)) {
    case PickedKind::Door: {
        const uint32_t door = pickedIndex(id);
        if (door < doorCount && door < static_cast<uint32_t>(kMaxDoors))
            openDoor(static_cast<int32_t>(door));
        break;
    }
    case PickedKind::Creature: {
        const uint32_t index = pickedIndex(id);
        if (index >= static_cast<uint32_t>(kMaxCreatures))
            return;
        const Creature& creature = creatures[index];
        std::snprintf(message, sizeof message, "You see a %.*s...", nameLength(creature.name), creature.name);
        showMessage();
        break;
    }
    case PickedKind::Sprite: {
        const uint32_t index = pickedIndex(id);
        if (index >= static_cast<uint32_t>(kMaxSprites))
            return;
        const Sprite& sprite = sprites[index];
        std::snprintf(message, sizeof message, "You see %.*s...", nameLength(sprite.name), sprite.name);
        showMessage();
        break;
    }
    default: break;
    }
}

void GameContext::showMessage()
{
    messageTime = clock;
    messageWidth = textWidth(data->fonts.font[FontMirok], message);
}

} // namespace qm
