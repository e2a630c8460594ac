#pragma once
// INF text records: the text scrambled so that the program's descrambler
// (assets/inf.h) turns it back into the text. The scrambler is the exact
// inverse of that descrambler, built from its own constant tables.

#include "tools/demodata/bytes.h"

#include <string_view>

namespace qm::demo {

// Scrambles the bytes; byte 0 is file position 0.
Bytes scrambleInf(const Bytes& plain);
Bytes scrambleInf(std::string_view text);

} // namespace qm::demo
