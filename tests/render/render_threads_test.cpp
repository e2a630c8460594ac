// Frames drawn on several threads are the frames drawn on one, byte for
// byte (pixels, palette, depths, ids), at render scales 1, 3, 4 and 8 and
// with 2, 3 and 8 threads, the 3D view's cells recorded by every thread: a scripted walk through every screen, the start
// room, both doors in motion, the water pit, the hall with its decorations
// and creatures seen from every side, the six casting hands with their
// projectiles flying and exploding, fog and light, a message line, the
// cursors, the status bar's list and the sword's six swings. Each step of
// the walk also checks that the world is where its name says, so that the
// frames compared show what they are meant to.

#include "tests/render/thread_walk.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace qm {
namespace {

using test::ThreadWalk;
constexpr int32_t C = test::kOneCell;
constexpr int32_t kNorth = 0, kEast = 8192, kSouth = 16384, kWest = 24576;

constexpr int32_t kPortcullis = 0; // door indices
constexpr int32_t kSwingDoor = 1;
constexpr int32_t kGhost = 1;      // creature indices: the two shadow kinds
constexpr int32_t kWraith = 23;

// Rows of the spell table.
constexpr uint32_t kBlind = 0, kDarkness = 2, kFireDart = 3, kFog = 5, kForceBolt = 7, kFreshAir = 8,
                   kIceBolt = 9, kLight = 11, kPoisonbloom = 12, kSparkBolt = 15;

int32_t doorId(int32_t index) { return pickingId(PickedKind::Door, index); }
int32_t creatureId(int32_t index) { return pickingId(PickedKind::Creature, index); }

bool anyCreatureShown(ThreadWalk& walk) { return walk.shownOf(PickedKind::Creature) > 0; }

bool flying(const GameContext& world, int32_t kind)
{
    for (const Projectile& projectile : world.level.projectiles)
        if (projectile.state == ProjectileState::Flying && projectile.kind == kind)
            return true;
    return false;
}

// A drag with the right button from the view's middle by (dx, dy) screen
// units, held until the swing it starts is under way.
void swing(ThreadWalk& walk, int32_t dx, int32_t dy)
{
    walk.w().setRightButton(false);
    // The last swing ends and the sword is raised again.
    for (int i = 0; i < 200 && walk.w().hands.weaponMoving != 0; ++i)
        walk.advance(ThreadWalk::kFrameMillis);
    walk.pointAt(160, 70);
    walk.w().setRightButton(true);
    walk.pointAt(160 + dx, 70 + dy);
    walk.advance(400);
}

// Between four creatures of the hall's grid, facing `heading`.
void amongTheCreatures(ThreadWalk& walk, int32_t heading)
{
    walk.standAt(24 * C + C * 3 / 4, 31 * C + C / 4, heading);
}

// A spell from the table, its hands a little way into their motion.
void cast(ThreadWalk& walk, uint32_t row)
{
    walk.w().castSpell(row);
    walk.advance(200);
}

struct Situation {
    const char* name;
    void (*act)(ThreadWalk&);        // brings the walk there
    bool (*holds)(ThreadWalk&);      // after the frame: the walk is there
};

using enum Screen;
using W = ThreadWalk;

// One walk, in order; every step starts where the one before ended.
const Situation kWalk[] = {
    { "the start room, the cursor in the view's middle", [](W& w) { w.pointAt(150, 70); },
      [](W& w) { return w.w().screens.current == DungeonView && w.w().cursorNavigates == 0; } },
    { "an arrow cursor at the view's top left", [](W& w) { w.pointAt(20, 15); },
      [](W& w) { return w.w().cursorNavigates == 1 && w.w().cursorImage != &w.w().art.bitmap(BitmapSlot::Cursor); } },
    { "the character sheet", [](W& w) { w.click(30, 180); }, [](W& w) { return w.w().screens.current == CharacterSheet; } },
    { "the equipment page", [](W& w) { w.click(130, 184); }, [](W& w) { return w.w().screens.current == Equipment; } },
    { "the spellbook page", [](W& w) { w.click(80, 193); }, [](W& w) { return w.w().screens.current == Spellbook; } },
    { "the map", [](W& w) { w.click(20, 193); w.click(25, 184); w.click(130, 160); },
      [](W& w) { return w.w().screens.current == Map; } },
    { "the logbook", [](W& w) { w.w().escape(); w.click(130, 185); }, [](W& w) { return w.w().screens.current == Logbook; } },
    { "the options", [](W& w) { w.w().escape(); w.w().escape(); }, [](W& w) { return w.w().screens.current == Options; } },
    { "load and save", [](W& w) { w.click(90, 130); }, [](W& w) { return w.w().screens.current == LoadSave; } },

    { "before the swinging door",
      [](W& w) {
          w.w().escape();
          w.w().escape();
          w.standAt(16 * C + C * 7 / 10, 13 * C + C / 2, kEast);
          w.pointAt(120, 70);
      },
      [](W& w) { return w.w().screens.current == DungeonView && w.shows(doorId(kSwingDoor)); } },
    // The hot spot on one of the panel's opaque columns.
    { "the swinging door half open", [](W& w) { w.click(120, 70); w.advance(700); },
      [](W& w) { return (w.w().level.doors[kSwingDoor].state & Door::Opening) != 0; } },
    { "before the portcullis", [](W& w) { w.standAt(18 * C + C / 2, 12 * C + C * 3 / 10, kNorth); },
      [](W& w) { return w.shows(doorId(kPortcullis)); } },
    { "the portcullis half raised", [](W& w) { w.click(155, 70); w.advance(700); },
      [](W& w) { return (w.w().level.doors[kPortcullis].state & Door::Opening) != 0; } },
    { "in the pit over the water", [](W& w) { w.standAt(16 * C + C / 2, 16 * C + C / 2, kEast); w.advance(1024, +1); },
      [](W& w) { return w.w().player.eyeHeight < C && (w.w().player.x >> 15) == 17; } },
    { "looking out of the pit", [](W& w) { w.w().setHeading(kWest); }, [](W& w) { return w.w().player.eyeHeight < C; } },

    { "looking along the hall", [](W& w) { w.standAt(25 * C, 7 * C + C / 2, kSouth); },
      [](W& w) { return w.shownOf(PickedKind::Sprite) >= 20 && w.shownOf(PickedKind::Creature) >= 5; } },
    { "the Ghost ahead", [](W& w) { w.standAt(22 * C + C / 2, 27 * C + C / 2, kSouth); },
      [](W& w) { return w.shows(creatureId(kGhost)); } },
    { "the Wraith ahead", [](W& w) { w.standAt(27 * C + C * 3 / 4, 33 * C + C / 2, kEast); },
      [](W& w) { return w.shows(creatureId(kWraith)); } },
    // Seen from every side: the sets drawn as they are and mirrored.
    { "among the creatures looking west", [](W& w) { amongTheCreatures(w, kWest); }, anyCreatureShown },
    { "among the creatures looking north", [](W& w) { amongTheCreatures(w, kNorth); }, anyCreatureShown },
    { "among the creatures looking east", [](W& w) { amongTheCreatures(w, kEast); }, anyCreatureShown },
    { "among the creatures looking south-west", [](W& w) { amongTheCreatures(w, 20480); }, anyCreatureShown },
    { "a message line",
      [](W& w) {
          w.standAt(21 * C, 28 * C + C / 3, kSouth);
          w.show("before the Daemon");
          w.click(155, 70);
      },
      [](W& w) { return w.w().screens.message[0] != '\0'; } },

    { "the spells list", [](W& w) { w.standAt(25 * C, 9 * C + C / 2, kNorth); w.click(100, 185); },
      [](W& w) { return w.w().screens.listMode == ListMode::Spells; } },
    { "the spells list scrolled", [](W& w) { w.click(212, 193); w.click(212, 193); },
      [](W& w) { return w.w().screens.listScroll == 2; } },
    // Fireball: the list's fifth entry, the third line shown.
    { "a fireball cast", [](W& w) { w.click(230, 171); w.click(230, 171); },
      [](W& w) { return w.w().hands.castEffect == 2 && flying(w.w(), 81); } },
    { "the fireball in flight", [](W& w) { w.advance(500); }, [](W& w) { return flying(w.w(), 81); } },
    { "the fireball exploding",
      [](W& w) {
          for (int i = 0; i < 200 && w.w().level.projectiles[0].state == ProjectileState::Flying; ++i)
              w.advance(ThreadWalk::kFrameMillis);
          w.advance(150);
      },
      [](W& w) { return w.w().level.projectiles[0].state == ProjectileState::Exploding; } },
    { "poison hands", [](W& w) { cast(w, kPoisonbloom); }, [](W& w) { return w.w().hands.castEffect == 1; } },
    { "fire hands", [](W& w) { cast(w, kFireDart); }, [](W& w) { return w.w().hands.castEffect == 2; } },
    { "ice hands", [](W& w) { cast(w, kIceBolt); }, [](W& w) { return w.w().hands.castEffect == 3; } },
    { "force hands", [](W& w) { cast(w, kForceBolt); }, [](W& w) { return w.w().hands.castEffect == 4; } },
    { "shock hands", [](W& w) { cast(w, kSparkBolt); }, [](W& w) { return w.w().hands.castEffect == 5; } },
    { "smoke hands among the other spells' projectiles", [](W& w) { cast(w, kBlind); },
      [](W& w) { return w.w().hands.castEffect == 6; } },
    { "fog", [](W& w) { w.advance(1500); w.w().castSpell(kFog); }, [](W& w) { return w.w().fogActive != 0; } },
    { "the Light spell",
      [](W& w) {
          w.w().castSpell(kFreshAir);
          w.w().castSpell(kLight);
      },
      [](W& w) { return w.w().fogActive == 0 && w.w().lightSpellActive != 0; } },

    { "the sword raised", [](W& w) { w.w().castSpell(kDarkness); w.click(100, 160); w.advance(250); },
      [](W& w) { return w.w().hands.weaponState == WeaponState::Ready && w.w().hands.weaponMoving != 0; } },
    { "the sword ready", [](W& w) { w.pointAt(150, 70); w.advance(800); },
      [](W& w) { return w.w().hands.weaponState == WeaponState::Ready && w.w().hands.weaponMoving == 0; } },
    { "a swing up", [](W& w) { swing(w, 0, -60); },
      [](W& w) { return w.w().hands.weaponState == WeaponState::SwingUp; } },
    { "a swing down", [](W& w) { swing(w, 0, 60); },
      [](W& w) { return w.w().hands.weaponState == WeaponState::SwingDown; } },
    { "a swing down and right", [](W& w) { swing(w, 60, 60); },
      [](W& w) { return w.w().hands.weaponState == WeaponState::SwingDownRight; } },
    { "a swing right", [](W& w) { swing(w, 60, 0); },
      [](W& w) { return w.w().hands.weaponState == WeaponState::SwingRight; } },
    { "a swing down and left", [](W& w) { swing(w, -60, 60); },
      [](W& w) { return w.w().hands.weaponState == WeaponState::SwingDownLeft; } },
    { "a swing left", [](W& w) { swing(w, -60, 0); },
      [](W& w) { return w.w().hands.weaponState == WeaponState::SwingLeft; } },
};

class DrawThreads : public testing::TestWithParam<uint32_t> {};

TEST_P(DrawThreads, EveryFrameOfTheWalkIsTheSameOnEveryThreadCount)
{
    ThreadWalk walk(GetParam(), { 2, 3, 8 });
    for (const Situation& situation : kWalk) {
        situation.act(walk);
        walk.show(situation.name);
        EXPECT_TRUE(situation.holds(walk)) << "the walk is not where it should be: " << situation.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, DrawThreads, testing::Values(1u, 3u, 4u, 8u),
                         [](const testing::TestParamInfo<uint32_t>& info) {
                             return "Scale" + std::to_string(info.param);
                         });

} // namespace
} // namespace qm
