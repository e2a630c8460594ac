#pragma once
// DFA decoration animations (a run-length coded base frame and one patch
// chunk per further frame, each relative to the base) and CIF weapon images
// (a chain of frames, each with its own size, display offset and encoding).

#include "tools/demodata/bytes.h"

namespace qm::demo {

inline constexpr size_t kDfaHeaderSize = 12;
inline constexpr size_t kCifHeaderSize = 12;
inline constexpr uint16_t kCifRle = 0x0802;
inline constexpr uint16_t kCifRaw = 0x0000;

struct DfaPatch {
    uint32_t position = 0; // byte index into the width * height picture
    Bytes pixels;
};

// Frames as palette indices, width * height each; frame 0 is the base and
// every further frame is stored as the patches that turn the base into it.
// Throws when the frames differ in size or the picture is too large for the
// 16-bit patch positions.
Bytes encodeDfa(uint32_t width, uint32_t height, const std::vector<Bytes>& frames);

// The same with the patch chunks given (chunk k - 1 makes frame k), for
// fixtures that need exact patches.
Bytes encodeDfaPatches(uint32_t width, uint32_t height, const Bytes& base, const std::vector<std::vector<DfaPatch>>& chunks);

// The runs of bytes in which `frame` differs from `base`; runs separated by
// at most four equal bytes are joined (a patch header costs four bytes).
std::vector<DfaPatch> diffDfaFrame(const Bytes& base, const Bytes& frame);

struct CifFrame {
    uint32_t offsetX = 0; // display position of the frame's top-left corner
    uint32_t offsetY = 0;
    uint32_t width = 0;
    uint32_t height = 0;
    Bytes pixels;               // width * height palette indices
    uint16_t encoding = kCifRaw; // kCifRle codes the pixels; any other value stores them raw
};

// Frames back to back, each a 12-byte header (offset X, offset Y, width,
// height, encoding, data length) and its data.
Bytes encodeCif(const std::vector<CifFrame>& frames);

} // namespace qm::demo
