#pragma once
// The dump commands. Each walks the archive index once, writes its files
// below the data folder, frees what it allocated, and returns how many files
// it wrote. None reports failures: a file that cannot be created is skipped.

#include <cstdint>

namespace qm {

// "GlobalIndex.txt": every entry's number, offset, size and name.
uint32_t dumpArchiveIndex();
// "Info/<base>.txt": every ".INF" entry descrambled.
uint32_t dumpInfoRecords();
// "Maps/<base>.txt": every ".MIF" entry listed chunk by chunk with hex dumps.
uint32_t dumpMaps();
// "Anims/<base>.gif": every ".DFA" entry as an animated GIF.
uint32_t dumpAnimations();
// "CIF/<base><nn>.tga": every image of every ".CIF" file.
uint32_t dumpWeaponImages();
// "Creatures/<base>.gif": every ".CFA" entry as an animated GIF.
uint32_t dumpCreatures();
// "Images/<base>.gif": every ".IMG" picture that is not a stack of 64 x 64
// tiles, then the "FOG" and "NORMAL" light tables.
uint32_t dumpImages();
// "Sounds/<base>.wav": every ".VOC" entry's samples as an 8-bit WAV.
uint32_t dumpSounds();
// "Walls/dumpNN.gif": every 64 x 64 tile on captioned sheets of 8 x 8.
uint32_t dumpTextures();

} // namespace qm
