#pragma once
// The writers of one archive entry of each kind, as the dumps write them:
// each writes the entry's files into `out` (counting them in its tally, or
// keeping the first the disk refused) and notes the parts it passes over.
// The dumps call them for every entry of their kind; exportEntry for one.

#include "data/data_set.h"
#include "export/entry_output.h"

namespace qm {

// "<base>.txt": an ".INF" entry descrambled from its first byte on.
void writeInfText(const DataSet& data, const ArchiveEntry& entry, EntryOutput& out);
// "<base>.txt": a ".MIF" entry listed chunk by chunk with hex dumps.
void writeMapText(const DataSet& data, const ArchiveEntry& entry, EntryOutput& out);
// "<base>.gif": a ".DFA" entry as an animation.
void writeDfaAnimation(const DataSet& data, const ArchiveEntry& entry, EntryOutput& out);
// "<base><nn>.tga": every image of a ".CIF" entry.
void writeCifImages(const DataSet& data, const ArchiveEntry& entry, EntryOutput& out);
// "<base>.gif": a ".CFA" entry as an animation.
void writeCfaAnimation(const DataSet& data, const ArchiveEntry& entry, EntryOutput& out);
// "<base>.gif": an ".IMG" picture that is not a stack of tiles.
void writeImgPicture(const DataSet& data, const ArchiveEntry& entry, EntryOutput& out);
// "<base>.wav": a ".VOC" entry's samples as an 8-bit WAV.
void writeVocSound(const DataSet& data, const ArchiveEntry& entry, EntryOutput& out);
// The tiles of one texture entry on captioned sheets of 8 x 8, as the
// Textures dump places them: "<base>.gif", or "<base><nn>.gif" when more
// than one sheet is needed.
void writeTextureSheets(const DataSet& data, const ArchiveEntry& entry, EntryOutput& out);

// ".IMG" and ".SET" entries of whole 64 x 64 tiles are textures, written on sheets.
bool isTextureEntry(const ArchiveEntry& entry);

} // namespace qm
