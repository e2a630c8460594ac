#pragma once
// The game's screens: which there are, their own 320 x 200 units, which
// every render size magnifies by its scale (the 3D view on top, the status
// bar below it), and the player's statistics the character sheet shows.

#include <cstdint>

namespace qm {

inline constexpr int32_t kScreenWidth = 320;
inline constexpr int32_t kViewRows = 146;     // the 3D view's rows
inline constexpr int32_t kStatusBarTop = 147; // the status bar's first row; above it the cursor is in the view
inline constexpr int32_t kViewCentreX = 160;  // where the eye looks, and the view's middle column
inline constexpr int32_t kViewCentreY = 73;

// What the window shows; the 3D view is the only one where the world moves.
enum class Screen : int32_t {
    Map = 0,
    CharacterSheet = 1,
    Options = 2,
    DungeonView = 3,
    Equipment = 4,
    Logbook = 5,
    LoadSave = 6,
    Spellbook = 7,
};

// The player's statistics, in the order the world keeps them.
enum Statistic : int32_t {
    Strength, Intelligence, Willpower, Agility, Speed, Endurance, Personality, Luck,
    HealthCurrent, HealthMaximum, FatigueMaximum, FatigueCurrent, Gold, Experience, Level,
    DamageBonus, SpellPointsMaximum, SpellPointsCurrent, MagicDefence, ToHitBonus,
    HealthModifier, CharismaModifier, MaximumKilograms, ToDefendBonus, HealingModifier,
};

inline constexpr int32_t kStatisticCount = 25;

} // namespace qm
