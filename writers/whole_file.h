#pragma once
// One file written in one go from a header and a body, as the TGA and WAV
// writers do: created or replaced, both parts written, closed, and the
// first thing that went wrong told in words.

#include "numerics/outcome.h"

#include <cstddef>
#include <cstdint>

namespace qm {

// Writes headSize bytes of `head`, then bodySize bytes of `body` (which may
// be null when bodySize is 0), to `path`.
Outcome writeWholeFile(const char* path, const uint8_t* head, size_t headSize, const void* body, size_t bodySize);

} // namespace qm
