// The first-person view: the water seen through pits, every map cell of the
// drawn part turned into textured quads, the billboards and overlays, the
// message line and the compass. There is no visibility structure: every cell
// is submitted each frame and the depth buffer settles what is in front.

#include "assets/screen_layout.h"
#include "data/font.h"
#include "numerics/fixed_math.h"
#include "numerics/wrapping.h"
#include "render/frame_buffer.h"
#include "render/screens.h"
#include "render/view_pipeline.h"
#include "world/frame_description.h"

#include <algorithm>

namespace qm {

namespace {

constexpr int32_t kFloorHeight = kFixedOne;       // 1.0
constexpr int32_t kCeilingHeight = 0xE000;   // 1.75
constexpr int32_t kWallHeight = 0x6000;      // 0.75
constexpr int32_t kPitBottom = 8192;         // 0.25

ViewVertex corner(int32_t x, int32_t y, int32_t z) { return { x, y, z, 0, 0, 0 }; }

void drawCell(ViewPipeline& pipeline, int32_t r, int32_t k)
{
    const FrameDescription& scene = pipeline.scene;
    const CellLook& cell = scene.cellAt(k, r);
    const int32_t eyeHeight = scene.camera.eyeHeight;
    const int32_t pr = scene.camera.z >> 15;
    const int32_t pc = scene.camera.x >> 15;
    const int32_t x = wrapMul(k, kFixedOne);
    const int32_t z = wrapMul(r, kFixedOne);
    const int32_t x1 = wrapAdd(x, kFixedOne);
    const int32_t z1 = wrapAdd(z, kFixedOne);
    // An empty slot draws the checkerboard, as no texture does.
    const ArtSet& art = *scene.art;
    auto useTexture = [&art, &pipeline](int32_t slot) {
        const bool present = slot >= 0 && slot < kBitmapSlots && !art.bitmaps[slot].empty();
        pipeline.setTexture(present ? &art.bitmaps[slot] : nullptr);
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
        { 0, -1, pr >= r, 0, 0, kFixedOne, 0 },
        { 0, 1, r >= pr, kFixedOne, kFixedOne, 0, kFixedOne },
        { 1, 0, k >= pc, kFixedOne, 0, kFixedOne, kFixedOne },
        { -1, 0, pc >= k, 0, kFixedOne, 0, 0 },
    };

    if (cell.open) {
        for (const Side& side : sides) {
            if (!side.visible)
                continue;
            const CellLook& neighbour = scene.cellAt(k + side.dColumn, r + side.dRow);
            if (!neighbour.showsFaces)
                continue;
            int32_t y0 = kFloorHeight;
            int32_t fx0 = side.x0, fz0 = side.z0, fx1 = side.x1, fz1 = side.z1;
            if (neighbour.door()) {
                const int32_t f = neighbour.doorOpening;
                if (neighbour.swingDoor) {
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
            pipeline.drawQuad(corner(wrapAdd(x, fx0), y0 + kWallHeight, wrapAdd(z, fz0)),
                 corner(wrapAdd(x, fx1), y0 + kWallHeight, wrapAdd(z, fz1)),
                 corner(wrapAdd(x, fx1), y0, wrapAdd(z, fz1)), corner(wrapAdd(x, fx0), y0, wrapAdd(z, fz0)),
                 neighbour.pickingId, neighbour.swingDoor);
        }
        if (cell.ceiling) {
            // Under a raised portcullis the ceiling is the panel's underside.
            const int32_t h = cell.portcullis ? kFloorHeight + fixedMul(kWallHeight, cell.doorOpening) : kCeilingHeight;
            if (eyeHeight < h) {
                useTexture(cell.ceilingTexture);
                pipeline.drawQuad(corner(x, h, z1), corner(x1, h, z1), corner(x1, h, z), corner(x, h, z), 0, false);
            }
        }
        if (cell.floor && eyeHeight >= kFloorHeight) {
            useTexture(cell.floorTexture);
            pipeline.drawQuad(corner(x, kFloorHeight, z), corner(x1, kFloorHeight, z), corner(x1, kFloorHeight, z1),
                 corner(x, kFloorHeight, z1), 0, false);
        }
    } else if (eyeHeight < kFloorHeight && cell.showsFaces && !cell.floor) {
        // A block's underside, seen from down in a pit.
        useTexture(slotIndex(BitmapSlot::Underside));
        pipeline.drawQuad(corner(x, kFloorHeight, z1), corner(x1, kFloorHeight, z1), corner(x1, kFloorHeight, z),
             corner(x, kFloorHeight, z), 0, false);
    }

    if (!cell.floor) {
        // A pit: its walls down to 0.25 below every neighbour with a floor.
        const ViewVertex pitWalls[4][4] = {
            { corner(x, kFloorHeight, z), corner(x1, kFloorHeight, z), corner(x1, kPitBottom, z), corner(x, kPitBottom, z) },
            { corner(x1, kFloorHeight, z1), corner(x, kFloorHeight, z1), corner(x, kPitBottom, z1), corner(x1, kPitBottom, z1) },
            { corner(x1, kFloorHeight, z), corner(x1, kFloorHeight, z1), corner(x1, kPitBottom, z1), corner(x1, kPitBottom, z) },
            { corner(x, kFloorHeight, z1), corner(x, kFloorHeight, z), corner(x, kPitBottom, z), corner(x, kPitBottom, z1) },
        };
        for (int32_t i = 0; i < 4; ++i) {
            const Side& side = sides[i];
            if (!side.visible || !scene.cellAt(k + side.dColumn, r + side.dRow).floor)
                continue;
            useTexture(slotIndex(BitmapSlot::PitWall));
            pipeline.drawQuad(pitWalls[i][0], pitWalls[i][1], pitWalls[i][2], pitWalls[i][3], 0, true);
        }
    }
}

// What every thread draws the rows of cells from.
struct CellRows {
    const FrameDescription* scene;
    FrameBuffer* frame;
    FrameView view;
    FillState state;
};

// Rows of cells, every column of each; a pipeline per thread.
void drawCellRows(const void* context, PartQueue& rows)
{
    const CellRows& cells = *static_cast<const CellRows*>(context);
    const FrameDescription& scene = *cells.scene;
    ViewPipeline pipeline(scene, *cells.frame, cells.view, cells.state);
    uint32_t row = 0;
    while (rows.next(row, pipeline.list))
        for (int32_t column = 0; column < scene.columnsDrawn; ++column)
            drawCell(pipeline, static_cast<int32_t>(row), column);
}

} // namespace

void drawDungeonView(const FrameDescription& scene, FrameBuffer& frame, uint32_t scale)
{
    const uint32_t s = scale;
    const CellRows cells { &scene, &frame, frameViewOf(scene, frame), { frame.texture, frame.lightTable } };
    const FrameView& view = cells.view;

    // The water shows only through floorless cells: it writes no depth.
    if (scene.water != nullptr) {
        const uint32_t top = scene.camera.eyeHeight >= kFixedOne ? 100 : 46;
        frame.drawImageRegion(*scene.water, 0, top * s, 0, 0, kScreenWidth * s, (kViewRows - top) * s);
    }

    // The cells' rows in order, on every drawing thread at once when the
    // frame is drawn on several.
    frame.recordInParts(static_cast<uint32_t>(std::max(scene.rowsDrawn, 0)), drawCellRows, &cells);

    for (int32_t i = 0; i < scene.decorationsShown; ++i)
        drawSpriteObject(scene, view, frame, i);
    for (int32_t i = 0; i < kMaxCreatures; ++i)
        drawCreature(scene, view, frame, i);
    for (int32_t i = 0; i < kMaxProjectiles; ++i)
        drawProjectile(scene, view, frame, i);
    drawWeapon(scene, frame, s);
    drawCastEffect(scene, frame, s);

    // A message stays until the frame's step lets it expire.
    if (scene.message[0] != '\0') {
        const int32_t si = static_cast<int32_t>(s);
        const int32_t x = wrapMul(wrapSub(kViewCentreX, static_cast<int32_t>(scene.messageWidth / 2)), si);
        const Font& font = scene.data->fonts.font[FontMirok];
        frame.drawText(font, x - si, 21 * si, scene.message, 112); // shadow
        frame.drawText(font, x, 21 * si, scene.message, 159);
    }

    // The compass strip scrolls one column per 128 heading units.
    frame.drawSprite(scene.art->bitmap(BitmapSlot::Compass), 146 * s, 0);
    const uint32_t stripColumn = ((static_cast<uint32_t>(scene.camera.heading) >> 7) + 240) & 255;
    frame.drawImageRegion(scene.art->bitmap(BitmapSlot::CompassStrip), 149 * s, 7 * s, stripColumn, 0, 32 * s, 7 * s);
}

} // namespace qm
