#include "platform/smooth_scale.h"

#include "platform/presentation.h"

#include <algorithm>

namespace qm {

namespace {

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

uint32_t SmoothScaler::Axis::fraction(uint32_t d) const
{
    return offset[d + 1] - offset[d] == 2 ? weights[offset[d] + 1] : 0;
}

void SmoothScaler::Window::make(const Axis& axis)
{
    taps = 0;
    for (uint32_t d = 0; d < axis.destination; ++d)
        taps = std::max(taps, axis.offset[d + 1] - axis.offset[d]); // at most the source's size
    first.resize(axis.destination);
    weights.assign(size_t { axis.destination } * taps, 0);
    for (uint32_t d = 0; d < axis.destination; ++d) {
        first[d] = std::min(axis.first[d], axis.source - taps);
        const uint32_t moved = axis.first[d] - first[d];
        for (uint32_t k = axis.offset[d]; k < axis.offset[d + 1]; ++k)
            weights[size_t { d } * taps + moved + k - axis.offset[d]] = axis.weights[k];
    }
}

void SmoothScaler::resize(uint32_t sourceWidth, uint32_t sourceHeight, uint32_t width, uint32_t height)
{
    if (across.source == sourceWidth && across.destination == width && down.source == sourceHeight
        && down.destination == height)
        return;
    across.make(sourceWidth, width);
    down.make(sourceHeight, height);
#if defined(__SSE2__)
    twoTaps = width >= sourceWidth && height >= sourceHeight;
#endif
    wholeZoom = 0;
    size_t padding = 0;
    if (twoTaps) {
        columnWeights.assign(size_t { width } + 2, 0);
        runEnds.assign(sourceWidth, 0);
        for (uint32_t x = 0; x < width; ++x) {
            columnWeights[x] = across.fraction(x) * kEachLane;
            runEnds[across.first[x]] = x + 1;
        }
        findWholeZoom();
        // Whole groups of four pixels, and the pixels that pairs write past the end.
        padding = 2 * size_t { wholeZoom } + 2 + 3;
        ring.resize(2);
    } else {
        acrossWindow.make(across);
        downWindow.make(down);
        ring.resize(downWindow.taps);
        taps.resize(downWindow.taps);
    }
    // The SSE2 loops keep one 64-bit word per pixel, the plain loops two.
    const size_t words = twoTaps ? size_t { width } + padding : 2 * size_t { width };
    for (Row& r : ring)
        r.pixels.assign(words, 0);
}

// A whole zoom z across, which most windows have, repeats the same z
// weights between each two source pixels' centres, from column `phase` on
// (the columns before it are the first pixel's). Found from the weights
// themselves, and taken only when every column follows it.
void SmoothScaler::findWholeZoom()
{
    const uint32_t source = across.source;
    const uint32_t width = across.destination;
    if (source < 3 || width % source != 0)
        return;
    const uint32_t zoom = width / source;
    const uint32_t second = runEnds[0]; // the first column not left of source pixel 1's centre
    if (second < zoom || second - zoom >= zoom)
        return;
    const uint32_t start = second - zoom;
    zoomWeights.assign(columnWeights.begin() + second, columnWeights.begin() + second + zoom);
    for (uint32_t x = 0; x < width; ++x) {
        const uint32_t between = x < start ? 0 : (x - start) / zoom;
        const uint64_t weight = x < start ? 0 : zoomWeights[(x - start) % zoom];
        // Past the last pixel's centre the step is 0, whatever the weight.
        const bool follows = between >= source - 1 ? across.first[x] == source - 1
                                                   : across.first[x] == between && columnWeights[x] == weight;
        if (!follows)
            return;
    }
    wholeZoom = zoom;
    phase = start;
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
    for (Row& r : ring)
        r.source = UINT32_MAX; // a new frame
    if (twoTaps)
        twoTapsDown(frame, out, stride);
    else
        anyDown(frame, out, stride);
}

// The source row y filtered across. The rows of one picture row's window
// are consecutive, and the windows move down, so that each source row is
// filtered once a frame.
const uint64_t* SmoothScaler::row(const IndexedFrame& frame, uint32_t y)
{
    Row& r = ring[y % ring.size()];
    if (r.source != y) {
        r.source = y;
        const uint8_t* source = frame.pixels + size_t { y } * frame.width;
        if (twoTaps)
            twoTapsAcross(source, r.pixels.data());
        else
            anyAcross(source, r.pixels.data());
    }
    return r.pixels.data();
}

namespace {

// Any weights across for one picture pixel: sum(w * colour) in lanes of 16
// bits, which the weights' total of at most 256 keeps from carrying into
// the next lane. Then the lanes are spread to two of 32 bits per 64, for
// the sums down.
template <uint32_t Taps>
void filterAcross(const uint8_t* source, const uint32_t* first, const uint16_t* weights, uint32_t taps,
                  uint32_t width, const uint64_t* colours, uint64_t* pixels)
{
    const uint32_t count = Taps != 0 ? Taps : taps;
    for (uint32_t x = 0; x < width; ++x, weights += count, pixels += 2) {
        const uint8_t* at = source + first[x];
        uint64_t sum = 0;
        for (uint32_t k = 0; k < count; ++k)
            sum += colours[at[k]] * weights[k];
        pixels[0] = (sum & 0xFFFFu) | ((sum & 0xFFFF0000u) << 16);
        pixels[1] = ((sum >> 32) & 0xFFFFu) | ((sum >> 16) & 0xFFFF00000000u);
    }
}

// Any weights down: the rows' sums times the weights (255 * 256 * 256 fits
// the 32-bit lanes), rounded and shifted down to 8 bits.
template <uint32_t Taps>
void filterDown(const uint64_t* const* rows, const uint16_t* weights, uint32_t taps, uint32_t width, uint32_t shift,
                uint32_t* out)
{
    const uint32_t count = Taps != 0 ? Taps : taps;
    const uint64_t halves = (uint64_t { 1 } << (shift - 1)) * 0x0000000100000001u;
    for (uint32_t x = 0; x < width; ++x) {
        uint64_t low = halves;
        uint64_t high = halves;
        for (uint32_t k = 0; k < count; ++k) {
            low += rows[k][2 * x] * weights[k];
            high += rows[k][2 * x + 1] * weights[k];
        }
        low >>= shift;
        high >>= shift;
        out[x] = static_cast<uint32_t>((low & 0xFF) | ((low >> 24) & 0xFF00) | ((high & 0xFF) << 16)
                                       | ((high >> 32) & 0xFF) << 24);
    }
}

} // namespace

void SmoothScaler::anyAcross(const uint8_t* source, uint64_t* pixels) const
{
    const Window& w = acrossWindow;
    const uint32_t width = across.destination;
    switch (w.taps) {
    case 1: filterAcross<1>(source, w.first.data(), w.weights.data(), 1, width, colours, pixels); break;
    case 2: filterAcross<2>(source, w.first.data(), w.weights.data(), 2, width, colours, pixels); break;
    case 3: filterAcross<3>(source, w.first.data(), w.weights.data(), 3, width, colours, pixels); break;
    case 4: filterAcross<4>(source, w.first.data(), w.weights.data(), 4, width, colours, pixels); break;
    default: filterAcross<0>(source, w.first.data(), w.weights.data(), w.taps, width, colours, pixels); break;
    }
}

void SmoothScaler::anyDown(const IndexedFrame& frame, uint32_t* out, size_t stride)
{
    const uint32_t width = across.destination;
    const uint32_t count = downWindow.taps;
    const uint32_t shift = across.shift + down.shift;
    for (uint32_t y = 0; y < down.destination; ++y, out += stride) {
        for (uint32_t k = 0; k < count; ++k)
            taps[k] = row(frame, downWindow.first[y] + k);
        const uint16_t* weights = downWindow.weights.data() + size_t { y } * count;
        switch (count) {
        case 1: filterDown<1>(taps.data(), weights, 1, width, shift, out); break;
        case 2: filterDown<2>(taps.data(), weights, 2, width, shift, out); break;
        case 3: filterDown<3>(taps.data(), weights, 3, width, shift, out); break;
        case 4: filterDown<4>(taps.data(), weights, 4, width, shift, out); break;
        default: filterDown<0>(taps.data(), weights, count, width, shift, out); break;
        }
    }
}

} // namespace qm
