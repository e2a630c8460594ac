#include "world/game_context.h"

#include "assets/dfa_cif.h"
#include "assets/animation.h"
#include "assets/image.h"
#include "world/content_tables.h"

namespace qm {

namespace {

struct TextureSlot {
    int32_t slot;
    const char* name;
    uint32_t tile;
    bool clamp; // most textures wrap; the murals are clamped
};

// Loaded in this order.
constexpr TextureSlot kTextureSlots[] = {
    { 1, "DORI1.IMG", 0, false },     // door face
    { 4, "BS_B2.IMG", 0, false },     // wall decoration
    { 5, "FLCASC.SET", 1, false },    // default ceiling
    { 6, "DWTEMPLE.SET", 0, false },  // wall
    { 7, "TWTEMPLE.SET", 1, false },  // wall
    { 8, "DWTEMPLE.SET", 1, false },  // wall
    { 9, "TWTEMPLE.SET", 0, false },  // wall
    { 10, "WALLF.SET", 2, false },    // underside of a block seen from a pit
    { 11, "WALLB.SET", 2, false },    // default wall
    { 12, "WALLB.SET", 4, false },    // portcullis face
    { 13, "IFLOOR4.IMG", 0, false },  // default floor
    { 14, "IWATER.IMG", 0, false },   // pit walls
    { 15, "MURAL1.IMG", 0, true },    // murals
    { 16, "MURAL2.IMG", 0, true },
    { 17, "MURAL3.IMG", 0, true },
};

struct ImageSlot {
    int32_t slot;
    const char* name;
};

// Pictures, all with clamped edges.
constexpr ImageSlot kImageSlots[] = {
    { 18, "P1.IMG" },       // status bar
    { 19, "MIROKRW.IMG" },  // default mouse cursor
    { 20, "COMPASS.IMG" },  // compass frame
    { 21, "SLIDER.IMG" },   // compass strip
    { 22, "AUTOMAP.IMG" },  // screen 0
    { 23, "OP.IMG" },       // screen 2
    { 24, "LOGBOOK.IMG" },  // screen 5
    { 25, "LOADSAVE.IMG" }, // screen 6
};

struct WeaponFile {
    const char* name;
    uint32_t frameCount;
};

// Index order of weaponImages.
constexpr WeaponFile kWeaponFiles[kWeaponKinds] = {
    { "AXE.CIF", 33 }, { "HAMMER.CIF", 33 }, { "HAND.CIF", 13 }, { "MACE.CIF", 33 },
    { "STAFF.CIF", 33 }, { "STAR.CIF", 33 }, { "SWORD.CIF", 33 },
};

constexpr const char* kSpellEffectFiles[kSpellEffects] = {
    "ACID.CFA", "FIRE.CFA", "ICE.CFA", "MAGIC.CFA", "SHOCK.CFA", "SMOKE.CFA",
};

} // namespace

void GameContext::loadArt()
{
    loadLightTable("FOG", lightTableFog.data());
    loadLightTable("NORMAL", lightTableNormal.data());

    for (const TextureSlot& texture : kTextureSlots)
        (void)loadTexture(bitmaps[texture.slot], texture.name, texture.tile, texture.clamp);
    for (const ImageSlot& image : kImageSlots)
        loadImage(bitmaps[image.slot], image.name, true);

    loadAnimatedTexture(waterAnimation, false);

    loadWeaponImages(arrowCursors, "ARROWS.CIF", 9);
    for (int32_t i = 0; i < kWeaponKinds; ++i)
        loadWeaponImages(weaponImages[i], kWeaponFiles[i].name, kWeaponFiles[i].frameCount);

    for (int32_t i = 0; i < kSpellEffects; ++i)
        (void)loadAnimation(spellEffects[i], kSpellEffectFiles[i]);
}

void GameContext::loadDungeonAnimations()
{
    for (const SpriteKind& kind : spriteKindTable)
        (void)loadAnimation(spriteAnimations[kind.id], kind.fileName);
    for (int32_t k = 0; k < kCreatureKindRows; ++k)
        loadCreatureAnimations(creatureAnimations[k], creatureTable[k].prefix);
}

} // namespace qm
