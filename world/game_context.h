#pragma once
// The world: records of one concern each (the art, the dungeon level, the
// player, the hands, the screens) and the rules over them. Created by the
// program from a data set, started up and driven every frame. The world
// never draws: every frame it is advanced first (advanceFrame), then it
// describes what the frame shows (describeFrame), and render/ draws that
// description. Nor does it play: its sounds go out as
// events to the sink it is lent.

#include "assets/art_set.h"
#include "assets/bitmap.h"
#include "assets/bitmap_slot.h"
#include "assets/screen_layout.h"
#include "core/outcome.h"
#include "data/data_set.h"
#include "numerics/random.h"
#include "sound/sound_events.h"
#include "world/frame_description.h"
#include "world/player_command.h"
#include "world/weapon_state.h"

#include <cstdint>

namespace qm {

inline constexpr int32_t kMaxDoors = 64;
inline constexpr int32_t kNoSwordFrame = -1;

// One map square.
struct Cell {
    // Bits of flags.
    static constexpr int32_t Solid = 1;
    static constexpr int32_t Floor = 4; // clear: a water pit
    static constexpr int32_t Ceiling = 8;
    static constexpr int32_t SwingDoor = 16;
    static constexpr int32_t Portcullis = 32;
    int32_t flags = 0;
    int32_t wallTexture = 0;    // a BitmapSlot's number
    int32_t floorTexture = 0;
    int32_t ceilingTexture = 0;
    int32_t doorIndex = 0;      // index into doors when a door flag is set
};

struct Creature {
    int32_t x = 0, y = 0, z = 0; // 17.15; y is the height above the floor
    int32_t kind = 0;            // row of the creature table
    int32_t facing = 0;          // heading units added when a view direction is picked
    // Values of state: Absent or Present. Any state but Absent is drawn and
    // growls; only one above 1 stands in the way.
    static constexpr int32_t Absent = 0;
    static constexpr int32_t Present = 2;
    int32_t state = Absent;
    uint32_t nextSoundTime = 0;  // clock of the next growl
    char name[32] {};

