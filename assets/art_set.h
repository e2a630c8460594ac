#pragma once
// The art one world shows, loaded from its data set: the numbered bitmaps,
// the decorations' and creatures' animations, the water, the weapons, the
// arrow cursors and the spell effects. The world reads their sizes and
// frame counts; render/ draws them.

#include "assets/bitmap.h"
#include "assets/damage_reports.h"
#include "assets/bitmap_slot.h"
#include "assets/load_problems.h"

#include <cstdint>

namespace qm {

inline constexpr int32_t kBitmapSlots = 28;
inline constexpr int32_t kSpriteKinds = 99;
inline constexpr int32_t kCreatureKinds = 128;
inline constexpr int32_t kCreatureAnimationFiles = 6;
inline constexpr int32_t kWeaponKinds = 7;
inline constexpr int32_t kSpellEffects = 6;

struct ArtSet {
    Bitmap bitmaps[kBitmapSlots];
    Bitmap& bitmap(BitmapSlot slot) { return bitmaps[slotIndex(slot)]; }
    const Bitmap& bitmap(BitmapSlot slot) const { return bitmaps[slotIndex(slot)]; }
    AnimationSet spriteAnimations[kSpriteKinds];
    AnimationSet creatureAnimations[kCreatureKinds][kCreatureAnimationFiles];
    AnimationSet waterAnimation;
    AnimationSet weaponImages[kWeaponKinds];
    AnimationSet arrowCursors;
    AnimationSet spellEffects[kSpellEffects];
    // The damaged entries told of while loading: each once, however often
    // the art is loaded.
    DamageReports damageReports;
    // Why some of it is missing or blank: one "NAME: reason" line for each
    // entry that did not load whole, as start-up and the dungeon's building
    // met them.
    LoadProblems problems;
};

} // namespace qm
