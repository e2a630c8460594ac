#pragma once
// "Smooth Blit": the palettised frame filtered to any picture size.
//
// Each axis is filtered on its own, from a source of S pixels to D pixels:
// - D >= S (enlarging, or the same size): bilinear. The centre of
//   destination pixel d lies at source position p = (d + 0.5) * S / D - 0.5,
//   clamped to [0, S - 1] and rounded to 64ths of a pixel (halves up). With
//   p = i + f / 64, the pixel takes 64 - f of source pixel i and f of i + 1.
// - D < S (shrinking): the area average. Destination pixel d covers the
//   source span [d * S / D, (d + 1) * S / D); each source pixel weighs the
//   part of the span it covers, in 256ths: round(256 * C(i + 1) / S) -
//   round(256 * C(i) / S), C(x) being the length of the span before source
//   position x (halves up), so that the weights add up to 256.
// Each channel of a picture pixel is sum(wx * wy * colour) / (Tx * Ty),
// rounded to the nearest (halves up), Tx and Ty being the axes' totals (64
// or 256). Everything is exact integer arithmetic, so every path draws the
// same picture.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace qm {

struct IndexedFrame;

class SmoothScaler {
public:
    // Draws the frame at width x height into `out` (rows `stride` pixels
    // apart) as 0xFFRRGGBB. The weights and rows are kept, so that nothing
    // is allocated while the sizes stay the same.
    void scale(const IndexedFrame& frame, uint32_t width, uint32_t height, uint32_t* out, size_t stride);

private:
    // One axis's weights, for any filter path: destination pixel d takes
    // weights[offset[d] + k] of source pixel first[d] + k, for k below
    // offset[d + 1] - offset[d]. The weights add up to 1 << shift.
    struct Axis {
        uint32_t source = 0;
        uint32_t destination = 0;
        uint32_t shift = 0;
        std::vector<uint32_t> first;
        std::vector<uint32_t> offset;
        std::vector<uint16_t> weights;

        void make(uint32_t sourceSize, uint32_t destinationSize);
    };

    // A filtered source row, kept while the next picture rows need it.
    struct Row {
        std::vector<uint64_t> pixels;
        uint32_t source = UINT32_MAX;
        uint64_t used = 0;
    };

    void resize(uint32_t sourceWidth, uint32_t sourceHeight, uint32_t width, uint32_t height);
    const Row& row(const IndexedFrame& frame, uint32_t y);
    void bilinear(const IndexedFrame& frame, uint32_t* out, size_t stride);
    void anyFilter(const IndexedFrame& frame, uint32_t* out, size_t stride);

    Axis across;
    Axis down;
    bool fast = false;                    // both axes enlarge: the two-tap loops
    uint64_t colours[256] = {};           // the palette, one 16-bit lane per channel
    uint64_t packed[256] = {};            // the same for the two-tap loops: 128 * colour + 64
    std::vector<uint64_t> columnWeights;  // the two-tap loops' weight f, in each lane
    std::vector<uint32_t> runEnds;        // the two-tap loops: past the last picture column left of source pixel i + 1
    std::vector<uint64_t> sums;           // the vertical sums of one picture row, two lanes of 32 bits each
    Row rows[2];
    uint64_t uses = 0;
};

} // namespace qm
