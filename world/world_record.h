#pragma once
// The world's state as a value: everything of a running world that decides
// what it does and shows next (the player, the hands, the screens and lists,
// what is placed in the dungeon and moves in it, the clock, what is held and
// the random generator), apart from what is derived again from the data:
// the art, the map, the lent pointers. Written as fixed-width little-endian
// integers; read back from any bytes, checked before anything of a world is
// touched.

#include "numerics/byte_record.h"
#include "world/game_context.h"

#include <cstdint>
#include <string>

namespace qm {

struct WorldRecord {
    uint8_t fogActive = 0;
    // The cursor's picture: 0 none, 1 the plain cursor, 2 + n arrow cursor n.
    int32_t cursor = 0;
    uint8_t cursorNavigates = 0;
    int32_t mouseTurnRate = 0;
    int32_t mouseMoveRate = 0;
    Hands hands;
    Creature creatures[kMaxCreatures];
    Sprite sprites[kMaxSprites];
    Projectile projectiles[kMaxProjectiles];
    Light lights[kMaxLights];
    Door doors[kMaxDoors];
    uint32_t doorCount = 0;
    Player player;
    int32_t mapColumnsDrawn = 0;
    int32_t mapRowsDrawn = 0;
    int32_t mouseX = 0;
    int32_t mouseY = 0;
    uint8_t rightButtonHeld = 0;
    HeldInput held;
    uint32_t ambientTimer = 0;
    uint32_t frameDelta = 0;
    uint32_t clock = 0;
    Random random;
    // The screens, the list's entries as the texts they point at: 0 none,
    // 1 + n spell n, kItemEntry + n item n.
    ScreenState screens;
    int32_t listEntries[kMaxListEntries] {};
    uint8_t lightSpellActive = 0;
    ProjectileGlow frameGlows[kMaxProjectiles];

    static constexpr int32_t kItemEntry = 0x100;
};

// The record of a running world.
void captureWorld(const GameContext& world, WorldRecord& record);
// The record's bytes, appended.
void writeWorldRecord(const WorldRecord& record, ByteWriter& out);
// The record from the reader's bytes; false with a reason ("cut short",
// "damaged: ...") when they do not make one. Reads only inside the bytes.
bool readWorldRecord(ByteReader& in, WorldRecord& record, std::string& reason);
// A started world built from the same data takes the record's state.
void restoreWorld(GameContext& world, const WorldRecord& record);

} // namespace qm
