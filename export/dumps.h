#pragma once
// The dump commands. Each walks the archive index once, writes its files
// below the output place, frees what it allocated, and tells how many files
// it wrote whole. A file that cannot be written (a full disk, a folder in
// the way) stops the command: the next file would fare no better, and the
// user is to hear of the first failure, with its file and reason.

#include "data/data_set.h"
#include "export/output_folder.h"
#include "numerics/outcome.h"

#include <cstdint>

namespace qm {

struct DumpTally {
    uint32_t files = 0;                        // written whole
    Outcome failure = Outcome::success();      // the first file that could not be

    // Counts a file written whole, or keeps the first failure. False once
    // the command is to stop.
    bool add(Outcome written)
    {
        if (written)
            ++files;
        else if (failure)
            failure = std::move(written);
        return failure.ok;
    }
    bool stopped() const { return !failure.ok; }
};

// "GlobalIndex.txt": every entry's number, offset, size and name.
DumpTally dumpArchiveIndex(const DataSet& data, const OutputFolder& output);
// "Info/<base>.txt": every ".INF" entry descrambled.
DumpTally dumpInfoRecords(const DataSet& data, const OutputFolder& output);
// "Maps/<base>.txt": every ".MIF" entry listed chunk by chunk with hex dumps.
DumpTally dumpMaps(const DataSet& data, const OutputFolder& output);
// "Anims/<base>.gif": every ".DFA" entry as an animated GIF.
DumpTally dumpAnimations(const DataSet& data, const OutputFolder& output);
// "CIF/<base><nn>.tga": every image of every ".CIF" file.
DumpTally dumpWeaponImages(const DataSet& data, const OutputFolder& output);
// "Creatures/<base>.gif": every ".CFA" entry as an animated GIF.
DumpTally dumpCreatures(const DataSet& data, const OutputFolder& output);
// "Images/<base>.gif": every ".IMG" picture that is not a stack of 64 x 64
// tiles, then the "FOG" and "NORMAL" light tables.
DumpTally dumpImages(const DataSet& data, const OutputFolder& output);
// "Sounds/<base>.wav": every ".VOC" entry's samples as an 8-bit WAV.
DumpTally dumpSounds(const DataSet& data, const OutputFolder& output);
// "Walls/dumpNN.gif": every 64 x 64 tile on captioned sheets of 8 x 8.
DumpTally dumpTextures(const DataSet& data, const OutputFolder& output);

} // namespace qm
