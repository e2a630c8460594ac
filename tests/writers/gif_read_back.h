#pragma once
// Reading GIF files back for the tests: through giflib (an independent
// decoder), and as a list of the blocks the file holds, to check layout.

#include <cstdint>
#include <string>
#include <vector>

namespace qm::test {

struct DecodedFrame {
    int left = 0, top = 0, width = 0, height = 0;
    std::vector<uint8_t> palette; // local table, R, G, B; empty when none
    std::vector<uint8_t> pixels;
    int delay = -1; // from the frame's graphic control block; -1 when none
};

struct DecodedGif {
    bool ok = false;
    std::string error;
    int width = 0, height = 0;
    std::vector<uint8_t> globalPalette; // R, G, B; empty when none
    std::vector<DecodedFrame> frames;
};

DecodedGif decodeWithGiflib(const std::string& path);

// The file's structure: "GIF87a"/"GIF89a", then one token per block:
// "GCE" for a graphic control block, "IMG" for an image, "END" for the trailer.
struct GifBlock {
    std::string kind;
    uint32_t offset = 0;      // of the block's first byte
    uint16_t delay = 0;       // GCE
    uint32_t width = 0, height = 0; // IMG
    uint8_t flags = 0;        // IMG packed flags
    uint8_t codeSize = 0;     // IMG
    std::vector<uint32_t> subBlocks; // IMG data sub-block lengths
    std::vector<uint8_t> data;       // IMG compressed bytes, sub-blocks joined
};

struct GifLayout {
    bool ok = false;
    std::string signature;
    uint32_t screenWidth = 0, screenHeight = 0;
    uint8_t screenFlags = 0;
    std::vector<GifBlock> blocks;
    std::string sequence() const; // e.g. "GCE IMG GCE IMG GCE END"
};

GifLayout parseGifLayout(const std::vector<uint8_t>& bytes);

// The LZW codes of one image's data with the width each was read at, as a
// GIF decoder reads them; also the pixels they decode to.
struct LzwCode {
    uint32_t code;
    uint32_t width;
};
std::vector<LzwCode> readLzwCodes(const std::vector<uint8_t>& data, uint32_t minCodeSize, std::vector<uint8_t>* pixels = nullptr);

} // namespace qm::test