    bool shown() const { return state != Absent; }
    bool blocks() const { return state > 1; }
};

// A decoration.
struct Sprite {
    int32_t x = 0, y = 0, z = 0;
    int32_t kind = 0;            // index into spriteAnimations
    uint8_t animated = 0;        // frames cycle
    int32_t width = 0, height = 0; // 17.15 size of the billboard
    char name[32] {};
};

enum class ProjectileState : int32_t { Free = 0, Flying = 1, Exploding = 2 };

struct Projectile {
    int32_t x = 0, y = 0, z = 0;
    int32_t vx = 0, vz = 0;      // 17.15 per second
    int32_t light = 0;           // 0..32767
    int32_t kind = 0;            // sprite kind of the flying animation
    int32_t explosionKind = 0;
    SoundId impactSound {};
    uint32_t startTime = 0;
    ProjectileState state = ProjectileState::Free;
};

struct Light {
    int32_t x = 0, y = 0, z = 0;
    int32_t intensity = 0;       // 0..32767; 0 = slot unused
    int32_t currentIntensity = 0;
    int32_t flickerTime = 0;
    int32_t flickerPeriod = 0;
};

struct Door {
    // Bits of state, beside the cell's door kind bit.
    static constexpr int32_t Open = 1;
    static constexpr int32_t Opening = 2;
    static constexpr int32_t Closing = 4;
    // The bits below the door's kind: any of them set, the door is not
    // closed and at rest.
    static constexpr int32_t Stirring = 0xF;
    int32_t state = 0;
    int32_t column = 0, row = 0;
    uint32_t startTime = 0;
};

// A projectile's light as the frame's walls, decorations and creatures see
// it: where it stood before the frame's step moved it on.
struct ProjectileGlow {
    int32_t x = 0, z = 0;
    int32_t light = 0;           // 0 for a free slot
};

// What the player's hands do: the weapon and its swing, and the casting.
struct Hands {
    WeaponState weaponState = WeaponState::Sheathed;
    uint8_t weaponMoving = 0;
    uint32_t weaponActionTime = 0;
    int32_t swingStartX = 0; // where the right button went down, render pixels
    int32_t swingStartY = 0;
    int32_t swordFrameShown = kNoSwordFrame; // the sword's frame as the frame's step found it
    int32_t castEffect = 0;  // 0 none, else ArtSet::spellEffects[castEffect - 1] plays
    uint32_t castStartTime = 0;
};

// What the screens show: which screen is up, the status bar's list and the
// message over the view.
struct ScreenState {
    Screen current = Screen::DungeonView;
    ListMode listMode = ListMode::None;
    uint8_t listActivate = 0;
    uint32_t listCount = 0;
    uint32_t listSelected = 0;
    uint32_t listScroll = 0;
    const char* listEntries[kMaxListEntries] {};
    char message[256] {};
    uint32_t messageTime = 0;
    uint32_t messageWidth = 0;
};

// The player: who they are, where they stand and which way they look.
struct Player {
    char name[32] = "Brek the Uber";
    char race[32] = "Nord";
    char characterClass[32] = "Battlemage";
    int32_t statistics[kStatisticCount] = {
        69, 42, 53, 40, 53, 56, 53, 51, // strength .. luck
        37, 37, 125, 125, 111, 700, 1,  // health, fatigue, gold, experience, level
        4, 73, 73, 0, 2, 1, 0, 138, -2, 1,
    };
    int32_t x = 0;                  // 17.15
    int32_t eyeHeight = 0;
    int32_t z = 0;
    int32_t heading = 0;            // 0..32767 for a full turn, 0 facing -z
    int32_t headingSin = 0;
    int32_t headingCos = 32768;
    uint32_t stepDistance = 0;
    uint8_t stepFoot = 0;
};

// The dungeon as it stands: the map, what is placed in it, and the doors.
struct DungeonLevel {
    Cell map[kMapSize][kMapSize];   // [row = z cell][column = x cell]
    Creature creatures[kMaxCreatures];
    Sprite sprites[kMaxSprites];
    Projectile projectiles[kMaxProjectiles];
    Light lights[kMaxLights];
    Door doors[kMaxDoors];
    uint32_t doorCount = 0;
};

struct GameContext {
    SoundSink* soundSink = nullptr; // lent: where the world's sounds go; none: silent
    // Lent: the data the world's art, fonts and light tables come from; it
    // outlives the world.
    const DataSet* data;
    uint8_t fogActive = 0;
    const Bitmap* cursorImage = nullptr; // not owned
    uint8_t cursorNavigates = 0;
    int32_t mouseTurnRate = 0;
    int32_t mouseMoveRate = 0;

    ArtSet art; // loaded from `data` at start-up and as the dungeon is built
    // Threads that decode the dungeon's animations side by side (0: one per
    // core, at most four); the art is the same for every number.
    uint32_t decodeThreads = 0;
    Hands hands;

    DungeonLevel level;

    Player player;
    int32_t mapColumnsDrawn = 30;
    int32_t mapRowsDrawn = 36;

    uint8_t illuminate = 0;
    int32_t mouseX = kViewCentreX;  // render pixels
    int32_t mouseY = 100;
    uint8_t rightButtonHeld = 0;
    HeldInput held;                 // from the last command taken; moves the player in tick
    uint32_t ambientTimer = 10000;
    uint32_t frameDelta = 0;
    uint32_t clock = 0;             // world time in ms
    Random random;                  // growl times, ambient sounds, flicker: from 1 in every new world
    ScreenState screens;
    uint8_t lightSpellActive = 0;
    ProjectileGlow frameGlows[kMaxProjectiles]; // set by advanceFrame

    explicit GameContext(const DataSet& set) : data(&set) {}
    ~GameContext();
    GameContext(const GameContext&) = delete;
    GameContext& operator=(const GameContext&) = delete;

    void setIlluminate(uint8_t on) { illuminate = on; }
    // The world moves (its clock, the player, the doors and everything in
    // flight) only in the 3D view with no list open.
    bool running() const { return screens.current == Screen::DungeonView && screens.listMode == ListMode::None; }
    void setMousePosition(int32_t x, int32_t y)
    {
        mouseX = x;
        mouseY = y;
    }

    // Loads the art from the world's data. A missing file leaves its target
    // empty and does not stop start-up; why each entry did not load is kept
    // in art.problems. The dungeon is built after it (buildDungeon), once the
    // program has loaded the sounds from the same data: their cache warning
    // comes between the two.
    Outcome startUp();
    // Start-up's art from `data`: the texture and picture slots, the water,
    // the weapon and cursor images and the spell effects
    // (world/load_art.cpp). Each entry that does not load whole adds its
    // reason to art.problems.
    void loadArt();

