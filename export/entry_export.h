#pragma once
// One archive entry written on its own, into one folder: as the dumps write
// its kind, as the archive stores it, or with its pictures as PNG. What
// --extract writes, and what a browser of the archive can write for the
// entry it shows.

#include "data/data_set.h"
#include "export/dumps.h"
#include "export/output_folder.h"

#include <string>

namespace qm {

enum class EntryForm {
    AsDumped, // the file(s) the matching dump writes; the stored bytes for a kind no dump writes
    Stored,   // the bytes as the archive stores them, under the entry's name
    Png,      // as AsDumped, with every picture a PNG (one per frame of an animation)
};

// The kind of an entry: its name from the first "." on, without the ".", as
// written ("IMG", "SET", "VOC"); empty for a name without one.
std::string entryKind(const ArchiveEntry& entry);

struct EntryExport {
    DumpTally tally;        // files written whole, and the first that could not be
    std::string passedOver; // "skipping ..." for the first part not written; empty when all was

    bool complete() const { return !tally.stopped() && passedOver.empty(); }
};

// Writes `entry` of `data` into the root of `output` in `form`, with the
// dumps' file names but no dump folder ("TORCH.DFA" becomes "TORCH.gif").
// An entry whose name cannot be a file name writes nothing and fails.
EntryExport exportEntry(const DataSet& data, const ArchiveEntry& entry, EntryForm form, const OutputFolder& output);

} // namespace qm
