#include "numerics/fixed_math.h"
#include "numerics/random.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qm {
namespace {

TEST(FixedMath, MultiplyFloorsTowardMinusInfinity)
{
    EXPECT_EQ(fixedMul(32768, 32768), 32768);
    EXPECT_EQ(fixedMul(-1, 1), -1); // floor, not truncation
    EXPECT_EQ(fixedMul(3 * 32768, -2 * 32768), -6 * 32768);
    // Products beyond 32 bits are formed in 64 bits before the shift.
    EXPECT_EQ(fixedMul(65535 * 32768, 32768), 65535 * 32768);
}

TEST(FixedMath, DivideTruncatesForEverySign)
{
    struct Case { int32_t a, b, quotient; };
    const Case cases[] = {
        { 32768, 65536, 16384 },
        { -32768, 65536, -16384 },
        { 32768, -65536, -16384 },
        { -32768, -65536, 16384 },
        { 1, 3, 10922 },   // 32768 / 3 = 10922.67, truncated
        { -1, 3, -10922 }, // toward zero, not down
        { 65535 * 32768 / 2, 16384, 65535 * 32768 }, // intermediate beyond 32 bits
    };
    for (const Case& c : cases)
        EXPECT_EQ(fixedDiv(c.a, c.b), c.quotient) << c.a << " / " << c.b;
}

TEST(FixedMath, SquareRootKeepsTenFractionalBits)
{
    EXPECT_EQ(fixedSqrt(32768), 32768);
    EXPECT_EQ(fixedSqrt(4 * 32768), 65536);
    EXPECT_EQ(fixedSqrt(0), 0);
    EXPECT_EQ(fixedSqrt(1), 160); // 32 * floor(sqrt(32))
    // Over the whole valid range the result is 32 * floor(sqrt(32 * a)).
    for (int64_t a = 0; a < (int64_t { 1 } << 27); a += 9973) {
        const int64_t expected = 32 * static_cast<int64_t>(std::floor(std::sqrt(static_cast<double>(32 * a))));
        ASSERT_EQ(fixedSqrt(static_cast<int32_t>(a)), expected) << a;
    }
    EXPECT_EQ(fixedSqrt((1 << 27) - 1) & 31, 0);
}

TEST(FixedMath, LengthOfVectors)
{
    EXPECT_EQ(fixedLength(3 * 32768, 4 * 32768), 5 * 32768);
    EXPECT_EQ(fixedLength(-3 * 32768, -4 * 32768), 5 * 32768);
    EXPECT_EQ(fixedLength(0, 0), 0);
}

TEST(FixedMath, FloatWrappersComputeInDoublePrecision)
{
    const float x = 3.14159f;
    EXPECT_EQ(sinf(x), std::sin(static_cast<double>(x))); // no rounding to float
    EXPECT_EQ(cosf(x), std::cos(static_cast<double>(x)));
    EXPECT_EQ(atan2f(1.0f, -1.0f), std::atan2(1.0, -1.0));
    EXPECT_EQ(absf(-2.5f), 2.5);
    EXPECT_EQ(iabs(-7), 7);
    EXPECT_EQ(iabs(7), 7);
}

TEST(Random, FirstValuesFromTheStartingState)
{
    Random random;
    const int32_t first[] = { 41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464 };
    for (int32_t value : first)
        EXPECT_EQ(random.next(), value);
    random = Random { 1 };
    EXPECT_EQ(random.next(), 41); // the same sequence again
    random = Random { 0xFFFFFFFF };
    for (int i = 0; i < 1000; ++i) {
        const int32_t value = random.next();
        ASSERT_GE(value, 0);
        ASSERT_LE(value, 32767);
    }
}

TEST(Random, TwoGeneratorsDrawApart)
{
    // Each world owns its generator: what one draws does not move the other on.
    Random first;
    Random second;
    for (int i = 0; i < 5; ++i)
        (void)first.next();
    EXPECT_EQ(second.next(), 41);
    EXPECT_EQ(first.next(), 15724);
}

} // namespace
} // namespace qm
