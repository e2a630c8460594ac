/*
 * Describes the main menu as one flat constant table, in menu order. Nesting is done with markers:
 * a popup entry opens a menu, the entries after it belong to it, and an end entry closes it. Small
 * constexpr helpers fill in the fields, so the table reads like the menu itself, and mainMenu
 * hands out a view of it without copying.
 */
#include "app/menu.h"

#include "app/render_sizes.h"
#include "export/dump_commands.h"

namespace qm {

namespace {

constexpr MenuEntry popup(const char* text) { return { MenuEntry::Popup, 0, text, false, nullptr }; }
// Keys beside items keep clear of the game's: arrows, W A S D, Esc, Enter.
constexpr MenuEntry item(int32_t id, const char* text, const char* shortcut = nullptr)
{
    return { MenuEntry::Item, id, text, false, shortcut };
}
// Differs from item only in the flag set to true. The table is constant, so it cannot hold whether
// the item is checked at the moment.
constexpr MenuEntry checkItem(int32_t id, const char* text, const char* shortcut = nullptr)
{
    return { MenuEntry::Item, id, text, true, shortcut };
}
constexpr MenuEntry separator() { return { MenuEntry::Separator, 0, nullptr, false, nullptr }; }
// The "Render at" item of scale s.
constexpr MenuEntry renderItem(uint32_t scale)
{
    // Scales count from 1 and the array from 0: scale 1 reads entry 0 and scale 8 entry 7. As the
    // table is built at compile time, a scale outside the array stops the build.
    return checkItem(kRenderSizes[scale - 1].command, kRenderSizes[scale - 1].menuText);
}
constexpr MenuEntry end() { return { MenuEntry::EndPopup, 0, nullptr, false, nullptr }; }

// Each popup needs its own end, or the menus after it would fall inside it. The & stands before an
// item's access letter.
constexpr MenuEntry kMainMenu[] = {
    popup("&File"),
        item(CommandOpenDataFolder, "&Open Data Folder\u2026", "Ctrl+O"),
        item(CommandChooseOutputFolder, "&Choose Output Folder\u2026"),
        separator(),
        item(CommandBrowseArchive, "&Browse Archive\u2026", "Ctrl+B"),
        separator(),
        item(CommandSaveGame, "Save &Game\u2026"),
        item(CommandLoadGame, "&Load Game\u2026"),
        separator(),
        item(CommandScreenShot, "Screen &Shot"),
        checkItem(CommandRecord, "&Record\u2026"),
        item(CommandStopRecording, "S&top Recording"),
        separator(),
        item(CommandExit, "E&xit", "Ctrl+Q"),
    end(),
    popup("&Quality"),
        checkItem(CommandShowFps, "Show &FPS"),
        checkItem(CommandIlluminate, "&Illuminate Surroundings"),
        separator(),
        item(CommandWindow320, "Reset &Window to 320x200"),
        item(CommandWindow640, "Reset &Window to 640x400"),
        item(CommandWindow960, "Reset &Window to 960x600"),
        separator(),
        renderItem(1), renderItem(2), renderItem(3), renderItem(4),
        renderItem(5), renderItem(6), renderItem(7), renderItem(8),
        separator(),
        checkItem(CommandFastBlit, "Fast &Blit"),
        checkItem(CommandSmoothBlit, "&Smooth Blit"),
    end(),
    popup("&Dump"),
        item(kDumpBsaIndex, "&BSA Index"),
        item(kDumpAnimations, "&Animations"),
        item(kDumpCreatures, "&Creatures"),
        item(kDumpImages, "&Images"),
        item(kDumpInfo, "In&fo"),
        item(kDumpMaps, "&Maps"),
        item(kDumpSounds, "&Sounds"),
        item(kDumpTextures, "&Textures"),
        separator(),
        item(CommandDumpAll, "A&ll"),
    end(),
    popup("&View"),
        checkItem(CommandFullScreen, "&Full Screen", "F11"),
        separator(),
        checkItem(CommandScaleStretch, "&Stretch to Window"),
        checkItem(CommandScaleAspect, "Keep &Aspect Ratio"),
        checkItem(CommandScaleInteger, "&Integer Multiples"),
    end(),
    popup("&Help"),
        item(CommandControls, "&Controls"),
        item(CommandAbout, "&About Quellmar"),
    end(),
};

} // namespace

// The span points at static storage, so it stays valid for the whole run; its length counts
// separators and end markers too.
std::span<const MenuEntry> mainMenu() { return kMainMenu; }

} // namespace qm
