/*
 * Finds a row of the render size table by scale, name, menu command or width. The last three scan
 * the table in order and return a pointer into it, which stays valid for the whole run.
 */
#include "app/render_sizes.h"

#include <algorithm>

namespace qm {

const RenderSize& renderSizeOfScale(uint32_t scale)
{
    // The clamp keeps the index inside the table: scale 0 gives 320 x 200 and scale 9 gives 2560 x
    // 1600.
    return kRenderSizes[std::clamp<uint32_t>(scale, 1, kMaxRenderScale) - 1];
}

const RenderSize* renderSizeNamed(std::string_view name)
{
    for (const RenderSize& size : kRenderSizes)
        if (name == size.name())
            return &size;
    return nullptr;
}

const RenderSize* renderSizeOfCommand(int32_t command)
{
    for (const RenderSize& size : kRenderSizes)
        if (size.command == command)
            return &size;
    return nullptr;
}

const RenderSize* renderSizeOfWidth(uint32_t width)
{
    for (const RenderSize& size : kRenderSizes)
        if (size.width == width)
            return &size;
    return nullptr;
}

std::string renderSizeNames()
{
    std::string names;
    for (const RenderSize& size : kRenderSizes)
        names += (names.empty() ? "" : ", ") + size.name();
    return names;
}

} // namespace qm
