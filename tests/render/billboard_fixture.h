#pragma once
// A world with a 320 x 200 frame for drawing the 3D view's billboards and
// overlays, and small animations made in the test.

#include "render/frame_buffer.h"
#include "tests/render/draw_fixture.h"
#include "world/game_context.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>

namespace qm::test {

// A set of `frameCount` frames whose texel (x, y) of frame f is colourOf(f, x).
template <typename ColourOf>
void fillSet(AnimationSet& set, uint32_t frameCount, uint32_t width, uint32_t height, ColourOf colourOf)
{
    set.allocateFrames(frameCount);
    set.width = width;
    set.height = height;
    for (uint32_t f = 0; f < frameCount; ++f) {
        Bitmap& frame = set.frames[f];
        frame.create(width, height);
        for (uint32_t y = 0; y < height; ++y)
            for (uint32_t x = 0; x < width; ++x)
                frame.row(y)[x] = colourOf(f, x);
        frame.fillEdges(true);
    }
}

// Frame f of a set tagged `tag` (0 to 6, up to 16 frames) shows colour
// 1 + 32 * tag + 2 * f in its left half and one more in its right half, so
// a drawn pixel tells which set, which frame and which side of it is seen.
inline void fillTaggedSet(AnimationSet& set, uint32_t tag, uint32_t frameCount, uint32_t width, uint32_t height)
{
    fillSet(set, frameCount, width, height, [tag, width](uint32_t f, uint32_t x) {
        return static_cast<uint8_t>(1 + 32 * tag + 2 * f + (x < width / 2 ? 0 : 1));
    });
}

struct Tag {
    uint32_t tag;
    uint32_t frame;
    bool rightHalf;
};

inline Tag decodeTag(uint8_t colour)
{
    const uint32_t c = colour - 1u;
    return { c / 32, (c % 32) / 2, (c & 1) != 0 };
}

// Every frame of the set: `left` in the left half, `right` in the right.
inline void fillTwoToneSet(AnimationSet& set, uint32_t frameCount, uint32_t width, uint32_t height, uint8_t left,
                           uint8_t right)
{
    fillSet(set, frameCount, width, height, [=](uint32_t, uint32_t x) { return x < width / 2 ? left : right; });
}

// Columns [left, right) and rows [top, bottom) that hold an id.
struct Extent {
    int32_t left = 0, right = 0, top = 0, bottom = 0;
    uint32_t pixels = 0;
    bool operator==(const Extent&) const = default;
};

class BillboardTest : public ::testing::Test {
protected:
    static constexpr int32_t kOne = kPixel;

    void SetUp() override
    {
        ASSERT_TRUE(frame.resize(320, 200));
        frame.clear(0);
        frame.setLightTable(lights.data());
        world->player.x = 10 * kOne + kOne / 2;
        world->player.z = 12 * kOne + kOne / 2;
        world->player.eyeHeight = 46208;
        world->setHeading(0);
        world->lightSpellActive = 1; // full light: with the identity table a pixel shows its texel
    }

    void useSize(uint32_t width, uint32_t height)
    {
        ASSERT_TRUE(frame.resize(width, height));
        frame.clear(0);
    }

    uint8_t pixel(int32_t x, int32_t y) const { return frame.pixels[x + y * static_cast<int32_t>(frame.width())]; }

    Extent extentOf(int32_t id) const
    {
        Extent e { 1 << 30, -1, 1 << 30, -1, 0 };
        for (int32_t y = 0; y < static_cast<int32_t>(frame.height()); ++y)
            for (int32_t x = 0; x < static_cast<int32_t>(frame.width()); ++x)
                if (frame.idAt(x, y) == id && frame.depthAt(x, y) != 0) {
                    e.left = std::min(e.left, x);
                    e.right = std::max(e.right, x + 1);
                    e.top = std::min(e.top, y);
                    e.bottom = std::max(e.bottom, y + 1);
                    ++e.pixels;
                }
        return e.pixels == 0 ? Extent {} : e;
    }

    uint32_t drawnCount() const { return test::drawnPixels(frame); }

    // Light row L shows as colour 100 + L.
    void useRowLights() { frame.setLightTable(rowLights.data()); }

    LightTable lights = identityLightTable();
    LightTable rowLights = rowLightTable();
    FrameBuffer frame;
    DataSet data; // none unless a test gives the world some
    std::unique_ptr<GameContext> world = std::make_unique<GameContext>(data);
};

} // namespace qm::test
