#pragma once
// 32-bit arithmetic that wraps like the machine's registers instead of being
// undefined on signed overflow. The renderer computes screen positions,
// texel addresses and light indices in 32 bits; far outside the ranges its
// callers keep to they wrap, and these keep that well defined.

#include <cstdint>

namespace qm {

inline int32_t wrapAdd(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b)); }
inline int32_t wrapSub(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b)); }
inline int32_t wrapMul(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b)); }

// The first whole pixel at or after a 17.15 position: (v + 32767) >> 15.
inline int32_t ceilPixel(int32_t v) { return wrapAdd(v, 32767) >> 15; }

// fixedDiv for divisors that only wrapped input can make zero: 0 then.
inline int32_t fixedDivOrZero(int32_t a, int32_t b)
{
    return b == 0 ? 0 : static_cast<int32_t>((static_cast<int64_t>(a) * 32768) / b);
}

} // namespace qm
