#pragma once
// What one frame shows, as the world describes it after the frame's step:
// the camera, the map's cells as they look (each door at its opening), the
// light, the decorations, creatures and projectiles with the picture each
// shows now, the hands, the message, the screen with its list and the
// sheet's values, and the cursor. The program adds the frame rate. render/
// draws the frame from this and the art and data it names; it never sees
// the world, and the world never sees a frame.
//
// Self-contained: it includes nothing of world/, so that render/ can
// include it and nothing else of the world.

#include "assets/art_set.h"
#include "assets/bitmap.h"
#include "assets/screen_layout.h"
#include "data/data_set.h"

#include <cstdint>

namespace qm {

inline constexpr int32_t kMapSize = 40;
inline constexpr int32_t kMaxCreatures = 128;
inline constexpr int32_t kMaxSprites = 128;
inline constexpr int32_t kMaxProjectiles = 16;
inline constexpr int32_t kMaxLights = 32;
inline constexpr int32_t kMaxListEntries = 16;
inline constexpr uint32_t kListLinesShown = 5; // of the status bar's list

// The status bar's list; the world pauses while one is open.
enum class ListMode : int32_t { None = 0, Spells = 1, Items = 2 };

// A map cell as the 3D view draws it.
struct CellLook {
    bool open = false;       // its faces toward neighbours are drawn from inside it...
    bool showsFaces = false; // ...onto the neighbours that show faces
    bool swingDoor = false;
    bool portcullis = false;
    bool ceiling = false;
    bool floor = false;      // without one: a pit with water below
    int32_t wallTexture = 0; // BitmapSlot numbers
    int32_t floorTexture = 0;
    int32_t ceilingTexture = 0;
    int32_t doorOpening = 0; // how far its door stands open, 0 .. 1.0
    int32_t pickingId = 0;   // what a click on its faces finds: its door, or nothing

    bool door() const { return swingDoor || portcullis; }
};

// Where the eye is and which way it looks (17.15; heading 0..32767).
struct CameraPose {
    int32_t x = 0;
    int32_t eyeHeight = 0;
    int32_t z = 0;
    int32_t heading = 0;
    int32_t headingSin = 0;
    int32_t headingCos = 32768;
};

// A light on the floor plan and its strength now, 0 .. 32767.
struct LightPoint {
    int32_t x = 0;
    int32_t z = 0;
    int32_t intensity = 0;
};

// How a billboard's picture is laid over what is behind it.
enum class BillboardFill : uint8_t { Plain, Mirrored, Shadow, ShadowMirrored };

// A decoration, creature or projectile as the frame shows it: an upright
// rectangle facing the eye around a point of the world.
struct BillboardLook {
    const Bitmap* image = nullptr; // none: not drawn
    int32_t x = 0, y = 0, z = 0;   // the point, 17.15
    // The rectangle's edges from the point in eye space, added with
    // wrapping, as the point's own offsets.
    int32_t left = 0, right = 0, bottom = 0, top = 0;
    BillboardFill fill = BillboardFill::Plain;
    bool fullLight = false;        // else lit as the floor under it
    int32_t pickingId = 0;
};

// The casting hands' picture: drawn twice, meeting in the middle of the
// view `inset` pixels further in.
struct CastLook {
    const Bitmap* image = nullptr; // none: no casting shows
    uint32_t width = 0;            // of the animation
    uint32_t height = 0;
    uint32_t inset = 0;
};

// The status bar's list as it shows now.
struct ListLook {
    ListMode mode = ListMode::None;
    uint32_t count = 0;
    uint32_t selected = 0;
    uint32_t scroll = 0;            // the first entry shown
    const char* entries[kMaxListEntries] {};
};

// The cursor's picture with its corner at (x, y), render pixels.
struct CursorLook {
    const Bitmap* image = nullptr;
    int32_t x = 0;
    int32_t y = 0;
};

// Who the player is, for the status bar, the sheet and the pages.
struct PlayerLook {
    char name[32] {};
    char race[32] {};
    char characterClass[32] {};
    int32_t statistics[kStatisticCount] {};
};

struct FrameDescription {
    // Lent by the world: what it is drawn with.
    const ArtSet* art = nullptr;
    const DataSet* data = nullptr;

    Screen screen = Screen::DungeonView;
    bool fog = false;              // the fog's light table, else the normal one

    // The 3D view.
    CameraPose camera;
    CellLook cells[kMapSize][kMapSize]; // [row][column]
    CellLook outside;              // what stands beyond the map
    int32_t columnsDrawn = 0;
    int32_t rowsDrawn = 0;
    const Bitmap* water = nullptr; // the water's frame now, seen through pits
    bool lightSpell = false;       // everything in full light
    bool playerLight = false;      // the player lights what stands near
    LightPoint lights[kMaxLights + kMaxProjectiles]; // the level's, then the projectiles' glows
    int32_t lightCount = 0;
    BillboardLook decorations[kMaxSprites];
    int32_t decorationsShown = 0;  // the first ones; the rest are not drawn
    BillboardLook creatures[kMaxCreatures];
    BillboardLook projectiles[kMaxProjectiles];
    const Bitmap* sword = nullptr;
    CastLook cast;
    char message[256] {};          // over the view; empty: none
    uint32_t messageWidth = 0;

    ListLook list;
    PlayerLook player;
    CursorLook cursor;

    // Set by the program.
    bool showFps = false;
    uint32_t framesPerSecond = 0;

    // The cell at a map position; beyond the map, `outside`.
    const CellLook& cellAt(int32_t column, int32_t row) const
    {
        if (column < 0 || row < 0 || column >= kMapSize || row >= kMapSize)
            return outside;
        return cells[row][column];
    }
};

} // namespace qm
