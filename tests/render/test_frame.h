#pragma once
// A frame that uses every index in every row and column, and a palette
// whose colours all differ and whose top bytes are not alphas.

#include "platform/presentation.h"

#include <array>
#include <cstdint>
#include <vector>

namespace qm::test {

struct TestFrame {
    std::vector<uint8_t> pixels;
    std::array<uint32_t, 256> palette {};
    IndexedFrame frame;

    TestFrame(uint32_t width, uint32_t height) : pixels(static_cast<size_t>(width) * height)
    {
        for (uint32_t y = 0; y < height; ++y)
            for (uint32_t x = 0; x < width; ++x)
                pixels[static_cast<size_t>(y) * width + x] = static_cast<uint8_t>(x * 7 + y * 13 + (x * y) / 5);
        for (uint32_t i = 0; i < 256; ++i)
            palette[i] = ((i * 0x010305u + 0x102030u) & 0xFFFFFFu) | ((i & 3) << 24);
        frame = { pixels.data(), width, height, palette.data() };
    }
};

} // namespace qm::test
