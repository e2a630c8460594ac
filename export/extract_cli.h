#pragma once
// quellmar --list [DATAFOLDER] and quellmar --extract NAME[,NAME...]: the
// archive's entries listed, or some of them written one by one, without a
// window.

#include "export/entry_export.h"
#include "export/output_folder.h"

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

// Prints every entry of the archive of `dataFolder` (empty: the current
// folder) in stored order, one line each: name, kind, size and offset in
// bytes, separated by tabs; names from the archive with control bytes as
// \xNN. Returns the exit status: 0, or 1 with a one-line reason on `err` when
// the archive cannot be read or the list cannot be printed.
int listEntriesFromCommandLine(std::string_view dataFolder, std::ostream& out, std::ostream& err);

// Splits --extract's comma-separated names. False with `message` set when
// the list or one of its names is empty.
bool splitEntryNames(std::string_view list, std::vector<std::string>& names, std::string& message);

// Finds every name (whatever its letter case) in the archive of `dataFolder`,
// then writes the entries in `form` into the root of `output` (made with its
// parents when missing), one line each on `out`: the name, the files
// written, where. Returns the exit status: 0, or 1 with one line on `err`
// when the archive cannot be read, a name is not in it (nothing is written
// then), or an entry cannot be written whole (the ones after it are not
// written).
int extractEntriesFromCommandLine(std::string_view dataFolder, std::string_view names, EntryForm form,
                                  const OutputFolder& output, std::ostream& out, std::ostream& err);

} // namespace qm
