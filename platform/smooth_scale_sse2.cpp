// The smooth filter when both axes enlarge: two taps each way, in SSE2 (part
// of every x86-64), 16-bit lanes per channel. Across, a row holds
// 2 * (64 * sum + 32) = 128a + 64 + 2(b - a)f per lane for the pixels a and
// b to either side of a column's centre, which keeps the headroom and the
// rounding the pass down needs; down, out = (64 * top + f * (bottom - top) +
// 2048) / 4096, exactly as the definition in smooth_scale.h.

#include "platform/smooth_scale.h"

#include "platform/presentation.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace qm {

#if defined(__SSE2__)
namespace {

__m128i loadTwo(const uint64_t* pixels) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels)); }

void storeTwo(uint64_t* pixels, __m128i two) { _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels), two); }

// A whole zoom, two spans between source pixels' centres at a time: with
// a = the pixels i, i + 1 and b = i + 1, i + 2, column k of each span is
// a + 2(b - a)f_k, its two halves z columns apart. Past the last pixel the
// row goes on with copies of it, so that the last span's step is 0; the
// pairs may write past the end.
template <uint32_t Zoom>
void acrossWholeZoom(const uint8_t* source, uint32_t count, const uint64_t* table, const uint64_t* fractions,
                     uint32_t zoom, uint32_t phase, uint64_t* pixels)
{
    const uint32_t z = Zoom != 0 ? Zoom : zoom;
    __m128i weights[Zoom != 0 ? Zoom : 1];
    if constexpr (Zoom != 0)
        for (uint32_t k = 0; k < Zoom; ++k)
            weights[k] = _mm_set1_epi64x(static_cast<int64_t>(fractions[k]));
    const auto pair = [&](const uint8_t* indices) {
        const __m128i first = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(&table[indices[0]]));
        return _mm_castpd_si128(
            _mm_loadh_pd(_mm_castsi128_pd(first), reinterpret_cast<const double*>(&table[indices[1]])));
    };
    for (uint32_t x = 0; x < phase; ++x)
        pixels[x] = table[source[0]];
    uint64_t* out = pixels + phase;
    __m128i here = pair(source);
    const auto twoSpans = [&](const uint8_t* indices) {
        const __m128i next = pair(indices + 2);
        const __m128i right = _mm_castpd_si128(_mm_shuffle_pd(_mm_castsi128_pd(here), _mm_castsi128_pd(next), 1));
        const __m128i step = _mm_srai_epi16(_mm_sub_epi16(right, here), 6);
        const auto column = [&](uint32_t k) {
            const __m128i f = Zoom != 0 ? weights[k] : _mm_set1_epi64x(static_cast<int64_t>(fractions[k]));
            return _mm_add_epi16(here, _mm_mullo_epi16(step, f));
        };
        if constexpr (Zoom == 2) {
            const __m128i c0 = column(0);
            const __m128i c1 = column(1);
            storeTwo(out, _mm_unpacklo_epi64(c0, c1));
            storeTwo(out + 2, _mm_unpackhi_epi64(c0, c1));
        } else if constexpr (Zoom == 3) {
            const __m128i c0 = column(0);
            const __m128i c1 = column(1);
            const __m128i c2 = column(2);
            storeTwo(out, _mm_unpacklo_epi64(c0, c1));
            storeTwo(out + 2, _mm_castpd_si128(_mm_shuffle_pd(_mm_castsi128_pd(c2), _mm_castsi128_pd(c0), 2)));
            storeTwo(out + 4, _mm_unpackhi_epi64(c1, c2));
        } else {
            for (uint32_t k = 0; k < z; ++k) {
                const __m128i v = column(k);
                _mm_storel_epi64(reinterpret_cast<__m128i*>(out + k), v);
                _mm_storeh_pd(reinterpret_cast<double*>(out + z + k), _mm_castsi128_pd(v));
            }
        }
        here = next;
        out += 2 * z;
    };
    uint32_t i = 0;
    for (; i + 4 <= count; i += 2)
        twoSpans(source + i);
    // The last spans read up to three pixels past the row: copies of its last.
    uint8_t rest[8];
    std::memset(rest, source[count - 1], sizeof rest);
    std::memcpy(rest, source + i, count - i);
    for (uint32_t j = 0; i + j < count; j += 2)
        twoSpans(rest + j);
}

