#include "render/frame_buffer.h"

namespace qm {

// Screenshots need the GIF writer; until it is part of the program nothing is
// written.
bool FrameBuffer::screenshot(const char*) const { return false; }

} // namespace qm
