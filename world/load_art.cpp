/*
 * Loads the world's start-up art from its data set into the ArtSet. Constant tables pair each
 * destination with a file and its loading details, and loadArt walks them in a fixed order:
 * textures, pictures, the water, the arrow cursors, the weapons and the spell effects. Each
 * loader's result is passed to art.problems, so an entry that fails does not stop the ones after
 * it, and problems are noted in loading order.
 */
#include "world/game_context.h"

#include "assets/dfa_cif.h"
#include "assets/animation.h"
#include "assets/image.h"

namespace qm {

namespace {

struct TextureSlot {
    BitmapSlot slot;
    const char* name;
    // One file can fill several slots with different tiles: WALLB.SET gives tile 2 to Wall and
    // tile 4 to PortcullisFace.
    uint32_t tile;
    bool clamp; // most textures wrap; the murals are clamped
};

// Loaded in this order.
constexpr TextureSlot kTextureSlots[] = {
    { BitmapSlot::DoorFace, "DORI1.IMG", 0, false },
    { BitmapSlot::WallDecoration, "BS_B2.IMG", 0, false },
    { BitmapSlot::Ceiling, "FLCASC.SET", 1, false },
    { BitmapSlot::TempleWallDark, "DWTEMPLE.SET", 0, false },
    { BitmapSlot::TempleWallLight, "TWTEMPLE.SET", 1, false },
    { BitmapSlot::TempleWallDark2, "DWTEMPLE.SET", 1, false },
    { BitmapSlot::TempleWallLight2, "TWTEMPLE.SET", 0, false },
    { BitmapSlot::Underside, "WALLF.SET", 2, false },
    { BitmapSlot::Wall, "WALLB.SET", 2, false },
    { BitmapSlot::PortcullisFace, "WALLB.SET", 4, false },
    { BitmapSlot::Floor, "IFLOOR4.IMG", 0, false },
    { BitmapSlot::PitWall, "IWATER.IMG", 0, false },
    { BitmapSlot::Mural1, "MURAL1.IMG", 0, true },
    { BitmapSlot::Mural2, "MURAL2.IMG", 0, true },
    { BitmapSlot::Mural3, "MURAL3.IMG", 0, true },
};

struct ImageSlot {
    BitmapSlot slot;
    const char* name;
};

// Pictures, all with clamped edges.
constexpr ImageSlot kImageSlots[] = {
    { BitmapSlot::StatusBar, "P1.IMG" },
    { BitmapSlot::Cursor, "MIROKRW.IMG" },
    { BitmapSlot::Compass, "COMPASS.IMG" },
    { BitmapSlot::CompassStrip, "SLIDER.IMG" },
    { BitmapSlot::MapScreen, "AUTOMAP.IMG" },
    { BitmapSlot::OptionsScreen, "OP.IMG" },
    { BitmapSlot::LogbookScreen, "LOGBOOK.IMG" },
    { BitmapSlot::LoadSaveScreen, "LOADSAVE.IMG" },
};

// A row's position is its weapon kind. A kind left without a row would get a null name instead of
// a compile error, so kWeaponFiles must grow with kWeaponKinds.
struct WeaponFile {
    const char* name;
    uint32_t frameCount;
};

// Index order of ArtSet::weaponImages.
constexpr WeaponFile kWeaponFiles[kWeaponKinds] = {
    { "AXE.CIF", 33 }, { "HAMMER.CIF", 33 }, { "HAND.CIF", 13 }, { "MACE.CIF", 33 },
    { "STAFF.CIF", 33 }, { "STAR.CIF", 33 }, { "SWORD.CIF", 33 },
};

// Row n fills ArtSet::spellEffects[n], which Hands::castEffect names as n + 1: castEffect 2 plays
// FIRE.CFA.
constexpr const char* kSpellEffectFiles[kSpellEffects] = {
    "ACID.CFA", "FIRE.CFA", "ICE.CFA", "MAGIC.CFA", "SHOCK.CFA", "SMOKE.CFA",
};

} // namespace

void GameContext::loadArt()
{
    const DataSet& set = *data;
    LoadProblems& problems = art.problems;
    for (const TextureSlot& texture : kTextureSlots)
        problems.note(loadTexture(set.archive, art.bitmap(texture.slot), texture.name, texture.tile, texture.clamp));
    for (const ImageSlot& image : kImageSlots)
        problems.note(loadImage(set, art.bitmap(image.slot), image.name, true));

    problems.note(loadAnimatedTexture(set, art.waterAnimation, false));

    // Nine frames, since updateCursorZone picks frames 0 to 8.
    problems.note(loadWeaponImages(set, art.arrowCursors, "ARROWS.CIF", 9));
    for (int32_t i = 0; i < kWeaponKinds; ++i)
        problems.note(loadWeaponImages(set, art.weaponImages[i], kWeaponFiles[i].name, kWeaponFiles[i].frameCount));

    for (int32_t i = 0; i < kSpellEffects; ++i)
        problems.note(loadAnimation(set.archive, art.spellEffects[i], kSpellEffectFiles[i], &art.damageReports));
}

} // namespace qm
