#include "app/menu.h"

#include "app/render_sizes.h"
#include "export/dump_commands.h"

namespace qm {

namespace {

constexpr MenuEntry popup(const char* text) { return { MenuEntry::Popup, 0, text, false }; }
constexpr MenuEntry item(int32_t id, const char* text) { return { MenuEntry::Item, id, text, false }; }
constexpr MenuEntry checkItem(int32_t id, const char* text) { return { MenuEntry::Item, id, text, true }; }
constexpr MenuEntry separator() { return { MenuEntry::Separator, 0, nullptr, false }; }
// The "Render at" item of scale s.
constexpr MenuEntry renderItem(uint32_t scale)
{
    return checkItem(kRenderSizes[scale - 1].command, kRenderSizes[scale - 1].menuText);
}
constexpr MenuEntry end() { return { MenuEntry::EndPopup, 0, nullptr, false }; }

constexpr MenuEntry kMainMenu[] = {
    popup("&File"),
        item(CommandOpenDataFolder, "&Open Data Folder\u2026"),
        item(CommandChooseOutputFolder, "&Choose Output Folder\u2026"),
        separator(),
        item(CommandScreenShot, "Screen Shot"),
        separator(),
        item(CommandExit, "E&xit"),
    end(),
    popup("Quality"),
        checkItem(CommandShowFps, "Show FPS"),
        checkItem(CommandIlluminate, "Illuminate Surroundings"),
        separator(),
        item(CommandWindow320, "Reset Window to 320x200"),
        item(CommandWindow640, "Reset Window to 640x400"),
        item(CommandWindow960, "Reset Window to 960x600"),
        separator(),
        renderItem(1), renderItem(2), renderItem(3), renderItem(4),
        renderItem(5), renderItem(6), renderItem(7), renderItem(8),
        separator(),
        checkItem(CommandFastBlit, "Fast Blit"),
        checkItem(CommandSmoothBlit, "Smooth Blit"),
    end(),
    popup("Dump"),
        item(kDumpBsaIndex, "BSA Index"),
        item(kDumpAnimations, "Animations"),
        item(kDumpCreatures, "Creatures"),
        item(kDumpImages, "Images"),
        item(kDumpInfo, "Info"),
        item(kDumpMaps, "Maps"),
        item(kDumpSounds, "Sounds"),
        item(kDumpTextures, "Textures"),
        separator(),
        item(CommandDumpAll, "All"),
    end(),
};

} // namespace

std::span<const MenuEntry> mainMenu() { return kMainMenu; }

} // namespace qm
