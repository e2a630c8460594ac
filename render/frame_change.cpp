#include "render/frame_change.h"

#include <algorithm>
#include <cstring>

namespace qm {

namespace {

bool samePlace(const ViewVertex& a, const ViewVertex& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z && a.u == b.u && a.v == b.v;
}

bool sameFill(const DrawCommand& a, const DrawCommand& b, bool passed)
{
    if (a.mode != b.mode || a.id != b.id || a.state.lightTable != b.state.lightTable)
        return false;
    for (int i = 0; i < 3; ++i)
        if (!samePlace(a.vertices[i], b.vertices[i]) || (passed && a.vertices[i].brightness != b.vertices[i].brightness))
            return false;
    // A triangle's texture decides which of its pixels are see-through; a
    // sprite that no pixel of took takes none with another picture either.
    // (Nothing of the frame before is read: its pictures may be gone.)
    return a.state.texture == b.state.texture || (!passed && a.kind == DrawCommand::Kind::Sprite);
}

bool sameBlit(const DrawCommand& a, const DrawCommand& b)
{
    return a.mode == b.mode && a.area.x == b.area.x && a.area.y == b.area.y && a.area.width == b.area.width
        && a.area.height == b.area.height && a.area.sourceX == b.area.sourceX && a.area.sourceY == b.area.sourceY;
}

bool sameCommand(const DrawList& before, const DrawCommand& a, const DrawList& now, const DrawCommand& b, bool passed)
{
    if (a.kind != b.kind || a.firstRow != b.firstRow || a.endRow != b.endRow)
        return false;
    switch (a.kind) {
    case DrawCommand::Kind::Lists: return false; // lists within lists are never recorded
    case DrawCommand::Kind::Clear: return a.colour == b.colour;
    case DrawCommand::Kind::Triangle:
    case DrawCommand::Kind::Sprite: return sameFill(a, b, passed);
    case DrawCommand::Kind::Blit: return sameBlit(a, b) && a.state.texture == b.state.texture;
    case DrawCommand::Kind::Text:
        return a.colour == b.colour && a.font == b.font && a.shape.x == b.shape.x && a.shape.y == b.shape.y
            && a.shape.textLength == b.shape.textLength
            && (a.shape.textLength == 0
                || std::memcmp(before.text.data() + a.shape.textStart, now.text.data() + b.shape.textStart,
                               a.shape.textLength) == 0);
    case DrawCommand::Kind::RectOutline:
        return a.colour == b.colour && a.shape.x == b.shape.x && a.shape.y == b.shape.y
            && a.shape.width == b.shape.width && a.shape.height == b.shape.height;
    }
    return false;
}

// The commands of a list in the order they are drawn, each with the list
// that holds its text: those of the lists it draws in their place.
class FlatCommands {
public:
    explicit FlatCommands(const DrawList& list) : top(list) {}

    bool next(const DrawList*& owner, const DrawCommand*& command)
    {
        for (;;) {
            while (lists != nullptr && listAt < listCount) {
                const DrawList& inner = lists[listAt];
                if (innerAt < inner.commands.size()) {
                    owner = &inner;
                    command = &inner.commands[innerAt++];
                    return true;
                }
                ++listAt;
                innerAt = 0;
            }
            lists = nullptr;
            if (topAt >= top.commands.size())
                return false;
            const DrawCommand& here = top.commands[topAt++];
            if (here.kind == DrawCommand::Kind::Lists) {
                lists = here.lists.first;
                listCount = here.lists.count;
                listAt = 0;
                innerAt = 0;
                continue;
            }
            owner = &top;
            command = &here;
            return true;
        }
    }

private:
    const DrawList& top;
    size_t topAt = 0;
    const DrawList* lists = nullptr;
    uint32_t listCount = 0;
    uint32_t listAt = 0;
    size_t innerAt = 0;
};

bool isPassed(std::span<const uint64_t> passed, size_t i) { return (passed[i / 64] >> (i % 64) & 1) != 0; }

bool isShadow(const DrawCommand& command)
{
    return command.kind == DrawCommand::Kind::Sprite
        && (command.mode == static_cast<uint8_t>(SpriteFill::Shadow)
            || command.mode == static_cast<uint8_t>(SpriteFill::ShadowMirrored));
}

// Every pixel of the area was written by a 3D fill: none kept the depth of
// nothing that a clear leaves.
bool coveredByFills(const DrawnFrame& frame, const BlitArea& area)
{
    if (frame.depths == nullptr || area.x + uint64_t { area.width } > frame.width
        || area.y + uint64_t { area.height } > frame.height)
        return false;
    for (uint32_t row = 0; row < area.height; ++row) {
        const int32_t* depths = frame.depths + static_cast<size_t>(area.y + row) * frame.width + area.x;
        for (uint32_t column = 0; column < area.width; ++column)
            if (depths[column] == 0)
                return false;
    }
    return true;
}

// A shadow of `before` had a pixel pass: it darkened what it found.
bool shadowDrawn(const DrawnFrame& before)
{
    FlatCommands commands(before.commands);
    const DrawList* owner = nullptr;
    const DrawCommand* command = nullptr;
    for (size_t i = 0; commands.next(owner, command); ++i)
        if (isShadow(*command) && isPassed(before.passed, i))
            return true;
    return false;
}

} // namespace

bool drawsTheSame(const DrawnFrame& before, const DrawList& now)
{
    const size_t count = before.commands.flatSize();
    if (now.flatSize() != count || before.passed.size() < passedWords(count))
        return false;
    FlatCommands old(before.commands);
    FlatCommands recorded(now);
    const DrawList* oldOwner = nullptr;
    const DrawList* nowOwner = nullptr;
    const DrawCommand* a = nullptr;
    const DrawCommand* b = nullptr;
    bool fillSeen = false;
    // Looked for once, when a picture first differs.
    auto noShadowDrawn = [&before, looked = false, drawn = false]() mutable {
        if (!looked) {
            drawn = shadowDrawn(before);
            looked = true;
        }
        return !drawn;
    };
    for (size_t i = 0; old.next(oldOwner, a) && recorded.next(nowOwner, b); ++i) {
        if (!sameCommand(*oldOwner, *a, *nowOwner, *b, isPassed(before.passed, i))) {
            // A picture that 3D fills drawn after it covered whole, with no
            // shadow reading what it left.
            const bool hiddenPicture = a->kind == DrawCommand::Kind::Blit && b->kind == a->kind && !fillSeen
                && a->firstRow == b->firstRow && a->endRow == b->endRow && sameBlit(*a, *b)
                && coveredByFills(before, a->area) && noShadowDrawn();
            if (!hiddenPicture)
                return false;
        }
        fillSeen = fillSeen || a->kind == DrawCommand::Kind::Triangle || a->kind == DrawCommand::Kind::Sprite;
    }
    return true;
}

} // namespace qm