// Any other zoom: span by span, the columns of each two at a time; a pair
// that runs past its span is written again by the next.
void acrossAnyZoom(const uint8_t* source, uint32_t count, const uint64_t* table, const uint64_t* weights,
                   const uint32_t* ends, uint64_t* pixels)
{
    const uint32_t last = count - 1;
    __m128i a = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(&table[source[0]]));
    uint32_t x = 0;
    for (uint32_t i = 0; i <= last; ++i) {
        const __m128i b = i < last ? _mm_loadl_epi64(reinterpret_cast<const __m128i*>(&table[source[i + 1]])) : a;
        const __m128i step = _mm_srai_epi16(_mm_sub_epi16(b, a), 6);
        const __m128i left = _mm_unpacklo_epi64(a, a);
        const __m128i steps = _mm_unpacklo_epi64(step, step);
        const uint32_t end = ends[i];
        for (; x < end; x += 2)
            storeTwo(pixels + x, _mm_add_epi16(left, _mm_mullo_epi16(steps, loadTwo(weights + x))));
        x = end;
        a = b;
    }
}

// A row down's weight f (0 < f < 64) for pmulhw, whose floor keeps the
// division exact: f * 1024 from the top row for f below 32, else
// -(64 - f) * 1024 from the bottom row.
struct RowWeight {
    __m128i weight;
    bool fromBottom;

    explicit RowWeight(uint32_t fraction)
        : weight(_mm_set1_epi16(static_cast<int16_t>(fraction < 32 ? static_cast<int32_t>(fraction << 10)
                                                                   : -static_cast<int32_t>((64 - fraction) << 10))))
        , fromBottom(fraction >= 32)
    {
    }
};

// Four picture pixels at a time, and the rest of a row's last four.
template <typename Four>
void eachFour(uint32_t width, uint32_t* out, Four four)
{
    uint32_t x = 0;
    for (; x + 4 <= width; x += 4)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), four(x));
    if (x < width) {
        __m128i rest = four(x); // the rows are padded to whole groups of four
        for (; x < width; ++x) {
            out[x] = static_cast<uint32_t>(_mm_cvtsi128_si32(rest));
            rest = _mm_srli_si128(rest, 4);
        }
    }
}

__m128i toBytes(__m128i v0, __m128i v1) { return _mm_packus_epi16(_mm_srli_epi16(v0, 7), _mm_srli_epi16(v1, 7)); }

template <bool FromBottom>
__m128i blendFour(__m128i t0, __m128i t1, __m128i b0, __m128i b1, __m128i d0, __m128i d1, __m128i w)
{
    return toBytes(_mm_add_epi16(FromBottom ? b0 : t0, _mm_mulhi_epi16(d0, w)),
                   _mm_add_epi16(FromBottom ? b1 : t1, _mm_mulhi_epi16(d1, w)));
}

template <bool FromBottom>
void blendRow(const uint64_t* top, const uint64_t* bottom, __m128i w, uint32_t width, uint32_t* out)
{
    eachFour(width, out, [&](uint32_t x) {
        const __m128i t0 = loadTwo(top + x);
        const __m128i t1 = loadTwo(top + x + 2);
        const __m128i b0 = loadTwo(bottom + x);
        const __m128i b1 = loadTwo(bottom + x + 2);
        return blendFour<FromBottom>(t0, t1, b0, b1, _mm_sub_epi16(b0, t0), _mm_sub_epi16(b1, t1), w);
    });
}

