// The one showcase dungeon: a start room with a door and a pool, a corridor,
// a portcullis alcove, and a hall holding every decoration and effect
// animation in a grid, followed by one creature of each kind.

#include "core/parallel_jobs.h"
#include "numerics/random.h"
#include "assets/animation.h"
#include "assets/damage_reports.h"
#include "world/content_tables.h"
#include "world/game_context.h"

#include <algorithm>
#include <cstring>

namespace qm {

namespace {

struct MapCell {
    int32_t column, row;
};

// Opened in this order.
constexpr MapCell kStartRoomAndCorridor[] = {
    { 15, 13 }, { 15, 14 }, { 15, 15 }, { 15, 16 }, { 16, 13 }, { 16, 14 }, { 16, 15 }, { 16, 16 },
    { 17, 16 }, { 17, 13 }, { 18, 14 }, { 18, 13 }, { 18, 12 }, { 19, 13 }, { 19, 12 }, { 20, 13 }, { 21, 13 },
};
constexpr MapCell kWaterPits[] = { { 17, 15 }, { 17, 16 }, { 17, 17 } };

struct WallTexture {
    int32_t column, row;
    BitmapSlot slot;
};
constexpr WallTexture kStartRoomWalls[] = {
    { 14, 16, BitmapSlot::Mural1 }, { 14, 15, BitmapSlot::Mural2 }, { 14, 14, BitmapSlot::Mural3 },
    { 14, 13, BitmapSlot::WallDecoration },
    { 15, 12, BitmapSlot::TempleWallLight2 }, { 16, 12, BitmapSlot::TempleWallLight },
    { 15, 17, BitmapSlot::TempleWallDark2 }, { 16, 17, BitmapSlot::TempleWallDark },
};

constexpr int32_t kGridLeft = 0xA8000;        // 21.0
constexpr int32_t kGridSpacing = 0xC000;      // 1.5
constexpr int32_t kDecorationsFront = 0x48000; // 9.0
constexpr int32_t kCreaturesFront = 0xE8000;  // 29.0

// Decoding is mostly filling fresh memory: past four threads they mostly
// wait on each other's page faults, for little more speed.
unsigned defaultDecodeThreads() { return std::min(threadsOfEveryCore(), 4u); }

template <size_t N>
void copyName(char (&out)[N], const char* name)
{
    std::strncpy(out, name, N - 1);
    out[N - 1] = '\0';
}

} // namespace

const Cell& GameContext::cellAt(int32_t column, int32_t row) const
{
    // Beyond the map everything is rock with a floor, as the dungeon's own
    // outer cells are.
    static const Cell outside { Cell::Solid | Cell::Floor | Cell::Ceiling, 11, 13, 5, 0 };
    if (column < 0 || row < 0 || column >= kMapSize || row >= kMapSize)
        return outside;
    return level.map[row][column];
}

const Door* GameContext::doorOfCell(const Cell& cell) const
{
    const uint32_t index = static_cast<uint32_t>(cell.doorIndex) & 0xFF;
    return index < level.doorCount && index < static_cast<uint32_t>(kMaxDoors) ? &level.doors[index] : nullptr;
}

void GameContext::clearPlacements()
{
    for (Sprite& sprite : level.sprites)
        sprite = {};
    for (Light& light : level.lights)
        light = {};
    for (Projectile& projectile : level.projectiles)
        projectile = {};
    level.doorCount = 0;
}

void GameContext::addDoor(int32_t column, int32_t row, int32_t kind)
{
    if (level.doorCount >= static_cast<uint32_t>(kMaxDoors) || column < 0 || row < 0 || column >= kMapSize || row >= kMapSize)
        return;
    const int32_t index = static_cast<int32_t>(level.doorCount++);
    level.doors[index] = { kind, column, row, 0 };
    Cell& cell = level.map[row][column];
    cell.flags = (cell.flags & ~Cell::Solid) | kind;
    cell.doorIndex = index;
}

void GameContext::buildDungeon()
{
    clearPlacements();
    for (auto& row : level.map)
        for (Cell& cell : row)
            cell = { Cell::Solid | Cell::Floor | Cell::Ceiling, slotIndex(BitmapSlot::Wall), slotIndex(BitmapSlot::Floor),
                     slotIndex(BitmapSlot::Ceiling), 0 };
    for (const MapCell& at : kStartRoomAndCorridor)
        level.map[at.row][at.column].flags &= ~Cell::Solid;
    for (const MapCell& at : kWaterPits)
        level.map[at.row][at.column].flags &= ~Cell::Floor;
    for (const WallTexture& wall : kStartRoomWalls)
        level.map[wall.row][wall.column].wallTexture = slotIndex(wall.slot);

    // The hall: rows 7 to 35, columns 20 to 29.
    for (int32_t row = 7; row < 36; ++row)
        for (int32_t column = 20; column < 30; ++column)
            level.map[row][column].flags &= ~Cell::Solid;

    // The alcove behind its portcullis, and the door out of the start room.
    level.map[10][18].flags &= ~Cell::Solid;
    level.map[11][18].wallTexture = slotIndex(BitmapSlot::PortcullisFace);
    level.map[13][17].wallTexture = slotIndex(BitmapSlot::DoorFace);
    addDoor(18, 11, Cell::Portcullis);
    addDoor(17, 13, Cell::SwingDoor);

    mapColumnsDrawn = 30;
    mapRowsDrawn = 36;

    player.x = 0x7C000;
    player.eyeHeight = 46208;
    player.z = 0x84000;
    setHeading(16384); // facing +z, the room's south wall

    // The animations are decoded side by side first, the creatures' (six
    // files each) before the decorations': each job fills sets of its own
    // (the sprite kinds' ids are all different), and what it found is told
    // and kept below, in the tables' order, as one decoding after another
    // would have.
    Outcome spriteLoads[kSpriteKindRows];
    DamageFound spriteDamage[kSpriteKindRows];
    Outcome creatureLoads[kCreatureKindRows];
    runJobs(kCreatureKindRows + kSpriteKindRows, decodeThreads > 0 ? decodeThreads : defaultDecodeThreads(), [&](size_t job) {
        if (job < static_cast<size_t>(kCreatureKindRows)) {
            creatureLoads[job] = loadCreatureAnimations(data->archive, art.creatureAnimations[job], creatureTable[job].prefix);
            return;
        }
        const size_t row = job - kCreatureKindRows;
        const SpriteKind& kind = spriteKindTable[row];
        spriteLoads[row] = loadAnimation(data->archive, art.spriteAnimations[kind.id], kind.fileName, spriteDamage[row]);
    });

    // Every decoration and effect animation in rows of six; the glowing
    // decorations light the hall.
    int32_t lightCount = 0;
    for (int32_t j = 0; j < kSpriteKindRows; ++j) {
        const SpriteKind& kind = spriteKindTable[j];
        const AnimationSet& animation = art.spriteAnimations[kind.id];
        art.damageReports.report(spriteDamage[j]);
        art.problems.note(spriteLoads[j]);
        Sprite& sprite = level.sprites[j];
        sprite.x = kGridLeft + (j % 6) * kGridSpacing;
        sprite.y = 0x8000;
        sprite.z = kDecorationsFront + (j / 6) * kGridSpacing;
        sprite.kind = kind.id;
        sprite.animated = 1;
        sprite.width = static_cast<int32_t>(animation.width * 32768u / static_cast<uint32_t>(kind.scale));
        sprite.height = static_cast<int32_t>(animation.height * 32768u / static_cast<uint32_t>(kind.scale));
        copyName(sprite.name, kind.fileName);
        if (lightCount < kMaxLights && kind.light > 0 && j < kFirstEffectRow) {
            level.lights[lightCount] = { sprite.x, sprite.y, sprite.z,
                                   static_cast<int32_t>(static_cast<uint32_t>(kind.light) * 32767u / 100u), 0, 0, 0 };
            ++lightCount;
        }
    }

    // One creature of each kind, behind the decorations; each first growls
    // 5 to 10 seconds into the world's time.
    for (int32_t j = 0; j < kCreatureKindRows; ++j) {
        const CreatureKind& kind = creatureTable[j];
        art.problems.note(creatureLoads[j]);
        Creature& creature = level.creatures[j];
        creature.x = kGridLeft + (j % 6) * kGridSpacing;
        creature.y = 0x8000;
        creature.z = kCreaturesFront + (j / 6) * kGridSpacing;
        creature.kind = j;
        creature.facing = 0;
        creature.state = Creature::Present;
        creature.nextSoundTime = static_cast<uint32_t>(random.next() % 5000 + 5000);
        copyName(creature.name, kind.displayName);
    }
}

} // namespace qm
