#pragma once
// Map records (".MIF"): chunks of a four-character tag, a 16-bit data size
// and the data; a "LEVL" chunk's data is a sequence of further chunks.

#include "tools/demodata/bytes.h"

#include <string_view>

namespace qm::demo {

// Throws when the tag is not four characters or the data is 65,536 bytes
// or more.
Bytes mifChunk(std::string_view tag, const Bytes& data);
// A chunk whose data is the text followed by one zero byte.
Bytes mifTextChunk(std::string_view tag, std::string_view text);

} // namespace qm::demo