// Two picture rows between the same two source rows, in one pass.
template <bool FirstFromBottom, bool SecondFromBottom>
void blendTwoRows(const uint64_t* top, const uint64_t* bottom, __m128i w0, __m128i w1, uint32_t width,
                  uint32_t* out0, uint32_t* out1)
{
    const auto both = [&](uint32_t x, __m128i& second) {
        const __m128i t0 = loadTwo(top + x);
        const __m128i t1 = loadTwo(top + x + 2);
        const __m128i b0 = loadTwo(bottom + x);
        const __m128i b1 = loadTwo(bottom + x + 2);
        const __m128i d0 = _mm_sub_epi16(b0, t0);
        const __m128i d1 = _mm_sub_epi16(b1, t1);
        second = blendFour<SecondFromBottom>(t0, t1, b0, b1, d0, d1, w1);
        return blendFour<FirstFromBottom>(t0, t1, b0, b1, d0, d1, w0);
    };
    uint32_t x = 0;
    __m128i second;
    for (; x + 4 <= width; x += 4) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out0 + x), both(x, second));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out1 + x), second);
    }
    if (x < width) {
        __m128i first = both(x, second); // the rows are padded to whole groups of four
        for (; x < width; ++x) {
            out0[x] = static_cast<uint32_t>(_mm_cvtsi128_si32(first));
            out1[x] = static_cast<uint32_t>(_mm_cvtsi128_si32(second));
            first = _mm_srli_si128(first, 4);
            second = _mm_srli_si128(second, 4);
        }
    }
}

void blendRows(const uint64_t* top, const uint64_t* bottom, const RowWeight& first, const RowWeight* second,
               uint32_t width, uint32_t* out0, uint32_t* out1)
{
    if (second == nullptr) {
        if (first.fromBottom)
            blendRow<true>(top, bottom, first.weight, width, out0);
        else
            blendRow<false>(top, bottom, first.weight, width, out0);
    } else if (first.fromBottom) {
        if (second->fromBottom)
            blendTwoRows<true, true>(top, bottom, first.weight, second->weight, width, out0, out1);
        else
            blendTwoRows<true, false>(top, bottom, first.weight, second->weight, width, out0, out1);
    } else {
        if (second->fromBottom)
            blendTwoRows<false, true>(top, bottom, first.weight, second->weight, width, out0, out1);
        else
            blendTwoRows<false, false>(top, bottom, first.weight, second->weight, width, out0, out1);
    }
}

// A picture row on one source row: out = (64 * row + 2048) / 4096.
void copyRow(const uint64_t* row, uint32_t width, uint32_t* out)
{
    eachFour(width, out, [&](uint32_t x) { return toBytes(loadTwo(row + x), loadTwo(row + x + 2)); });
}

} // namespace

void SmoothScaler::twoTapsAcross(const uint8_t* source, uint64_t* pixels) const
{
    const uint32_t count = across.source;
    const uint64_t* fractions = zoomWeights.data();
    switch (wholeZoom) {
    case 0: acrossAnyZoom(source, count, packed, columnWeights.data(), runEnds.data(), pixels); break;
    case 1: acrossWholeZoom<1>(source, count, packed, fractions, 1, phase, pixels); break;
    case 2: acrossWholeZoom<2>(source, count, packed, fractions, 2, phase, pixels); break;
    case 3: acrossWholeZoom<3>(source, count, packed, fractions, 3, phase, pixels); break;
    case 4: acrossWholeZoom<4>(source, count, packed, fractions, 4, phase, pixels); break;
    default: acrossWholeZoom<0>(source, count, packed, fractions, wholeZoom, phase, pixels); break;
    }
}

void SmoothScaler::twoTapsDown(const IndexedFrame& frame, uint32_t* out, size_t stride)
{
    const uint32_t width = across.destination;
    const uint32_t height = down.destination;
    for (uint32_t y = 0; y < height;) {
        const uint32_t top = down.first[y];
        const uint32_t fraction = down.fraction(y);
        const uint64_t* above = row(frame, top);
        if (fraction == 0) {
            copyRow(above, width, out);
            ++y;
            out += stride;
            continue;
        }
        const uint64_t* below = row(frame, top + 1);
        const RowWeight first(fraction);
        if (y + 1 < height && down.first[y + 1] == top && down.fraction(y + 1) != 0) {
            const RowWeight second(down.fraction(y + 1));
            blendRows(above, below, first, &second, width, out, out + stride);
            y += 2;
            out += 2 * stride;
        } else {
            blendRows(above, below, first, nullptr, width, out, nullptr);
            ++y;
            out += stride;
        }
    }
}

#else

// Never taken without SSE2: the plain loops take every size.
void SmoothScaler::twoTapsAcross(const uint8_t*, uint64_t*) const {}
void SmoothScaler::twoTapsDown(const IndexedFrame&, uint32_t*, size_t) {}

#endif

} // namespace qm
