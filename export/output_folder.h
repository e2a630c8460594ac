#pragma once
// Folders below the data folder that the dumps and the sound cache write into.

namespace qm {

// Creates the one folder `name` (no parents) in the data folder. An existing
// folder is fine. False when it cannot be made; callers go on regardless and
// simply fail to create their files later.
bool makeOutputFolder(const char* name);

} // namespace qm
