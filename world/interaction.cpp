// Mouse clicks and Esc: the buttons of every screen, the status bar and its
// list, the start of right-button weapon gestures, and naming or opening what
// the player clicks on in the 3D view.

#include "world/game_context.h"

#include "data/font.h"
#include "world/content_tables.h"
#include "world/picking.h"
#include "assets/screen_layout.h"
#include "assets/screen_table.h"

#include <algorithm>
#include <cstdio>
#include <span>

namespace qm {

namespace {

constexpr int32_t kNearDepth = 0x80000; // reciprocal depth of a surface one cell away

static_assert(kSpellCount <= static_cast<uint32_t>(kMaxListEntries) && kItemCount <= kSpellCount);

// The first of `buttons` under (sx, sy), or none.
const ScreenButton* buttonAt(std::span<const ScreenButton> buttons, uint32_t sx, uint32_t sy)
{
    const auto hit = std::ranges::find_if(buttons, [sx, sy](const ScreenButton& button) { return button.area.contains(sx, sy); });
    return hit == buttons.end() ? nullptr : &*hit;
}

// The buttons of a screen other than the 3D view.
std::span<const ScreenButton> buttonsOf(Screen screen)
{
    for (const ScreenButtons& table : kButtonsOfScreens)
        if (table.screen == screen)
            return table.buttons;
    return {};
}

// A name field need not end in a zero: read at most its size.
int nameLength(const char (&name)[32]) { return static_cast<int>(std::find(name, name + sizeof name, '\0') - name); }

// A status-bar list button: closes its own list when open, else opens it
// from the top, with nothing chosen for activation yet.
template <typename TextOf>
void toggleList(GameContext& world, ListMode mode, uint32_t count, TextOf textOf)
{
    if (world.screens.listMode == mode) {
        world.screens.listMode = ListMode::None;
        return;
    }
    world.screens.listMode = mode;
    world.screens.listActivate = 0;
    world.screens.listCount = count;
    world.screens.listSelected = 0;
    world.screens.listScroll = 0;
    for (uint32_t i = 0; i < count; ++i)
        world.screens.listEntries[i] = textOf(i);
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

    if (screens.current != Screen::DungeonView) {
        const ScreenButton* button = buttonAt(buttonsOf(screens.current), sx, sy);
        if (button != nullptr && button->action == ButtonAction::Quit)
            return { .quit = true };
        if (button != nullptr && button->action == ButtonAction::GoTo)
            screens.current = button->target;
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

    if (const ScreenButton* button = buttonAt(kStatusBar.buttons, sx, sy)) {
        switch (button->action) {
        case ButtonAction::GoTo: screens.current = button->target; break;
        case ButtonAction::ToggleWeapon: toggleWeapon(); break;
        case ButtonAction::SpellList: toggleList(*this, ListMode::Spells, kSpellCount, [](uint32_t i) { return spellTable[i].name; }); break;
        case ButtonAction::ItemList: toggleList(*this, ListMode::Items, kItemCount, [](uint32_t i) { return itemTexts[i]; }); break;
        default: break;
        }
    }

    // Closing a list keeps listCount: these areas go on reacting, unseen,
    // until the next list opens.
    const ScreenButton* listButton = buttonAt(kStatusBar.listButtons, sx, sy);
    if (screens.listCount == 0 || listButton == nullptr)
        return {};
    switch (listButton->action) {
    case ButtonAction::ListUp:
        if (screens.listScroll > 0) {
            --screens.listScroll;
            if (screens.listSelected > screens.listScroll + (kListLinesShown - 1))
                screens.listSelected = screens.listScroll + (kListLinesShown - 1);
        }
        break;
    case ButtonAction::ListDown:
        if (screens.listScroll + kListLinesShown < screens.listCount) {
            ++screens.listScroll;
            if (screens.listSelected < screens.listScroll)
                screens.listSelected = screens.listScroll;
        }
        break;
    case ButtonAction::ListEntry: {
        const uint32_t entry = screens.listScroll + (sy - listButton->area.top) / 8; // a line is 8 units
        if (entry < screens.listCount) {
            if (entry == screens.listSelected)
                screens.listActivate = 1; // the second click on it: the next tick acts
            else
                screens.listSelected = entry;
        }
        break;
    }
    default: break;
    }
    return {};
}

void GameContext::setRightButton(bool pressed)
{
    if (!pressed) {
        rightButtonHeld = 0; // on any screens.current: a release never leaves the button held
        return;
    }
    if (screens.current != Screen::DungeonView)
        return;
    rightButtonHeld = 1;
    if (hands.weaponMoving == 0) {
        hands.weaponActionTime = clock;
        hands.swingStartX = mouseX;
        hands.swingStartY = mouseY;
    }
}

void GameContext::escape()
{
    switch (screens.current) {
    case Screen::Map:
    case Screen::CharacterSheet:
    case Screen::Options:
    case Screen::Logbook: screens.current = Screen::DungeonView; break;
    case Screen::DungeonView:
    case Screen::Equipment:
    case Screen::LoadSave:
    case Screen::Spellbook: screens.current = Screen::Options; break;
    default: break;
    }
}

void GameContext::identify(int32_t id)
{
    // Ids that name no door, creature or sprite in use are ignored.
    switch (pickedKind(id)) {
    case PickedKind::Door: {
        const uint32_t door = pickedIndex(id);
        if (door < level.doorCount && door < static_cast<uint32_t>(kMaxDoors))
            openDoor(static_cast<int32_t>(door));
        break;
    }
    case PickedKind::Creature: {
        const uint32_t index = pickedIndex(id);
        if (index >= static_cast<uint32_t>(kMaxCreatures))
            return;
        const Creature& creature = level.creatures[index];
        std::snprintf(screens.message, sizeof screens.message, "You see a %.*s...", nameLength(creature.name), creature.name);
        showMessage();
        break;
    }
    case PickedKind::Sprite: {
        const uint32_t index = pickedIndex(id);
        if (index >= static_cast<uint32_t>(kMaxSprites))
            return;
        const Sprite& sprite = level.sprites[index];
        std::snprintf(screens.message, sizeof screens.message, "You see %.*s...", nameLength(sprite.name), sprite.name);
        showMessage();
        break;
    }
    default: break;
    }
}

void GameContext::showMessage()
{
    screens.messageTime = clock;
    screens.messageWidth = textWidth(data->fonts.font[FontMirok], screens.message);
}

} // namespace qm
