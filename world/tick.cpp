// The world's step every frame: the player moving as held, the clock and
// what happens on it (ambient sounds, and casting the spell chosen from the
// status bar's list).

#include "numerics/random.h"
#include "world/content_tables.h"
#include "world/game_context.h"
#include "world/sprite_kinds.h"

namespace qm {

namespace {

constexpr SoundId kAmbientSounds[] = { SoundId::Clicks, SoundId::Drip1, SoundId::Drip2, SoundId::Squish1, SoundId::Wind };

// Frame index of a casting effect t ms after the cast: t * frames / duration,
// shown while it is at most `lastFrame`.
struct CastTiming {
    uint32_t frames;
    uint32_t duration;
    uint32_t lastFrame;
};
constexpr CastTiming kCastTimings[kSpellEffects] = {
    { 9, 1200, 8 },   // ACID
    { 8, 1000, 7 },   // FIRE
    { 9, 1200, 8 },   // ICE
    { 14, 750, 13 },  // MAGIC
    { 5, 750, 4 },    // SHOCK
    { 15, 1000, 14 }, // SMOKE
};

} // namespace

void GameContext::tick(uint32_t dt)
{
    // The player moves first, as the last command held.
    if (held.turn != HeldInput::NoTurn)
        turn(dt, held.turn == HeldInput::TurnLeft);
    if (held.walk != HeldInput::NoWalk)
        walk(dt, held.walk == HeldInput::WalkForward);
    if (held.steerWithMouse)
        steerWithMouse(dt);

    if (!running()) {
        frameDelta = 0;
    } else {
        clock += dt;
        if (ambientTimer > dt) {
            ambientTimer -= dt;
        } else {
            const int32_t r1 = random.next();
            const int32_t r2 = random.next();
            const int32_t r3 = random.next();
            emitSound(kAmbientSounds[r1 % 5], 1, static_cast<uint32_t>(r2 % 128 + 64));
            ambientTimer = static_cast<uint32_t>(r3 % 10 + 10) * 1000;
        }
        frameDelta = dt;
    }
    if (screens.listActivate) {
        const ListMode mode = screens.listMode;
        if (mode == ListMode::Spells || mode == ListMode::Items) {
            screens.listActivate = 0;
            screens.listMode = ListMode::None;
            if (mode == ListMode::Spells && screens.listSelected < kSpellCount)
                castSpell(screens.listSelected);
        }
    }
}

void GameContext::castSpell(uint32_t row)
{
    if (row >= kSpellCount)
        return;
    const Spell& spell = spellTable[row];
    hands.castEffect = spell.castingEffect;
    if (spell.flightKind != 0) {
        // The first free projectile; when all 16 fly, the first is taken over.
        int32_t slot = 0;
        for (int32_t i = 0; i < kMaxProjectiles; ++i)
            if (level.projectiles[i].state == ProjectileState::Free) {
                slot = i;
                break;
            }
        Projectile& projectile = level.projectiles[slot];
        projectile.vx = 2 * player.headingSin; // two cells per second straight ahead
        projectile.vz = -2 * player.headingCos;
        projectile.kind = spell.flightKind;
        projectile.explosionKind = spell.explosionKind;
        projectile.impactSound = spell.impactSound;
        projectile.startTime = 0;
        projectile.state = ProjectileState::Flying;
        projectile.light = static_cast<int32_t>(static_cast<uint32_t>(spriteKindLight(spell.flightKind)) * 32767u / 100u);
        // A quarter cell behind the eye, flying forward through it.
        projectile.x = player.x - player.headingSin / 4;
        projectile.y = player.eyeHeight - 1920;
        projectile.z = player.z + player.headingCos / 4;
    }
    switch (spell.worldEffect) {
    case 1: lightSpellActive = 0; break;
    case 2: lightSpellActive = 1; break;
    case 3: fogActive = 1; break;
    case 4: fogActive = 0; break;
    default: break;
    }
    if (hands.castEffect != 0) {
        hands.castStartTime = clock;
        emitSound(SoundId::SlowBall, 1, 256); // the cast
    }
}

bool GameContext::castEffectFrame(uint32_t& index) const
{
    if (hands.castEffect < 1 || hands.castEffect > kSpellEffects)
        return false;
    const CastTiming& timing = kCastTimings[hands.castEffect - 1];
    index = ((clock - hands.castStartTime) * timing.frames) / timing.duration;
    return index <= timing.lastFrame;
}

void GameContext::expireCastEffect()
{
    uint32_t index = 0;
    if (hands.castEffect >= 1 && hands.castEffect <= kSpellEffects && !castEffectFrame(index))
        hands.castEffect = 0;
}

} // namespace qm
