#pragma once
// 17.15 fixed point, the one number format of the world and the renderer:
// a signed 32-bit integer with 15 fractional bits, so 1.0 = 32768. World
// positions are in map cells, so (x >> 15) is a cell column.

#include <cstdint>

namespace qm {

inline constexpr int32_t kFixedOne = 32768;

// floor(a * b / 32768), formed in 64 bits, low 32 bits kept.
inline int32_t fixedMul(int32_t a, int32_t b)
{
    return static_cast<int32_t>((static_cast<int64_t>(a) * b) >> 15);
}

// a * 32768 / b, truncated toward zero. Callers guarantee b != 0 and a
// quotient that fits 32 bits.
inline int32_t fixedDiv(int32_t a, int32_t b)
{
    return static_cast<int32_t>((static_cast<int64_t>(a) * 32768) / b);
}

// Square root of a 17.15 value (0 <= a < 2^27) as a 17.15 value with ten
// significant fractional bits: 32 * floor(sqrt(32 * a)).
int32_t fixedSqrt(int32_t a);

// The sum wraps in 32 bits for lengths far beyond the map's.
inline int32_t fixedLength(int32_t x, int32_t y)
{
    return fixedSqrt(static_cast<int32_t>(static_cast<uint32_t>(fixedMul(x, x)) + static_cast<uint32_t>(fixedMul(y, y))));
}

// |v|; the most negative value stays itself, as in a 32-bit register.
inline int32_t iabs(int32_t v) { return static_cast<int32_t>(v < 0 ? 0u - static_cast<uint32_t>(v) : static_cast<uint32_t>(v)); }

// Single-precision arguments evaluated in double precision; callers keep the
// double result (no narrowing before further arithmetic).
double absf(float v);
double sinf(float v);
double cosf(float v);
double atan2f(float y, float x);

} // namespace qm
