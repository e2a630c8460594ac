#include "platform/smooth_scale.h"

#include "platform/presentation.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace qm {

namespace {

constexpr uint64_t kEachLane = 0x0001000100010001u; // times a weight: the weight in every 16-bit lane

// An opaque colour 0x??RRGGBB with each channel in a 16-bit lane, in memory
// order (blue first, alpha last).
uint64_t spread(uint32_t colour)
{
    const uint32_t c = colour | 0xFF000000u;
    return (c & 0xFFu) | (uint64_t { (c >> 8) & 0xFFu } << 16) | (uint64_t { (c >> 16) & 0xFFu } << 32)
        | (uint64_t { c >> 24 } << 48);
}

// Enlarging: the centre of destination pixel d in 64ths of a source pixel,
// rounded halves up and clamped to the first and last source pixels.
uint32_t enlargedPosition(uint32_t d, uint32_t sourceSize, uint32_t destinationSize)
{
    const int64_t s = sourceSize;
    const int64_t n = destinationSize;
    // 64 * ((d + 0.5) * s / n - 0.5) + 0.5, over 2n.
    const int64_t scaled = 64 * ((2 * int64_t { d } + 1) * s - n) + n;
    if (scaled < 0)
        return 0;
    return static_cast<uint32_t>(std::min(scaled / (2 * n), 64 * (s - 1)));
}

} // namespace

void SmoothScaler::Axis::make(uint32_t sourceSize, uint32_t destinationSize)
{
    source = sourceSize;
    destination = destinationSize;
    first.resize(destinationSize);
    offset.resize(size_t { destinationSize } + 1);
    weights.clear();
    const uint64_t s = sourceSize;
    const uint64_t n = destinationSize;
    if (destinationSize >= sourceSize) {
        shift = 6;
        for (uint32_t d = 0; d < destinationSize; ++d) {
            const uint32_t position = enlargedPosition(d, sourceSize, destinationSize);
            const auto fraction = static_cast<uint16_t>(position & 63);
            first[d] = position >> 6;
            offset[d] = static_cast<uint32_t>(weights.size());
            weights.push_back(static_cast<uint16_t>(64 - fraction));
            if (fraction != 0)
                weights.push_back(fraction);
        }
    } else {
        shift = 8;
        for (uint32_t d = 0; d < destinationSize; ++d) {
            // Lengths in 1/n of a source pixel: the span is [d * s, (d + 1) * s).
            const auto covered = [&](uint64_t x) {
                const uint64_t before = std::clamp<int64_t>(static_cast<int64_t>(x * n) - static_cast<int64_t>(d * s),
                                                            0, static_cast<int64_t>(s));
                return (512 * before + s) / (2 * s);
            };
            const auto low = static_cast<uint32_t>(d * s / n);
            const auto high = static_cast<uint32_t>(((d + 1) * s - 1) / n);
            first[d] = low;
            offset[d] = static_cast<uint32_t>(weights.size());
            uint64_t before = covered(low);
            for (uint32_t i = low; i <= high; ++i) {
                const uint64_t after = covered(uint64_t { i } + 1);
                weights.push_back(static_cast<uint16_t>(after - before));
                before = after;
            }
        }
    }
    offset[destinationSize] = static_cast<uint32_t>(weights.size());
}

void SmoothScaler::resize(uint32_t sourceWidth, uint32_t sourceHeight, uint32_t width, uint32_t height)
{
    if (across.source == sourceWidth && across.destination == width && down.source == sourceHeight
        && down.destination == height)
        return;
    across.make(sourceWidth, width);
    down.make(sourceHeight, height);
#if defined(__SSE2__)
    fast = width >= sourceWidth && height >= sourceHeight;
#endif
    // Rows are whole groups of four pixels for the two-tap loops, and one
    // more pixel, which a pair may write past the last.
    const size_t padded = ((size_t { width } + 3) & ~size_t { 3 }) + 1;
    for (Row& r : rows)
        r.pixels.assign(padded, 0);
    if (fast) {
        columnWeights.assign(padded, 0);
        runEnds.assign(sourceWidth, 0);
        for (uint32_t x = 0; x < width; ++x) {
            const bool two = across.offset[x + 1] - across.offset[x] == 2;
            columnWeights[x] = two ? across.weights[across.offset[x] + 1] * kEachLane : 0;
            runEnds[across.first[x]] = x + 1;
        }
        sums.clear();
    } else {
        columnWeights.clear();
        runEnds.clear();
        sums.resize(2 * size_t { width });
    }
}

