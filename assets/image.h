#pragma once
// Still pictures and textures: IMG images (with or without a header, some
// with a palette of their own), 64x64 tiles of SET texture files, and the
// five frames of the animated water (or lava) texture.

#include "assets/bitmap.h"
#include "core/outcome.h"
#include "data/data_set.h"

#include <cstdint>

namespace qm {

struct HeaderlessImage {
    const char* name;
    uint32_t width;
    uint32_t height;
};

// IMG files stored without a header, known by their exact name.
inline constexpr HeaderlessImage kHeaderlessImages[] = {
    { "MIROKRW.IMG", 16, 16 },
    { "CITY.IMG", 16, 11 },
    { "DUNGEON.IMG", 14, 8 },
    { "DZTTAV.IMG", 32, 34 },
    { "NOCAMP.IMG", 25, 19 },
    { "NOSPELL.IMG", 25, 19 },
    { "P1.IMG", 320, 53 },
    { "POPTALK.IMG", 320, 77 },
    { "S2.IMG", 320, 36 },
    { "SLIDER.IMG", 289, 7 },
    { "TOWN.IMG", 9, 10 },
    { "UPDOWN.IMG", 8, 16 },
    { "VILLAGE.IMG", 8, 8 },
};

// The table row of `name` (compared exactly), or null.
const HeaderlessImage* findHeaderlessImage(const char* name);

inline constexpr uint32_t kTileSize = 64;
inline constexpr uint32_t kTileBytes = kTileSize * kTileSize;
inline constexpr uint32_t kRciFrameWidth = 320;
inline constexpr uint32_t kRciFrameHeight = 100;
inline constexpr uint32_t kRciFrameCount = 5;

// Loads the IMG `name` of `data` (a loose file first), edges filled
// with `clamp`. Headerless images take their size from the table above; the
// others from their header. A header image whose data size is not
// width * height loads all 0; flag 0x0008 puts the pixels at offset 14
// instead of 12; flag 0x0100 gives the bitmap a palette from the last 768
// bytes (6-bit components times 4). Pixels the file is too short for are 0.
// The bitmap stays empty for a name found nowhere, a header image shorter
// than its 12-byte header, and a picture of more than kMaxFramePixels.
// A success when the bitmap holds the whole picture; otherwise the reason,
// naming the entry (an empty bitmap, a compressed picture left blank, or
// pixels missing from a short file).
Outcome loadImage(const DataSet& data, Bitmap& bitmap, const char* name, bool clamp);

// Loads 64x64 tile `tile` of `archive`'s entry `name` (never a loose file),
// edges filled with `clamp`. Bytes beyond the entry are 0. Leaves the bitmap
// empty when the name is not in the archive. A success when the entry holds
// the whole tile; otherwise the reason, naming the entry (no such entry, no
// such tile, the tile cut short).
Outcome loadTexture(const Archive& archive, Bitmap& bitmap, const char* name, uint32_t tile, bool clamp);

// Loads the five 320 x 100 frames of "LAVAANI.RCI" (lava) or "WATERANI.RCI"
// from the data set's folder. Each frame bitmap has width 319 and stride 320, so
// its edge column holds the real 320th column; the set reports width 320.
// No edges are filled. A missing or short file gives frames of colour 0 where
// it has no bytes, and a failure naming the file.
Outcome loadAnimatedTexture(const DataSet& data, AnimationSet& set, bool lava);

} // namespace qm
