#pragma once
// Whether a file can be read as the archive: a 16-bit entry count first,
// then the entries' data, and at its end the index of 18-byte records whose
// sizes lay that data out. A file whose index as a whole cannot be placed in
// it (a download cut short, some other file under the archive's name) is no
// archive at all; a single entry that runs past the end is a smaller damage,
// which building the index cuts.

#include "core/outcome.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qm {

inline constexpr uint32_t kIndexRecordSize = 18;

// The whole archive file's bytes. An archive of no entries is readable (it
// holds nothing). The reasons name no file: "its index of 31402 entries does
// not fit the file".
Outcome checkArchiveLayout(const std::vector<uint8_t>& image);

// The same for the archive of `folder` (found whatever its letter case),
// reading only its count and its index: for a folder not yet opened. Also
// says why the file cannot be opened or read.
Outcome checkArchiveFile(const std::string& folder);

} // namespace qm
