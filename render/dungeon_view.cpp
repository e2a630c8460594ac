// The first-person view: the water seen through pits, every map cell of the
// drawn part turned into textured quads, the billboards and overlays, the
// message line and the compass. There is no visibility structure: every cell
// is submitted each frame and the depth buffer settles what is in front.

#include "app/fixed_math.h"
#include "app/wrapping.h"
#include "data/font.h"
#include "render/animation_frame.h"
#include "render/frame_buffer.h"
#include "world/game_context.h"


namespace qm {

namespace {

constexpr int32_t kOne = 32768;
constexpr int32_t kFloorHeight = kOne;       // 1.0
constexpr int32_t kCeilingHeight = 0xE000;   // 1.75
constexpr int32_t kWallHeight = 0x6000;      // 0.75
constexpr int32_t kPitBottom = 8192;         // 0.25
constexpr int32_t kUndersideSlot = 10;
constexpr int32_t kPitWallSlot = 14;
constexpr int32_t kCompassSlot = 20;
constexpr int32_t kCompassStripSlot = 21;
constexpr uint32_t kMessageMillis = 3000;

bool isDoorCell(const Cell& cell) { return (cell.flags & (Cell::SwingDoor | Cell::Portcullis)) != 0; }
bool isSwingDoor(const Cell& cell) { return (cell.flags & Cell::SwingDoor) != 0; }
bool hasCeiling(const Cell& cell) { return (cell.flags & Cell::Ceiling) != 0; }
bool hasFloorFlag(const Cell& cell) { return (cell.flags & Cell::Floor) != 0; }

ViewVertex corner(int32_t x, int32_t y, int32_t z) { return { x, y, z, 0, 0, 0 }; }

} // namespace

namespace {

// A door cell's door; a cell naming a door that does not exist stands for a
// closed one.
const Door& doorOf(const GameContext& world, const Cell& cell)
{
    static const Door closed {};
    const Door* door = world.doorOfCell(cell);
    return door != nullptr ? *door : closed;
}

// Faces toward a neighbour are drawn from inside an open cell...
bool isOpenCell(const GameContext& world, const Cell& cell)
{
    if (isSwingDoor(cell))
        return true;
    if (cell.flags & Cell::Portcullis)
        return (doorOf(world, cell).state & 0xF) != 0;
    return (cell.flags & Cell::Solid) == 0;
}

// ... onto the cells that show faces.
bool showsFacesCell(const GameContext& world, const Cell& cell)
{
    if (isSwingDoor(cell))
        return true;
    if (cell.flags & Cell::Portcullis)
        return (doorOf(world, cell).state & Door::Open) == 0;
    return (cell.flags & Cell::Solid) != 0;
}

int32_t pickingId(const Cell& cell) { return isDoorCell(cell) ? 0x10000000 + cell.doorIndex : 0; }

} // namespace

void GameContext::drawDungeonView(uint32_t scale)
{
    if (frameBuffer == nullptr)
        return;
    FrameBuffer& frame = *frameBuffer;
    const uint32_t s = scale;
    flickerLights();
    updateCursorZone(s);
    updateDoors();

    // The water shows only through floorless cells: it writes no depth.
    if (const Bitmap* water = drawableFrame(waterAnimation, (clock % 800) * 5 / 800)) {
        const uint32_t top = eyeHeight >= kOne ? 100 : 46;
        frame.drawImageRegion(*water, 0, top * s, 0, 0, 320 * s, (146 - top) * s);
    }

    for (int32_t row = 0; row < mapRowsDrawn; ++row)
        for (int32_t column = 0; column < mapColumnsDrawn; ++column)
            drawCell(row, column);

    for (int32_t i = 0; i < 74; ++i)
        drawSpriteObject(i);
    for (int32_t i = 0; i < kMaxCreatures; ++i)
        if (creatures[i].state != 0)
            drawCreature(i);
    for (int32_t i = 0; i < kMaxProjectiles; ++i)
        if (projectiles[i].state != 0)
            drawProjectile(i);
    drawWeapon(s);
    drawCastEffect(s);

    if (message[0] != '\0') {
        if (clock - messageTime <= kMessageMillis) {
            const int32_t si = static_cast<int32_t>(s);
            const int32_t x = wrapMul(wrapSub(160, static_cast<int32_t>(messageWidth / 2)), si);
            frame.drawText(fonts[FontMirok], x - si, 21 * si, message, 112); // shadow
            frame.drawText(fonts[FontMirok], x, 21 * si, message, 159);
        } else {
            message[0] = '\0';
        }
    }

    // The compass strip scrolls one column per 128 heading units.
    frame.drawSprite(bitmaps[kCompassSlot], 146 * s, 0);
    const uint32_t stripColumn = ((static_cast<uint32_t>(heading) >> 7) + 240) & 255;
    frame.drawImageRegion(bitmaps[kCompassStripSlot], 149 * s, 7 * s, stripColumn, 0, 32 * s, 7 * s);
}

void GameContext::drawCell(int32_t r, int32_t k)
{
    if (frameBuffer == nullptr)
        return;
    FrameBuffer& frame = *frameBuffer;
    const Cell& cell = cellAt(k, r);
    const int32_t pr = playerZ >> 15;
    const int32_t pc = playerX >> 15;
    const int32_t x = wrapMul(k, kOne);
    const int32_t z = wrapMul(r, kOne);
    const int32_t x1 = wrapAdd(x, kOne);
    const int32_t z1 = wrapAdd(z, kOne);
    // An empty slot draws the checkerboard, as no texture does.
    auto useTexture = [this, &frame](int32_t slot) {
        const bool present = slot >= 0 && slot < kBitmapSlots && !bitmaps[slot].empty();
        frame.setTexture(present ? &bitmaps[slot] : nullptr);
    };

    // The four neighbours with the side each is seen from, in drawing order:
    // offsets of the shared face inside this cell, from its first corner to
    // its second as seen from here.
    struct Side {
        int32_t dColumn, dRow;
        bool visible;
        int32_t x0, z0, x1, z1;
    };
    const Side sides[4] = {
        { 0, -1, pr >= r, 0, 0, kOne, 0 },
        { 0, 1, r >= pr, kOne, kOne, 0, kOne },
        { 1, 0, k >= pc, kOne, 0, kOne, kOne },
        { -1, 0, pc >= k, 0, kOne, 0, 0 },
    };

    if (isOpenCell(*this, cell)) {
        for (const Side& side : sides) {
            if (!side.visible)
                continue;
            const Cell& neighbour = cellAt(k + side.dColumn, r + side.dRow);
            if (!showsFacesCell(*this, neighbour))
                continue;
            int32_t y0 = kFloorHeight;
            int32_t fx0 = side.x0, fz0 = side.z0, fx1 = side.x1, fz1 = side.z1;
            if (isDoorCell(neighbour)) {
                const int32_t f = doorOpenFraction(doorOf(*this, neighbour));
                if (isSwingDoor(neighbour)) {
                    // The panel swings about its first corner, up to a right angle.
                    const float theta = static_cast<float>(f) * 3.14159f / -65536.0f;
                    const int32_t sine = static_cast<int32_t>(qm::sinf(theta) * 32768);
                    const int32_t cosine = static_cast<int32_t>(qm::cosf(theta) * 32768);
                    const int32_t dx = fx1 - fx0;
                    const int32_t dz = fz1 - fz0;
                    if (f > 0) {
                        fx0 += dx >> 8; // the hinge moves in by 1/256 of the face
                        fz0 += dz >> 8;
                    }
                    fx1 = fx0 + fixedMul(dx, cosine) - fixedMul(dz, sine);
                    fz1 = fz0 + fixedMul(dx, sine) + fixedMul(dz, cosine);
                } else {
                    y0 += fixedMul(kWallHeight, f); // the portcullis rises
                }
            }
            useTexture(neighbour.wallTexture);
            drawQuad(corner(wrapAdd(x, fx0), y0 + kWallHeight, wrapAdd(z, fz0)),
                 corner(wrapAdd(x, fx1), y0 + kWallHeight, wrapAdd(z, fz1)),
                 corner(wrapAdd(x, fx1), y0, wrapAdd(z, fz1)), corner(wrapAdd(x, fx0), y0, wrapAdd(z, fz0)),
                 pickingId(neighbour), isSwingDoor(neighbour));
        }
        if (hasCeiling(cell)) {
            // Under a raised portcullis the ceiling is the panel's underside.
            const int32_t h = (cell.flags & Cell::Portcullis)
                                  ? kFloorHeight + fixedMul(kWallHeight, doorOpenFraction(doorOf(*this, cell)))
                                  : kCeilingHeight;
            if (eyeHeight < h) {
                useTexture(cell.ceilingTexture);
                drawQuad(corner(x, h, z1), corner(x1, h, z1), corner(x1, h, z), corner(x, h, z), 0, false);
            }
        }
        if (hasFloorFlag(cell) && eyeHeight >= kFloorHeight) {
            useTexture(cell.floorTexture);
            drawQuad(corner(x, kFloorHeight, z), corner(x1, kFloorHeight, z), corner(x1, kFloorHeight, z1),
                 corner(x, kFloorHeight, z1), 0, false);
        }
    } else if (eyeHeight < kFloorHeight && showsFacesCell(*this, cell) && !hasFloorFlag(cell)) {
        // A block's underside, seen from down in a pit.
        useTexture(kUndersideSlot);
        drawQuad(corner(x, kFloorHeight, z1), corner(x1, kFloorHeight, z1), corner(x1, kFloorHeight, z),
             corner(x, kFloorHeight, z), 0, false);
    }

    if (!hasFloorFlag(cell)) {
        // A pit: its walls down to 0.25 below every neighbour with a floor.
        const ViewVertex pitWalls[4][4] = {
            { corner(x, kFloorHeight, z), corner(x1, kFloorHeight, z), corner(x1, kPitBottom, z), corner(x, kPitBottom, z) },
            { corner(x1, kFloorHeight, z1), corner(x, kFloorHeight, z1), corner(x, kPitBottom, z1), corner(x1, kPitBottom, z1) },
            { corner(x1, kFloorHeight, z), corner(x1, kFloorHeight, z1), corner(x1, kPitBottom, z1), corner(x1, kPitBottom, z) },
            { corner(x, kFloorHeight, z1), corner(x, kFloorHeight, z), corner(x, kPitBottom, z), corner(x, kPitBottom, z1) },
        };
        for (int32_t i = 0; i < 4; ++i) {
            const Side& side = sides[i];
            if (!side.visible || !hasFloorFlag(cellAt(k + side.dColumn, r + side.dRow)))
                continue;
            useTexture(kPitWallSlot);
            drawQuad(pitWalls[i][0], pitWalls[i][1], pitWalls[i][2], pitWalls[i][3], 0, true);
        }
    }
}

} // namespace qm
