#include "numerics/fixed_math.h"

#include <cmath>

namespace qm {

int32_t fixedSqrt(int32_t a)
{
    // Digit-by-digit root of a << 5: the shift by 5 before and the factor 32
    // after turn the integer root into a root with 15 fractional bits.
    uint32_t v = static_cast<uint32_t>(a) << 5;
    uint32_t root = 0;
    uint32_t remainder = 0;
    for (int i = 0; i < 16; ++i) {
        root <<= 1;
        remainder = (remainder << 2) | (v >> 30);
        v <<= 2;
        const uint32_t trial = (root << 1) + 1;
        if (trial <= remainder) {
            remainder -= trial;
            root += 1;
        }
    }
    return static_cast<int32_t>(root * 32);
}

double absf(float v) { return std::fabs(static_cast<double>(v)); }
double sinf(float v) { return std::sin(static_cast<double>(v)); }
double cosf(float v) { return std::cos(static_cast<double>(v)); }
double atan2f(float y, float x) { return std::atan2(static_cast<double>(y), static_cast<double>(x)); }

} // namespace qm
