#pragma once
// Integer trigonometry for the generated art and sounds, so that the bytes
// never depend on a machine's floating-point library.

#include <cstdint>

namespace qm::demo {

// One turn is 1440 units (quarter degrees), divisible by the five water
// frames and by most animation frame counts.
inline constexpr int kTurn = 1440;

// Sine of `angle` (1440 units per turn) scaled to -1024..1024, from
// Bhaskara's rational approximation (error below 0.2 %).
inline int isin(int angle)
{
    int a = angle % kTurn;
    if (a < 0)
        a += kTurn;
    const bool negative = a >= kTurn / 2;
    if (negative)
        a -= kTurn / 2;
    // a in quarter degrees, 0..719: d(180 - d) with d = a / 4, kept in quarters.
    const int64_t p = static_cast<int64_t>(a) * (720 - a); // 16 d (180 - d)
    const int64_t value = (4 * p * 1024) / (40500 * 16 - p);
    return negative ? -static_cast<int>(value) : static_cast<int>(value);
}

inline int icos(int angle) { return isin(angle + kTurn / 4); }

// Integer square root (floor).
inline int isqrt(int64_t v)
{
    if (v <= 0)
        return 0;
    int64_t r = 0;
    int64_t bit = int64_t { 1 } << 62;
    while (bit > v)
        bit >>= 2;
    while (bit != 0) {
        if (v >= r + bit) {
            v -= r + bit;
            r = (r >> 1) + bit;
        } else {
            r >>= 1;
        }
        bit >>= 2;
    }
    return static_cast<int>(r);
}

inline int clampInt(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

// Rotates (x, y) by `angle` (1440 units per turn) with 1024 = 1.0 factors.
inline void rotate(int x, int y, int angle, int& outX, int& outY)
{
    const int s = isin(angle), c = icos(angle);
    outX = (x * c - y * s) / 1024;
    outY = (x * s + y * c) / 1024;
}

} // namespace qm::demo
