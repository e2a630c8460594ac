#pragma once
// A frame's drawing operations, recorded in order with the drawing state
// each one read, so that they can be drawn later band by band.

#include "render/band_drawing.h"

#include <cstdint>
#include <vector>

namespace qm {

struct DrawList;

struct DrawCommand {
    enum class Kind : uint8_t { Clear, Triangle, Sprite, Blit, Text, RectOutline, Lists };
    Kind kind = Kind::Clear;
    uint8_t mode = 0;   // TriangleFill, SpriteFill or BlitKind
    uint8_t colour = 0; // Clear, Text, RectOutline
    int32_t firstRow = 0, endRow = 0; // the rows it may touch, to skip it in other bands
    int32_t id = 0;
    FillState state {};           // Triangle, Sprite; Blit's bitmap in state.texture
    const Font* font = nullptr;   // Text
    union {
        ViewVertex vertices[3];   // Triangle; Sprite: top-left, top-right, bottom-left
        BlitArea area;            // Blit
        struct {
            int32_t x, y, width, height; // RectOutline; Text: x, y
            uint32_t textStart, textLength; // Text: its characters in the list's text store
        } shape;
        struct {
            const DrawList* first; // Lists: drawn here one after the other
            uint32_t count;
        } lists;
    };

    // Left unset: each add writes the fields its kind reads, and no more,
    // as recording is on the way of every frame.
    DrawCommand() {}
};

// A cache line of its own: threads record into neighbouring lists at once.
struct alignas(64) DrawList {
    std::vector<DrawCommand> commands;
    std::vector<char> text; // the characters of every Text command

    // Room for a busy frame, so that recording does not allocate frame
    // after frame; asked for only where frames are recorded.
    static constexpr size_t kReservedCommands = 16384;
    void prepare();

    void clear();
    void addClear(uint8_t colour);
    void addTriangle(TriangleFill mode, FillState state, const ViewVertex& a, const ViewVertex& b,
                     const ViewVertex& c, int32_t id);
    void addSprite(SpriteFill mode, FillState state, const ViewVertex& topLeft, const ViewVertex& topRight,
                   const ViewVertex& bottomLeft, int32_t id);
    void addBlit(BlitKind kind, const Bitmap& bitmap, const BlitArea& area);
    // `scale`: the glyphs' magnification, for the rows they may cover.
    void addText(const Font& font, int32_t x, int32_t y, const char* characters, size_t length, uint8_t colour,
                 uint32_t scale);
    void addRectOutline(int32_t x, int32_t y, int32_t width, int32_t height, uint8_t colour);
    // Every command of lists[0 .. count) in order, at this place: lists that
    // other threads record. They must be complete before the band is drawn.
    void addLists(const DrawList* lists, uint32_t count);

    // The commands there are, those of the lists included in their place
    // (where the commands are counted from, to number them).
    size_t flatSize() const;
    // Every command in order, limited to the target's band of rows. With
    // `passed` (a bit for each command, numbered in the lists' order from
    // `first`), the bit of each triangle and sprite that had a pixel pass
    // the depth test in the band is set. Returns the number past its last.
    size_t drawBand(const BandTarget& target, uint64_t* passed = nullptr, size_t first = 0) const;

private:
    DrawCommand& addFill(DrawCommand::Kind kind, uint8_t mode, FillState state, const ViewVertex& first,
                         const ViewVertex& second, const ViewVertex& third, int32_t id);
};

} // namespace qm
