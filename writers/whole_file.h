#pragma once
// One file written in one go, whole or not at all (see NewFile): the TGA and
// WAV writers, the text dumps and the GIF writer all end here, so every file
// the program writes says why when it cannot be written, and none is ever
// left cut short under its name.

#include "core/outcome.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace qm {

// Writes headSize bytes of `head`, then bodySize bytes of `body` (which may
// be null when bodySize is 0), to `path`.
Outcome writeWholeFile(const char* path, const uint8_t* head, size_t headSize, const void* body, size_t bodySize);

// Writes `text` as the file `path`.
Outcome writeWholeFile(const std::string& path, std::string_view text);

// "cannot write 'PATH': REASON" and "cannot create 'PATH': REASON" for a
// system error number.
Outcome fileWriteFailure(const std::string& path, int error);
Outcome fileCreateFailure(const std::string& path, int error);

} // namespace qm
