#pragma once
// The sizes a frame can be drawn at: 320 x 200 times a whole scale from 1 to
// 8, one "Render at" item of the Quality menu each. The menu, --render and
// the settings file all take them from this one table.

#include "app/menu.h"
#include "render/render_scale.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace qm {

struct RenderSize {
    uint32_t width;
    uint32_t height;
    int32_t command;      // its item in the Quality menu
    const char* menuText;

    uint32_t scale() const { return renderScaleFor(height); }
    // "WxH", as --render and the settings file write it.
    std::string name() const { return std::to_string(width) + "x" + std::to_string(height); }
};

// In the menu's order, the size of scale s at index s - 1.
inline constexpr RenderSize kRenderSizes[] = {
    { 320, 200, CommandRender320, "&Render at 320x200" },
    { 640, 400, CommandRender640, "&Render at 640x400" },
    { 960, 600, CommandRender960, "&Render at 960x600" },
    { 1280, 800, CommandRender1280, "&Render at 1280x800" },
    { 1600, 1000, CommandRender1600, "&Render at 1600x1000" },
    { 1920, 1200, CommandRender1920, "&Render at 1920x1200" },
    { 2240, 1400, CommandRender2240, "&Render at 2240x1400" },
    { 2560, 1600, CommandRender2560, "&Render at 2560x1600" },
};
static_assert(std::size(kRenderSizes) == kMaxRenderScale);

// The size of scale s (1 .. 8).
const RenderSize& renderSizeOfScale(uint32_t scale);
// Null when no size has that name, command or width.
const RenderSize* renderSizeNamed(std::string_view name);
const RenderSize* renderSizeOfCommand(int32_t command);
const RenderSize* renderSizeOfWidth(uint32_t width);
// "320x200, 640x400, ..." for messages.
std::string renderSizeNames();

} // namespace qm
