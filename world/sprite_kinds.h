#pragma once
// Sprites and projectiles name their animation by sprite kind id, which is
// not always the row of the sprite kind table (rows 46 to 50 store their
// animations under other ids), so the table's columns are looked up by id.

#include "world/content_tables.h"

#include <cstdint>

namespace qm {

// The row whose id is `id`, or null for an id no row has.
inline const SpriteKind* spriteKindById(int32_t id)
{
    if (id >= 0 && id < kSpriteKindRows && spriteKindTable[id].id == id)
        return &spriteKindTable[id];
    for (const SpriteKind& kind : spriteKindTable)
        if (kind.id == id)
            return &kind;
    return nullptr;
}

// Light percentage of a kind; 0 for an unknown id.
inline int32_t spriteKindLight(int32_t id)
{
    const SpriteKind* kind = spriteKindById(id);
    return kind != nullptr ? kind->light : 0;
}

// Period of a kind's animation in ms; 0 for an unknown id.
inline int32_t spriteKindPeriod(int32_t id)
{
    const SpriteKind* kind = spriteKindById(id);
    return kind != nullptr ? kind->period : 0;
}

} // namespace qm
