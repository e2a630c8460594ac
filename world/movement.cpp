// Walking and turning: fixed rates from the keys, zone rates from the mouse,
// sliding along walls and around creatures at 0.36 cells, the eye sinking
// into water pits, and footsteps.

#include "numerics/fixed_math.h"
#include "numerics/wrapping.h"
#include "world/game_context.h"
#include "assets/screen_layout.h"

#include <cstdlib>

namespace qm {

namespace {

// Lengths here are 17.15: one cell is 32768, and kRadius and kFarLimit add up to exactly that.
constexpr int32_t kRadius = 11796;      // 0.36
constexpr int32_t kFarLimit = 20972;    // 1 - 0.36
constexpr int32_t kEyeOnFloor = 46208;  // 1.41
constexpr int32_t kEyeInPit = 26215;    // 0.80
constexpr uint32_t kStepLength = 20480; // 0.625

int64_t magnitude(int32_t v) { return v < 0 ? -int64_t { v } : int64_t { v }; }

} // namespace

// Ten heading units per millisecond: a full turn of 32768 takes about 3.3 seconds.
void GameContext::turn(uint32_t dt, bool toLeft)
{
    if (running())
        turnBy(wrapMul(static_cast<int32_t>(dt), toLeft ? -10 : 10));
}

void GameContext::walk(uint32_t dt, bool forward)
{
    if (running())
        move(wrapMul(static_cast<int32_t>(dt), forward ? 32 : -32));
}

// Applies the rates updateCursorZone last set. Turning comes first, so the step follows the new
// heading.
void GameContext::steerWithMouse(uint32_t dt)
{
    if (!running())
        return;
    if (mouseTurnRate != 0)
        turnBy(wrapMul(static_cast<int32_t>(dt), mouseTurnRate));
    if (mouseMoveRate != 0)
        move(wrapMul(static_cast<int32_t>(dt), mouseMoveRate));
}

// Takes the whole step first, then corrects the position: away from creatures, from the four side
// walls, then from wall corners. Walls come after creatures so that a creature's push toward a
// wall is still corrected.
void GameContext::move(int32_t distance)
{
    player.x = wrapAdd(player.x, fixedMul(distance, player.headingSin));
    player.z = wrapSub(player.z, fixedMul(distance, player.headingCos));
    for (const Creature& creature : level.creatures)
        if (creature.blocks())
            pushOut(creature.x, creature.z);

    // Read after the creature pushes, which can change the cell. The shift rounds down: x = 50000
    // is column 1 with 17232 left over, and x = -1 is column -1 with 32767.
    const int32_t cx = player.x >> 15;
    const int32_t cz = player.z >> 15;
    int32_t fx = player.x & 0x7FFF;
    int32_t fz = player.z & 0x7FFF;

    player.eyeHeight = hasFloor(cx, cz) ? kEyeOnFloor : kEyeInPit;
    // Keep 0.36 from each solid neighbour; standing that close to a floored
    // neighbour across an open edge lifts the eye out of a pit.
    if (isSolid(cx, cz - 1)) {
        if (fz < kRadius) {
            player.z += kRadius - fz;
            fz = kRadius;
        }
    } else if (hasFloor(cx, cz - 1) && fz < kRadius) {
        player.eyeHeight = kEyeOnFloor;
    }
    if (isSolid(cx, cz + 1)) {
        if (fz > kFarLimit) {
            player.z += kFarLimit - fz;
            fz = kFarLimit;
        }
    } else if (hasFloor(cx, cz + 1) && fz > kFarLimit) {
        player.eyeHeight = kEyeOnFloor;
    }
    if (isSolid(cx - 1, cz)) {
        if (fx < kRadius) {
            player.x += kRadius - fx;
            fx = kRadius;
        }
    } else if (hasFloor(cx - 1, cz) && fx < kRadius) {
        player.eyeHeight = kEyeOnFloor;
    }
    if (isSolid(cx + 1, cz)) {
        if (fx > kFarLimit) {
            player.x += kFarLimit - fx;
            fx = kFarLimit;
        }
    } else if (hasFloor(cx + 1, cz) && fx > kFarLimit) {
        player.eyeHeight = kEyeOnFloor;
    }

    // Outer corners of wall blocks: north-west, north-east, south-west, south-east.
    struct Corner {
        int32_t sideColumn, sideRow; // the side neighbours are (cx + sideColumn, cz) and (cx, cz + sideRow)
    };
    for (const Corner corner : { Corner { -1, -1 }, Corner { 1, -1 }, Corner { -1, 1 }, Corner { 1, 1 } }) {
        // With either side solid, the checks above already keep the player clear of that corner.
        if (!isSolid(cx + corner.sideColumn, cz) && !isSolid(cx, cz + corner.sideRow) &&
            isSolid(cx + corner.sideColumn, cz + corner.sideRow)) {
            // In column 3, row 5, the north-east corner is the point (4, 5): x = 131072, z =
            // 163840.
            const int32_t pointColumn = cx + (corner.sideColumn > 0 ? 1 : 0);
            const int32_t pointRow = cz + (corner.sideRow > 0 ? 1 : 0);
            pushOut(wrapMul(pointColumn, 32768), wrapMul(pointRow, 32768));
        }
    }

    // Counts the distance asked for, not the ground gained, so walking against a wall still makes
    // footsteps.
    player.stepDistance += static_cast<uint32_t>(magnitude(distance));
    if (player.stepDistance >= kStepLength) {
        // The remainder carries over: 20000 plus a move of 512 leaves 32 toward the next footstep.
        player.stepDistance -= kStepLength;
        player.stepFoot = player.stepFoot == 0 ? 1 : 0;
        if (player.eyeHeight >= 0x8000)
            emitSound(player.stepFoot == 1 ? SoundId::DirtLeft : SoundId::DirtRight, 1, 256);
        else
            emitSound(SoundId::Swimming, 1, 256);
    }
}

// Puts a player who is too near the point back at 0.36 from it, along the line from the point
// through the player. The sideways part of a step survives, which gives the sliding.
void GameContext::pushOut(int32_t pointX, int32_t pointZ)
{
    int32_t dx = wrapSub(player.x, pointX);
    int32_t dz = wrapSub(player.z, pointZ);
    const int32_t squared = wrapAdd(fixedMul(dx, dx), fixedMul(dz, dz));
    if (squared >= fixedMul(kRadius, kRadius))
        return;
    int32_t d = fixedSqrt(squared);
    if (d == 0) { // exactly on the point: pushed toward +x
        dx = 1;
        dz = 0;
        d = 1;
    }
    // Offsets of 6000 and 8000 have length 10000, so they are stretched to about 7077 and 9436.
    player.x = wrapAdd(pointX, fixedMul(fixedDiv(dx, d), kRadius));
    player.z = wrapAdd(pointZ, fixedMul(fixedDiv(dz, d), kRadius));
}

// For a door cell the Open bit decides and the cell's own Solid flag is not looked at. Outside the
// map cellAt answers with a solid cell, so move can ask about the neighbours of edge cells.
bool GameContext::isSolid(int32_t column, int32_t row) const
{
    const Cell& cell = cellAt(column, row);
    if (cell.flags & (Cell::SwingDoor | Cell::Portcullis)) {
        // A door is passable only while it stands open; a cell naming a door
        // that does not exist stays a wall.
        const Door* door = doorOfCell(cell);
        return door == nullptr || (door->state & Door::Open) == 0;
    }
    return (cell.flags & Cell::Solid) != 0;
}

bool GameContext::hasFloor(int32_t column, int32_t row) const { return (cellAt(column, row).flags & Cell::Floor) != 0; }

// index is written only when the answer is true. Of creatures equally near, the lowest index wins.
bool GameContext::findCreatureNear(int32_t x, int32_t z, int32_t& index) const
{
    bool found = false;
    int32_t best = 0;
    for (int32_t i = 0; i < kMaxCreatures; ++i) {
        const Creature& creature = level.creatures[i];
        if (!creature.blocks())
            continue;
        const int32_t dx = wrapSub(creature.x, x);
        const int32_t dz = wrapSub(creature.z, z);
        // A box test before the length: offsets of 10000 on both axes pass it, but their length of
        // about 14142 fails the circle test below.
        if (magnitude(dx) >= kRadius || magnitude(dz) >= kRadius)
            continue;
        const int32_t distance = fixedLength(dx, dz);
        if (distance < kRadius && (!found || distance < best)) {
            found = true;
            best = distance;
            index = i;
        }
    }
    return found;
}

// Splits the view into three rows of three zones, numbered like arrow frames 0 to 8, and sets the
// rates per millisecond that steerWithMouse applies.
void GameContext::updateCursorZone(uint32_t scale)
{
    const uint32_t s = scale == 0 ? 1 : scale;
    const uint32_t cx = static_cast<uint32_t>(mouseX) / s;
    const uint32_t cy = static_cast<uint32_t>(mouseY) / s;
    // Cleared first, so that the last zone's steering does not go on over the status bar or in a
    // zone that sets no rate.
    cursorNavigates = 0;
    mouseTurnRate = 0;
    mouseMoveRate = 0;
    if (cy >= static_cast<uint32_t>(kStatusBarTop))
        return; // the status bar keeps the default pointer
    cursorNavigates = 1;
    const int32_t column = static_cast<int32_t>(cx);
    uint32_t frame;
    if (cy <= 40) {
        // From 32 at the top row, the keys' walking speed, down to 1 at row 40.
        mouseMoveRate = (42 - static_cast<int32_t>(cy)) * 32 / 42;
        if (cx <= 135) {
            frame = 0;
            // -10 at the left edge, the keys' turning rate. The division drops fractions, so
            // columns 122 to 135 give 0.
            mouseTurnRate = (column - 135) * 10 / 135;
        } else if (cx <= 184) {
            frame = 1;
        } else {
            frame = 2;
            mouseTurnRate = static_cast<int32_t>((cx - 185) * 10 / 135);
        }
    } else if (cy <= 115) {
        if (cx <= 85) {
            frame = 3;
            mouseTurnRate = (column - 85) * 10 / 85;
        } else if (cx <= 234) {
            frame = 4;
            // leftClick identifies only while this is 0.
            cursorNavigates = 0; // the centre identifies instead of steering
        } else {
            frame = 5;
            mouseTurnRate = static_cast<int32_t>((cx - 235) * 10 / 85);
        }
    } else {
        if (cx <= 135) {
            frame = 6;
        } else if (cx <= 184) {
            frame = 7;
            // Backward, one unit faster for each row down: row 116 gives -1.
            mouseMoveRate = 115 - static_cast<int32_t>(cy);
        } else {
            frame = 8;
        }
    }
    // Without the arrow cursors the default pointer stays.
    if (frame < art.arrowCursors.frameCount && art.arrowCursors.frames && !art.arrowCursors.frames[frame].empty())
        cursorImage = &art.arrowCursors.frames[frame];
}

} // namespace qm
