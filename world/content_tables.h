#pragma once
// The two content tables of the showcase dungeon: every decoration and
// effect animation (sprite kinds) and every creature kind.

#include "sound/sound_id.h"

#include <cstdint>

namespace qm {

// One animation of the sprite kind table. `id` is the index into the
// world's spriteAnimations under which it is stored; it equals the row
// number except for rows 46 to 50.
struct SpriteKind {
    int32_t id;
    const char* fileName; // ".DFA" decorations (rows 0..73), ".CFA" effects (rows 74..98)
    int32_t scale;        // source pixels per world unit
    int32_t period;       // ms for one animation cycle
    int32_t light;        // percent; 0 gives no light
};

inline constexpr int32_t kSpriteKindRows = 99;
inline constexpr int32_t kFirstEffectRow = 74;
extern const SpriteKind spriteKindTable[kSpriteKindRows];

// One creature kind; the six values of each group belong to its animation
// files 1 to 6 (files 1 to 5 are the five view directions).
struct CreatureKind {
    const char* prefix;      // animation files are prefix + "1.CFA" .. prefix + "6.CFA"
    const char* displayName;
    static constexpr int32_t Shadow = 1; // flag: drawn with the second pair of sprite routines
    int32_t flags;
    int32_t anchors[6];      // horizontal anchor, source pixels
    int32_t offsets[6];      // vertical offset, source pixels
    int32_t scales[6];       // source pixels per world unit
    SoundId growlSound;
};

inline constexpr int32_t kCreatureKindRows = 25;
extern const CreatureKind creatureTable[kCreatureKindRows];

// One spell of the status bar's spell list, in list order. Kinds are sprite
// kind ids; 0 where the spell has none.
struct Spell {
    const char* name;
    int32_t castingEffect; // 1..6: spellEffects[castingEffect - 1] plays over the view
    int32_t flightKind;    // animation of the flying projectile
    int32_t explosionKind;
    SoundId impactSound;   // none ({}) for a spell that throws nothing
    int32_t worldEffect;   // 1 darkness, 2 light, 3 fog, 4 fresh air
};

inline constexpr uint32_t kSpellCount = 16;
extern const Spell spellTable[kSpellCount];

// The texts of the status bar's item list.
inline constexpr uint32_t kItemCount = 2;
extern const char* const itemTexts[kItemCount];

} // namespace qm
