#pragma once
// The world's numbered bitmaps: what each slot holds, loaded at start-up and
// named wherever the code picks one. A map cell's texture fields hold slot
// numbers too, since the map is data.

#include <cstdint>

namespace qm {

enum class BitmapSlot : int32_t {
    DoorFace = 1,         // "DORI1.IMG"
    WallDecoration = 4,   // "BS_B2.IMG"
    Ceiling = 5,          // "FLCASC.SET" tile 1, the default ceiling
    TempleWallDark = 6,   // "DWTEMPLE.SET" tile 0
    TempleWallLight = 7,  // "TWTEMPLE.SET" tile 1
    TempleWallDark2 = 8,  // "DWTEMPLE.SET" tile 1
    TempleWallLight2 = 9, // "TWTEMPLE.SET" tile 0
    Underside = 10,       // "WALLF.SET" tile 2: a block's underside seen from a pit
    Wall = 11,            // "WALLB.SET" tile 2, the default wall
    PortcullisFace = 12,  // "WALLB.SET" tile 4
    Floor = 13,           // "IFLOOR4.IMG", the default floor
    PitWall = 14,         // "IWATER.IMG"
    Mural1 = 15,          // "MURAL1.IMG" .. "MURAL3.IMG", clamped
    Mural2 = 16,
    Mural3 = 17,
    StatusBar = 18,       // "P1.IMG"
    Cursor = 19,          // "MIROKRW.IMG", the default mouse cursor
    Compass = 20,         // "COMPASS.IMG", the compass frame
    CompassStrip = 21,    // "SLIDER.IMG"
    MapScreen = 22,       // "AUTOMAP.IMG"
    OptionsScreen = 23,   // "OP.IMG"
    LogbookScreen = 24,   // "LOGBOOK.IMG"
    LoadSaveScreen = 25,  // "LOADSAVE.IMG"
};

inline constexpr int32_t slotIndex(BitmapSlot slot) { return static_cast<int32_t>(slot); }

} // namespace qm
