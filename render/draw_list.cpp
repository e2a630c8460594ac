/*
 * Records drawing calls as commands and replays them later for one band of rows at a time. Each
 * add function appends a command with the half-open range of rows it may touch; drawBand() walks
 * the commands in recorded order, skips those whose range misses the band and hands the rest to
 * the band drawing functions. Characters are copied into the list, but bitmaps, fonts and nested
 * lists are held by address and must live until the replay. flatSize() and drawBand() number
 * commands alike, nested ones in their place.
 */
#include "render/draw_list.h"

#include "numerics/wrapping.h"

#include <algorithm>
#include <limits>

namespace qm {

namespace {

constexpr size_t kTextReserved = 16384;
// Before magnification: at scale 3 a line of text covers 48 rows.
constexpr int32_t kGlyphRows = 16;

// Brings a row computed in 64 bits back into range. With y = 2147483640 and a height of 100 the
// end becomes 2147483647; a wrapped sum would be negative and the command would be skipped in
// bands it touches.
int32_t clampRow(int64_t row)
{
    return static_cast<int32_t>(
        std::clamp<int64_t>(row, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

} // namespace

void DrawList::prepare()
{
    commands.reserve(kReservedCommands);
    text.reserve(kTextReserved);
}

// The vectors keep their capacity, so the room from prepare() serves the next frame too. Both must
// be emptied together, as Text commands hold offsets into the characters.
void DrawList::clear()
{
    commands.clear();
    text.clear();
}

void DrawList::addClear(uint8_t colour)
{
    DrawCommand& command = commands.emplace_back();
    command.kind = DrawCommand::Kind::Clear;
    command.colour = colour;
    // The widest range there is, so that no band skips a clear.
    command.firstRow = std::numeric_limits<int32_t>::min();
    command.endRow = std::numeric_limits<int32_t>::max();
}

// A triangle's or a sprite's command: its fill, state, id and corners.
DrawCommand& DrawList::addFill(DrawCommand::Kind kind, uint8_t mode, FillState state, const ViewVertex& first,
                               const ViewVertex& second, const ViewVertex& third, int32_t id)
{
    // The reference returned holds only until the next command is appended, which may move the
    // vector's storage. The caller uses it at once to set the row range, which is not filled in
    // here.
    DrawCommand& command = commands.emplace_back();
    command.kind = kind;
    command.mode = mode;
    command.state = state;
    command.id = id;
    command.vertices[0] = first;
    command.vertices[1] = second;
    command.vertices[2] = third;
    return command;
}

void DrawList::addTriangle(TriangleFill mode, FillState state, const ViewVertex& a, const ViewVertex& b,
                           const ViewVertex& c, int32_t id)
{
    DrawCommand& command = addFill(DrawCommand::Kind::Triangle, static_cast<uint8_t>(mode), state, a, b, c, id);
    // The edge walk's rows all lie between the vertices' first rows.
    const int32_t rows[3] = { ceilPixel(a.y), ceilPixel(b.y), ceilPixel(c.y) };
    // First rows of 10, 14 and 20 give the range [10, 20): row 20 itself is not drawn. Three equal
    // rows give an empty range.
    command.firstRow = std::min({ rows[0], rows[1], rows[2] });
    command.endRow = std::max({ rows[0], rows[1], rows[2] });
}

void DrawList::addSprite(SpriteFill mode, FillState state, const ViewVertex& topLeft, const ViewVertex& topRight,
                         const ViewVertex& bottomLeft, int32_t id)
{
    DrawCommand& command = addFill(DrawCommand::Kind::Sprite, static_cast<uint8_t>(mode), state, topLeft, topRight,
                                   bottomLeft, id);
    // The top-right corner has no say in the rows: the sprite is upright, so its height runs from
    // the top-left to the bottom-left corner.
    command.firstRow = ceilPixel(topLeft.y);
    command.endRow = ceilPixel(bottomLeft.y);
}

void DrawList::addBlit(BlitKind kind, const Bitmap& bitmap, const BlitArea& area)
{
    // Nothing is recorded for an empty area, so it takes no number in flatSize() or drawBand()
    // either.
    if (area.width == 0 || area.height == 0)
        return;
    DrawCommand& command = commands.emplace_back();
    command.kind = DrawCommand::Kind::Blit;
    command.mode = static_cast<uint8_t>(kind);
    // Only the texture is used for a blit; drawBand() dereferences it without a test, which holds
    // because it comes from a reference.
    command.state = { &bitmap, nullptr };
    command.area = area;
    command.firstRow = clampRow(area.y);
    command.endRow = clampRow(int64_t { area.y } + area.height);
}

void DrawList::addText(const Font& font, int32_t x, int32_t y, const char* characters, size_t length,
                       uint8_t colour, uint32_t scale)
{
    DrawCommand& command = commands.emplace_back();
    command.kind = DrawCommand::Kind::Text;
    command.colour = colour;
    command.font = &font;
    // An offset rather than a pointer, as the character store may move when it grows. It is taken
    // before the insertion: with 12 characters stored, a line of 5 gets start 12 and length 5, and
    // the store grows to 17.
    command.shape = { x, y, 0, 0, static_cast<uint32_t>(text.size()), static_cast<uint32_t>(length) };
    text.insert(text.end(), characters, characters + length);
    command.firstRow = y;
    // Widened before multiplying, so a large scale cannot overflow. A line at y = 42 and scale 2
    // ends before row 74.
    command.endRow = clampRow(int64_t { y } + int64_t { kGlyphRows } * scale);
}

void DrawList::addRectOutline(int32_t x, int32_t y, int32_t width, int32_t height, uint8_t colour)
{
    DrawCommand& command = commands.emplace_back();
    command.kind = DrawCommand::Kind::RectOutline;
    command.colour = colour;
    command.shape = { x, y, width, height, 0, 0 };
    // A height below 1 puts the bottom row above the top one.
    const int64_t bottom = int64_t { y } + height - 1;
    // Height 5 at y = 10 has its bottom at 14 and gives [10, 15); height 0 has it at 9 and gives
    // [9, 11), so both edges stay inside the range.
    command.firstRow = clampRow(std::min<int64_t>(y, bottom));
    command.endRow = clampRow(std::max<int64_t>(y, bottom) + 1);
}

void DrawList::addLists(const DrawList* lists, uint32_t count)
{
    if (count == 0)
        return;
    DrawCommand& command = commands.emplace_back();
    command.kind = DrawCommand::Kind::Lists;
    // Only the address and count are kept. The lists are read when counted or drawn, so what is
    // recorded into them after this call still appears, and the array must stay where it is.
    command.lists = { lists, count };
    command.firstRow = std::numeric_limits<int32_t>::min();
    command.endRow = std::numeric_limits<int32_t>::max();
}

// A Lists command counts for nothing itself. Two plain commands and one Lists command over lists
// of 4 and 5 plain commands give 2 + 9 = 11.
size_t DrawList::flatSize() const
{
    size_t size = 0;
    for (const DrawCommand& command : commands) {
        if (command.kind != DrawCommand::Kind::Lists) {
            ++size;
            continue;
        }
        for (uint32_t i = 0; i < command.lists.count; ++i)
            size += command.lists.first[i].flatSize();
    }
    return size;
}

size_t DrawList::drawBand(const BandTarget& frame, uint64_t* passed, size_t first) const
{
    size_t index = first;
    for (const DrawCommand& command : commands) {
        if (command.kind == DrawCommand::Kind::Lists) {
            // Each list draws itself, so its Text commands find their characters in its own store.
            // The running number is passed in and taken back, which keeps the numbering continuous
            // across lists.
            for (uint32_t i = 0; i < command.lists.count; ++i)
                index = command.lists.first[i].drawBand(frame, passed, index);
            continue;
        }
        // The number is taken before the band test, so a command has the same number in every
        // band, even in those that skip it.
        const size_t at = index++;
        if (!frame.band.meets(command.firstRow, command.endRow))
            continue;
        bool anyPassed = false;
        switch (command.kind) {
        case DrawCommand::Kind::Clear: clearBand(frame, command.colour); break;
        case DrawCommand::Kind::Triangle:
            anyPassed = fillTriangleBand(frame, static_cast<TriangleFill>(command.mode), command.state,
                                         command.vertices[0], command.vertices[1], command.vertices[2], command.id);
            break;
        case DrawCommand::Kind::Sprite:
            anyPassed = fillSpriteBand(frame, static_cast<SpriteFill>(command.mode), command.state, command.vertices[0],
                                       command.vertices[1], command.vertices[2], command.id);
            break;
        case DrawCommand::Kind::Blit:
            blitBand(frame, static_cast<BlitKind>(command.mode), *command.state.texture, command.area);
            break;
        case DrawCommand::Kind::Text:
            drawTextBand(frame, *command.font, command.shape.x, command.shape.y, text.data() + command.shape.textStart,
                         command.shape.textLength, command.colour);
            break;
        case DrawCommand::Kind::RectOutline:
            drawRectOutlineBand(frame, command.shape.x, command.shape.y, command.shape.width, command.shape.height,
                                command.colour);
            break;
        case DrawCommand::Kind::Lists: break; // above
        }
        // Number 130 is bit 2 of word 2. Bits are only ever set here, so the caller must zero the
        // words first and have enough for `first` + flatSize() bits. The update is not atomic:
        // bands drawn at the same time need separate arrays.
        if (anyPassed && passed != nullptr)
            passed[at / 64] |= uint64_t { 1 } << (at % 64);
    }
    return index;
}

} // namespace qm
