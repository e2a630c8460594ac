// The smooth filter allocates nothing while the sizes stay the same: every
// operator new in this program is counted, and a second frame of each size
// must not add to the count.

#include "platform/presentation.h"
#include "platform/smooth_scale.h"
#include "tests/render/test_frame.h"

#include "tests/support/allocation_count.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>


namespace qm {
namespace {

TEST(SmoothAllocation, ASecondFrameOfTheSameSizeAllocatesNothing)
{
    if (!QM_COUNT_ALLOCATIONS)
        GTEST_SKIP() << "allocations are not counted under the sanitizers";
    struct Case {
        uint32_t frameWidth, frameHeight, width, height;
    };
    const Case cases[] = {
        { 960, 600, 1920, 1200 }, { 960, 600, 2880, 1800 }, { 640, 400, 1000, 700 },
        { 960, 600, 500, 300 },   { 640, 400, 1000, 300 },  { 640, 400, 500, 700 },
    };
    SmoothScaler scaler;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        test::TestFrame source(c.frameWidth, c.frameHeight);
        std::vector<uint32_t> picture(static_cast<size_t>(c.width) * c.height);
        scaler.scale(source.frame, c.width, c.height, picture.data(), c.width);
        source.pixels[0] ^= 0xFF;
        const uint64_t before = test::allocations.load();
        scaler.scale(source.frame, c.width, c.height, picture.data(), c.width);
        EXPECT_EQ(test::allocations.load(), before);
    }
}

} // namespace
} // namespace qm