void SmoothScaler::scale(const IndexedFrame& frame, uint32_t width, uint32_t height, uint32_t* out, size_t stride)
{
    if (frame.pixels == nullptr || frame.palette == nullptr || frame.width == 0 || frame.height == 0 || width == 0
        || height == 0)
        return;
    resize(frame.width, frame.height, width, height);
    for (int i = 0; i < 256; ++i) {
        colours[i] = spread(frame.palette[i]);
        packed[i] = colours[i] * 128 + 64 * kEachLane;
    }
    for (Row& r : rows)
        r.source = UINT32_MAX; // a new frame
#if defined(__SSE2__)
    if (fast) {
        bilinear(frame, out, stride);
        return;
    }
#endif
    anyFilter(frame, out, stride);
}

// The source row y filtered across: the two rows kept are the last two used.
const SmoothScaler::Row& SmoothScaler::row(const IndexedFrame& frame, uint32_t y)
{
    ++uses;
    for (Row& r : rows)
        if (r.source == y) {
            r.used = uses;
            return r;
        }
    Row& r = rows[0].used <= rows[1].used ? rows[0] : rows[1];
    r.source = y;
    r.used = uses;
    const uint8_t* source = frame.pixels + size_t { y } * frame.width;
    uint64_t* pixels = r.pixels.data();
    const uint32_t width = across.destination;

#if defined(__SSE2__)
    if (fast) {
        // Two taps, in lanes of 16 bits: 2 * (64 * sum + 32) = 128a + 64 +
        // 2(b - a)f for the pixels a and b to either side, the headroom and
        // rounding that the vertical pass needs. The picture pixels between
        // two source pixels' centres come out two at a time; a pair that
        // runs past them is written again by the next.
        const uint64_t* table = packed;
        const uint64_t* weights = columnWeights.data();
        const uint32_t* ends = runEnds.data();
        const uint32_t last = frame.width - 1;
        __m128i a = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(&table[source[0]]));
        uint32_t x = 0;
        for (uint32_t i = 0; i <= last; ++i) {
            const __m128i b = i < last ? _mm_loadl_epi64(reinterpret_cast<const __m128i*>(&table[source[i + 1]])) : a;
            const __m128i step = _mm_srai_epi16(_mm_sub_epi16(b, a), 6);
            const __m128i left = _mm_unpacklo_epi64(a, a);
            const __m128i steps = _mm_unpacklo_epi64(step, step);
            const uint32_t end = ends[i];
            for (; x < end; x += 2) {
                const __m128i f = _mm_loadu_si128(reinterpret_cast<const __m128i*>(weights + x));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels + x), _mm_add_epi16(left, _mm_mullo_epi16(steps, f)));
            }
            x = end;
            a = b;
        }
        return r;
    }
#endif

    // Any taps: sum(w * colour) in lanes of 16 bits, which the weights'
    // total of at most 256 keeps from carrying into the next lane.
    for (uint32_t x = 0; x < width; ++x) {
        const uint8_t* taps = source + across.first[x];
        const uint16_t* w = across.weights.data() + across.offset[x];
        const uint32_t count = across.offset[x + 1] - across.offset[x];
        uint64_t sum = 0;
        for (uint32_t k = 0; k < count; ++k)
            sum += colours[taps[k]] * w[k];
        pixels[x] = sum;
    }
    return r;
}

