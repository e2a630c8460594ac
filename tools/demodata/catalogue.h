#pragma once
// What the program reads from a data folder, by name: the texture and
// picture slots, the decoration and effect animations with their scales,
// the creatures with their anchors and scales, the weapon files and the
// sound names. The generator makes art to fit these numbers.

#include <array>
#include <cstdint>

namespace qm::demo {

struct TextureSlot {
    const char* file;
    int tile;
};

// The texture slots 1 and 4..17 and the files behind them.
inline constexpr TextureSlot kTextureSlots[] = {
    { "DORI1.IMG", 0 }, { "BS_B2.IMG", 0 }, { "FLCASC.SET", 1 }, { "DWTEMPLE.SET", 0 }, { "TWTEMPLE.SET", 1 },
    { "DWTEMPLE.SET", 1 }, { "TWTEMPLE.SET", 0 }, { "WALLF.SET", 2 }, { "WALLB.SET", 2 }, { "WALLB.SET", 4 },
    { "IFLOOR4.IMG", 0 }, { "IWATER.IMG", 0 }, { "MURAL1.IMG", 0 }, { "MURAL2.IMG", 0 }, { "MURAL3.IMG", 0 },
};

// Pictures read by name and, for those without a header, their fixed size.
struct HeaderlessPicture {
    const char* name;
    int width;
    int height;
};
inline constexpr HeaderlessPicture kHeaderlessPictures[] = {
    { "MIROKRW.IMG", 16, 16 }, { "CITY.IMG", 16, 11 }, { "DUNGEON.IMG", 14, 8 }, { "DZTTAV.IMG", 32, 34 },
    { "NOCAMP.IMG", 25, 19 }, { "NOSPELL.IMG", 25, 19 }, { "P1.IMG", 320, 53 }, { "POPTALK.IMG", 320, 77 },
    { "S2.IMG", 320, 36 }, { "SLIDER.IMG", 289, 7 }, { "TOWN.IMG", 9, 10 }, { "UPDOWN.IMG", 8, 16 },
    { "VILLAGE.IMG", 8, 8 },
};
// The picture slots 18..25.
inline constexpr const char* kPictureSlots[] = {
    "P1.IMG", "MIROKRW.IMG", "COMPASS.IMG", "SLIDER.IMG", "AUTOMAP.IMG", "OP.IMG", "LOGBOOK.IMG", "LOADSAVE.IMG",
};

struct SpriteKind {
    const char* file;
    int scale;  // source pixels per world unit
    int period; // ms per animation cycle
    int light;  // percent
};
// The 99 sprite kinds in table order: 74 decorations (".DFA"), 25 effects (".CFA").
extern const std::array<SpriteKind, 99> kSpriteKinds;
inline constexpr int kDecorationCount = 74;

struct CreatureKind {
    const char* prefix;
    const char* name;
    int flags; // bit 0: drawn as a shadow (texels below 14 darken)
    std::array<int, 6> anchors;
    std::array<int, 6> offsets;
    std::array<int, 6> scales;
};
extern const std::array<CreatureKind, 25> kCreatureKinds;

struct WeaponFile {
    const char* file;
    int frames;
};
inline constexpr WeaponFile kWeaponFiles[] = {
    { "ARROWS.CIF", 9 }, { "AXE.CIF", 33 }, { "HAMMER.CIF", 33 }, { "HAND.CIF", 13 },
    { "MACE.CIF", 33 }, { "STAFF.CIF", 33 }, { "STAR.CIF", 33 }, { "SWORD.CIF", 33 },
};

struct SpellEffect {
    const char* file;
    int frames; // at least the frames the casting overlay shows
};
inline constexpr SpellEffect kSpellEffects[] = {
    { "ACID.CFA", 9 }, { "FIRE.CFA", 8 }, { "ICE.CFA", 9 }, { "MAGIC.CFA", 14 }, { "SHOCK.CFA", 5 }, { "SMOKE.CFA", 15 },
};

// The 76 sound names (".VOC" entries) in table order.
extern const std::array<const char*, 76> kSoundNames;

} // namespace qm::demo
