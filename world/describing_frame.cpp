// The frame's description, from the world as its step left it: which
// picture each thing shows now, where it stands, and how doors, lights and
// the hands look. What the frame makes of it (the eye's projection, the
// light on each point, the pixels) is render/'s.

#include "assets/animation_frame.h"
#include "numerics/fixed_math.h"
#include "numerics/wrapping.h"
#include "world/content_tables.h"
#include "world/game_context.h"
#include "world/picking.h"
#include "world/sprite_kinds.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

namespace qm {

namespace {

constexpr uint32_t kCreatureCycle = 1800; // ms: every direction runs its frames once
constexpr uint32_t kWaterCycle = 800;     // ms over the water's five frames
constexpr uint32_t kWaterFrames = 5;
constexpr int32_t kSword = kWeaponKinds - 1; // "SWORD.CIF", the only weapon shown
constexpr int32_t kFireEffect = 2;

// Frame `phase` ms into a cycle of `period` ms over `frameCount` frames.
// A kind without a period does not cycle: its first frame stands.
uint32_t frameAt(uint32_t phase, uint32_t frameCount, int32_t period)
{
    if (period <= 0)
        return 0;
    return (phase * frameCount) / static_cast<uint32_t>(period);
}

// Where `time` falls in a cycle of `period` ms; 0 without a period.
uint32_t phaseOf(uint32_t time, int32_t period) { return period > 0 ? time % static_cast<uint32_t>(period) : 0; }

// Which of a creature's directions the eye sees. Octants 5 to 7 are drawn
// as 3 to 1 mirrored.
struct CreatureDirection {
    int32_t set;
    bool mirrored;
};

CreatureDirection creatureDirection(int32_t dx, int32_t dz, int32_t facing)
{
    // The bearing of the creature from the eye in heading units, a quarter
    // turn on; the constant is 1 / (2 pi).
    const double bearing = qm::atan2f(static_cast<float>(dx) / 32768.0f, static_cast<float>(dz) / 32768.0f);
    const int32_t angle = wrapAdd(static_cast<int32_t>(bearing * 0.15915507 * 32768), 0x4000);
    const int32_t octant = (wrapAdd(wrapAdd(facing, angle), 0x800) >> 12) & 7;
    if (octant > 4)
        return { 8 - octant, true };
    return { octant, false };
}

template <std::size_t N>
void copyText(char (&to)[N], const char (&from)[N])
{
    std::copy(std::begin(from), std::end(from), std::begin(to));
}

CellLook cellLook(const GameContext& world, const Cell& cell)
{
    // A door cell naming a door that does not exist stands for a closed one.
    static constexpr Door kClosed {};
    const Door* named = world.doorOfCell(cell);
    const Door& door = named != nullptr ? *named : kClosed;

    CellLook look;
    look.swingDoor = (cell.flags & Cell::SwingDoor) != 0;
    look.portcullis = (cell.flags & Cell::Portcullis) != 0;
    look.ceiling = (cell.flags & Cell::Ceiling) != 0;
    look.floor = (cell.flags & Cell::Floor) != 0;
    if (look.swingDoor) {
        look.open = true;
        look.showsFaces = true;
    } else if (look.portcullis) {
        look.open = (door.state & Door::Stirring) != 0;
        look.showsFaces = (door.state & Door::Open) == 0;
    } else {
        look.open = (cell.flags & Cell::Solid) == 0;
        look.showsFaces = !look.open;
    }
    look.wallTexture = cell.wallTexture;
    look.floorTexture = cell.floorTexture;
    look.ceilingTexture = cell.ceilingTexture;
    if (look.door()) {
        look.doorOpening = world.doorOpenFraction(door);
        look.pickingId = pickingId(PickedKind::Door, cell.doorIndex);
    }
    return look;
}

BillboardLook decorationLook(const GameContext& world, int32_t index)
{
    const Sprite& sprite = world.level.sprites[index];
    if (sprite.kind < 0 || sprite.kind >= kSpriteKinds)
        return {};
    const AnimationSet& animation = world.art.spriteAnimations[sprite.kind];
    const int32_t period = spriteKindPeriod(sprite.kind);
    const uint32_t frame = sprite.animated ? frameAt(phaseOf(world.clock, period), animation.frameCount, period) : 0;

    // Centred on its x, standing on its y.
    const int32_t half = sprite.width >> 1;
    BillboardLook look;
    look.image = drawableFrame(animation, frame);
    look.x = sprite.x;
    look.y = sprite.y;
    look.z = sprite.z;
    look.left = wrapSub(0, half);
    look.right = half;
    look.bottom = 0;
    look.top = sprite.height;
    look.pickingId = pickingId(PickedKind::Sprite, index);
    return look;
}

BillboardLook creatureLook(const GameContext& world, int32_t index)
{
    const Creature& creature = world.level.creatures[index];
    if (creature.kind < 0 || creature.kind >= kCreatureKindRows)
        return {};

    // Every direction runs through as many frames as the second file has;
    // a direction with fewer is not drawn while the count is past its end.
    const AnimationSet* sets = world.art.creatureAnimations[creature.kind];
    const uint32_t frame = ((world.clock % kCreatureCycle) * sets[1].frameCount) / kCreatureCycle;
    const CreatureDirection direction =
        creatureDirection(wrapSub(creature.x, world.player.x), wrapSub(world.player.z, creature.z), creature.facing);
    const AnimationSet& animation = sets[direction.set];
    const CreatureKind& kind = creatureTable[creature.kind];
    const int32_t scale = kind.scales[direction.set];
    if (scale == 0)
        return {};
    const int32_t width = static_cast<int32_t>((animation.width * 32768u) / static_cast<uint32_t>(scale));
    const int32_t height = static_cast<int32_t>((animation.height * 32768u) / static_cast<uint32_t>(scale));
    // Source pixels from the frame's left edge to the creature's position;
    // a mirrored frame has it from the other edge.
    const int32_t anchorPixels = direction.mirrored
        ? wrapSub(static_cast<int32_t>(animation.width), kind.anchors[direction.set])
        : kind.anchors[direction.set];
    const int32_t anchor = wrapMul(anchorPixels, 32768) / scale;
    const int32_t lift = wrapMul(kind.offsets[direction.set], 32768) / scale;

    BillboardLook look;
    look.image = drawableFrame(animation, frame);
    look.x = creature.x;
    look.y = creature.y;
    look.z = creature.z;
    look.left = wrapSub(0, anchor);
    look.right = wrapAdd(look.left, width);
    look.bottom = lift;
    look.top = wrapAdd(lift, height);
    // Ghosts and wraiths darken what is behind them instead of covering it.
    const bool shadow = (kind.flags & CreatureKind::Shadow) != 0;
    if (shadow)
        look.fill = direction.mirrored ? BillboardFill::ShadowMirrored : BillboardFill::Shadow;
    else
        look.fill = direction.mirrored ? BillboardFill::Mirrored : BillboardFill::Plain;
    look.pickingId = pickingId(PickedKind::Creature, index);
    return look;
}

BillboardLook projectileLook(const GameContext& world, int32_t index)
{
    const Projectile& projectile = world.level.projectiles[index];
    const uint32_t t = world.clock - projectile.startTime;

    // The frame's step has moved the projectile on and freed a finished
    // explosion's slot.
    int32_t drawnKind = 0;
    uint32_t phase = 0;
    if (projectile.state == ProjectileState::Flying) {
        drawnKind = projectile.kind;
        phase = phaseOf(t, spriteKindPeriod(drawnKind));
    } else if (projectile.state == ProjectileState::Exploding) {
        drawnKind = projectile.explosionKind;
        if (t >= static_cast<uint32_t>(std::max(spriteKindPeriod(drawnKind), 0)))
            return {};
        phase = t;
    } else {
        return {};
    }
    if (drawnKind < 0 || drawnKind >= kSpriteKinds)
        return {};
    const AnimationSet& animation = world.art.spriteAnimations[drawnKind];
    const SpriteKind* kind = spriteKindById(drawnKind);
    if (kind == nullptr || kind->scale == 0)
        return {};

    // Centred on the projectile; always fully lit.
    const uint32_t scale = static_cast<uint32_t>(kind->scale);
    const int32_t halfWidth = static_cast<int32_t>((animation.width * 32768u) / scale);
    const int32_t halfHeight = static_cast<int32_t>((animation.height * 32768u) / scale);
    BillboardLook look;
    look.image = drawableFrame(animation, frameAt(phase, animation.frameCount, spriteKindPeriod(drawnKind)));
    look.x = projectile.x;
    look.y = projectile.y;
    look.z = projectile.z;
    look.left = wrapSub(0, halfWidth);
    look.right = halfWidth;
    look.bottom = wrapSub(0, halfHeight);
    look.top = halfHeight;
    look.fullLight = true;
    return look;
}

} // namespace

void GameContext::describeFrame(FrameDescription& out) const
{
    out.art = &art;
    out.data = data;
    out.screen = screens.current;
    out.fog = fogActive != 0;

    out.camera = { player.x, player.eyeHeight, player.z, player.heading, player.headingSin, player.headingCos };
    for (int32_t row = 0; row < kMapSize; ++row)
        for (int32_t column = 0; column < kMapSize; ++column)
            out.cells[row][column] = cellLook(*this, level.map[row][column]);
    out.outside = cellLook(*this, cellAt(-1, -1));
    out.columnsDrawn = mapColumnsDrawn;
    out.rowsDrawn = mapRowsDrawn;
    out.water = drawableFrame(art.waterAnimation, (clock % kWaterCycle) * kWaterFrames / kWaterCycle);

    out.lightSpell = lightSpellActive != 0;
    out.playerLight = illuminate != 0;
    out.lightCount = 0;
    for (const Light& light : level.lights)
        if (light.intensity != 0)
            out.lights[out.lightCount++] = { light.x, light.z, light.currentIntensity };
    // The walls, decorations and creatures of this frame are lit by the
    // projectiles where they stood before the frame's step.
    for (const ProjectileGlow& glow : frameGlows)
        if (glow.light != 0)
            out.lights[out.lightCount++] = { glow.x, glow.z, glow.light };

    for (int32_t i = 0; i < kMaxSprites; ++i)
        out.decorations[i] = decorationLook(*this, i);
    // Effect sprites (rows from kFirstEffectRow on) stand in the hall's grid
    // but are not drawn.
    out.decorationsShown = kFirstEffectRow;
    for (int32_t i = 0; i < kMaxCreatures; ++i)
        out.creatures[i] = level.creatures[i].shown() ? creatureLook(*this, i) : BillboardLook {};
    for (int32_t i = 0; i < kMaxProjectiles; ++i)
        out.projectiles[i] = projectileLook(*this, i);

    // The sword shows the state as this frame's step found it; a swing that
    // starts in the step is seen from the next frame on.
    out.sword = hands.swordFrameShown == kNoSwordFrame
        ? nullptr
        : drawableFrame(art.weaponImages[kSword], static_cast<uint32_t>(hands.swordFrameShown));
    out.cast = {};
    uint32_t castFrame = 0;
    if (castEffectFrame(castFrame)) {
        const AnimationSet& animation = art.spellEffects[hands.castEffect - 1];
        out.cast = { drawableFrame(animation, castFrame), animation.width, animation.height,
                     hands.castEffect == kFireEffect ? 1u : 0u };
    }
    copyText(out.message, screens.message);
    out.messageWidth = screens.messageWidth;

    out.list.mode = screens.listMode;
    out.list.count = screens.listCount;
    out.list.selected = screens.listSelected;
    out.list.scroll = screens.listScroll;
    std::copy(std::begin(screens.listEntries), std::end(screens.listEntries), std::begin(out.list.entries));

    copyText(out.player.name, player.name);
    copyText(out.player.race, player.race);
    copyText(out.player.characterClass, player.characterClass);
    std::copy(std::begin(player.statistics), std::end(player.statistics), std::begin(out.player.statistics));

    out.cursor = { cursorImage, mouseX, mouseY };
}

} // namespace qm