    // The eye's heading and its sine and cosine (world/heading.cpp).
    void setHeading(int32_t angle);
    void turnBy(int32_t delta);

    // A sound starts now: the event goes to the sound sink, if there is one.
    void emitSound(SoundId sound, uint32_t repeats, uint32_t gain)
    {
        if (soundSink != nullptr)
            soundSink->hear({ sound, repeats, gain });
    }

    // The eye and the lights (world/view_geometry.cpp).
    // Once per frame before drawing: the lights waver.
    void flickerLights();
    // The projectiles' light as they stand now.
    void glowsOf(ProjectileGlow (&glows)[kMaxProjectiles]) const;

    // The dungeon (world/dungeon_build.cpp).
    void buildDungeon();
    // No sprites, lights or projectiles; no doors.
    void clearPlacements();
    // A door of kind Cell::SwingDoor or Cell::Portcullis at a map cell;
    // ignored once 64 exist.
    void addDoor(int32_t column, int32_t row, int32_t kind);
    // The map cell, or a solid cell with a floor outside the map.
    const Cell& cellAt(int32_t column, int32_t row) const;
    // The door a door cell names, or null when it names none that exists.
    const Door* doorOfCell(const Cell& cell) const;

    // Movement and collision (world/movement.cpp).
    void move(int32_t distance);
    void pushOut(int32_t pointX, int32_t pointZ);
    bool isSolid(int32_t column, int32_t row) const;
    bool hasFloor(int32_t column, int32_t row) const;
    // The nearest present creature within 0.36 of the point.
    bool findCreatureNear(int32_t x, int32_t z, int32_t& index) const;
    void updateCursorZone(uint32_t scale);

    // The world's rules (world/tick.cpp, world/doors.cpp, world/creatures.cpp,
    // world/projectiles.cpp, world/weapon.cpp).
    void castSpell(uint32_t row);
    void openDoor(int32_t index);
    // How far a door stands open, 0 .. 1.0.
    int32_t doorOpenFraction(const Door& door) const;
    void updateDoors();
    void updateCreatureSound(int32_t index);
    void updateProjectile(int32_t index);
    // A projectile's step in a frame: its flight, or its explosion's light,
    // and the slot freed once the explosion has run.
    void advanceProjectile(int32_t index);
    void toggleWeapon();
    void updateWeapon();
    // The sword's frame for the weapon's state now, or kNoSwordFrame.
    int32_t swordFrame() const;
    // The frame of the casting hands now; false when none shows.
    bool castEffectFrame(uint32_t& index) const;
    // The casting hands stop once their last frame is past.
    void expireCastEffect();

    // Everything a frame moves on before it is drawn, at a render scale
    // (world/frame_step.cpp).
    void advanceFrame(uint32_t scale);
    // What the frame shows, once it has been advanced
    // (world/describing_frame.cpp).
    void describeFrame(FrameDescription& out) const;

    // Identification (world/interaction.cpp).
    // The render pixel under the hot spot of a cursor at (cursorX, cursorY)
    // in the 3D view at a render scale, when a click there would identify
    // what is drawn.
    bool hotSpot(uint32_t scale, int32_t cursorX, int32_t cursorY, int32_t& x, int32_t& y) const;
    void identify(int32_t id);
    void showMessage();

    // The rules the player's command goes through (world/movement.cpp,
    // world/interaction.cpp; takeCommand in world/player_command.cpp).
    void turn(uint32_t dt, bool toLeft);
    void walk(uint32_t dt, bool forward);
    void steerWithMouse(uint32_t dt);
    // A click is seen at the render scale of the last frame, with what that
    // frame drew under the cursor's hot spot; the answer says whether it
    // asks the program to quit.
    WorldAnswer leftClick(uint32_t scale, PointedAt pointed);
    void setRightButton(bool pressed);
    void escape();

    // The world's step by dt ms: first the player moves as the last command
    // held (turning, walking, steering with the mouse), then the clock and
    // its rules (world/tick.cpp).
    void tick(uint32_t dt);
};

} // namespace qm