#if defined(__SSE2__)
namespace {

// One picture row from the rows above and below (both 2 * (64 * sum + 32)
// per lane, as the row filter leaves them): out = (64 * top + f * (bottom -
// top) + 2048) / 4096 for 0 < f < 64. pmulhw takes the product's floor,
// which keeps that exact; its 16-bit weight holds f * 1024 from the top row
// for f below 32, else -(64 - f) * 1024 from the bottom row.
template <bool FromBottom>
void blendRows(const uint64_t* top, const uint64_t* bottom, uint32_t fraction, uint32_t width, uint32_t* out)
{
    const auto weight = static_cast<int16_t>(FromBottom ? -static_cast<int32_t>((64 - fraction) << 10)
                                                        : static_cast<int32_t>(fraction << 10));
    const __m128i w = _mm_set1_epi16(weight);
    const auto blend = [&](uint32_t x) {
        const __m128i t0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(top + x));
        const __m128i t1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(top + x + 2));
        const __m128i b0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bottom + x));
        const __m128i b1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bottom + x + 2));
        const __m128i v0 = _mm_add_epi16(FromBottom ? b0 : t0, _mm_mulhi_epi16(_mm_sub_epi16(b0, t0), w));
        const __m128i v1 = _mm_add_epi16(FromBottom ? b1 : t1, _mm_mulhi_epi16(_mm_sub_epi16(b1, t1), w));
        return _mm_packus_epi16(_mm_srli_epi16(v0, 7), _mm_srli_epi16(v1, 7));
    };
    uint32_t x = 0;
    for (; x + 4 <= width; x += 4)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), blend(x));
    if (x < width) {
        __m128i four = blend(x); // the rows are padded to whole groups of four
        for (; x < width; ++x) {
            out[x] = static_cast<uint32_t>(_mm_cvtsi128_si32(four));
            four = _mm_srli_si128(four, 4);
        }
    }
}

// A picture row on a source row's own: out = (64 * row + 2048) / 4096.
void copyRow(const uint64_t* row, uint32_t width, uint32_t* out)
{
    const auto four = [&](uint32_t x) {
        const __m128i v0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
        const __m128i v1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x + 2));
        return _mm_packus_epi16(_mm_srli_epi16(v0, 7), _mm_srli_epi16(v1, 7));
    };
    uint32_t x = 0;
    for (; x + 4 <= width; x += 4)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), four(x));
    if (x < width) {
        __m128i rest = four(x);
        for (; x < width; ++x) {
            out[x] = static_cast<uint32_t>(_mm_cvtsi128_si32(rest));
            rest = _mm_srli_si128(rest, 4);
        }
    }
}

} // namespace

void SmoothScaler::bilinear(const IndexedFrame& frame, uint32_t* out, size_t stride)
{
    const uint32_t width = across.destination;
    for (uint32_t y = 0; y < down.destination; ++y, out += stride) {
        const uint32_t top = down.first[y];
        const uint32_t* offset = down.offset.data() + y;
        const uint32_t fraction = offset[1] - offset[0] == 2 ? down.weights[offset[0] + 1] : 0;
        const uint64_t* above = row(frame, top).pixels.data();
        if (fraction == 0) {
            copyRow(above, width, out);
            continue;
        }
        const uint64_t* below = row(frame, top + 1).pixels.data(); // the other of the two rows kept
        if (fraction < 32)
            blendRows<false>(above, below, fraction, width, out);
        else
            blendRows<true>(above, below, fraction, width, out);
    }
}
#else
void SmoothScaler::bilinear(const IndexedFrame&, uint32_t*, size_t) {}
#endif

// Any weights: the rows' sums times the weights down, in two lanes of 32
// bits per 64, which 255 * 256 * 256 fits.
void SmoothScaler::anyFilter(const IndexedFrame& frame, uint32_t* out, size_t stride)
{
    const uint32_t width = across.destination;
    const uint32_t shift = across.shift + down.shift;
    const uint64_t halves = (uint64_t { 1 } << (shift - 1)) * 0x0000000100000001u;
    for (uint32_t y = 0; y < down.destination; ++y, out += stride) {
        std::fill(sums.begin(), sums.end(), 0);
        const uint32_t count = down.offset[y + 1] - down.offset[y];
        for (uint32_t k = 0; k < count; ++k) {
            const uint64_t w = down.weights[down.offset[y] + k];
            const uint64_t* pixels = row(frame, down.first[y] + k).pixels.data();
            for (uint32_t x = 0; x < width; ++x) {
                const uint64_t p = pixels[x];
                sums[2 * size_t { x }] += ((p & 0xFFFFu) | ((p & 0xFFFF0000u) << 16)) * w;
                sums[2 * size_t { x } + 1] += (((p >> 32) & 0xFFFFu) | ((p >> 16) & 0xFFFF00000000u)) * w;
            }
        }
        for (uint32_t x = 0; x < width; ++x) {
            const uint64_t low = (sums[2 * size_t { x }] + halves) >> shift;
            const uint64_t high = (sums[2 * size_t { x } + 1] + halves) >> shift;
            out[x] = static_cast<uint32_t>((low & 0xFF) | ((low >> 24) & 0xFF00) | ((high & 0xFF) << 16)
                                           | ((high >> 32) & 0xFF) << 24);
        }
    }
}

} // namespace qm
