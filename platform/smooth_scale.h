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
//
// When both axes enlarge, SSE2 loops take the two taps each way (in
// smooth_scale_sse2.cpp); any other weights take plain loops.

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
    static constexpr uint64_t kEachLane = 0x0001000100010001u; // times a weight: the weight in every 16-bit lane

    // One axis as the definition reads: destination pixel d takes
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
        // Enlarging: the weight of pixel d's second tap, 0 when it has one.
        uint32_t fraction(uint32_t d) const;
    };

    // The same weights in windows of one length, `taps`, for every
    // destination pixel, each inside the source (with zero weights where
    // it was moved in from an edge): the plain loops then take the same
    // turns for every pixel.
    struct Window {
        uint32_t taps = 0;
        std::vector<uint32_t> first;
        std::vector<uint16_t> weights; // taps per destination pixel

        void make(const Axis& axis);
    };

    // A source row filtered across: for the SSE2 loops a 16-bit lane per
    // channel, for the plain loops a 32-bit lane.
    struct Row {
        std::vector<uint64_t> pixels;
        uint32_t source = UINT32_MAX;
    };

    void resize(uint32_t sourceWidth, uint32_t sourceHeight, uint32_t width, uint32_t height);
    void findWholeZoom();
    const uint64_t* row(const IndexedFrame& frame, uint32_t y);
    void anyAcross(const uint8_t* source, uint64_t* pixels) const;
    void anyDown(const IndexedFrame& frame, uint32_t* out, size_t stride);
    void twoTapsAcross(const uint8_t* source, uint64_t* pixels) const;
    void twoTapsDown(const IndexedFrame& frame, uint32_t* out, size_t stride);

    Axis across;
    Axis down;
    Window acrossWindow;                  // for the plain loops
    Window downWindow;
    bool twoTaps = false;                 // both axes enlarge: the SSE2 loops
    uint64_t colours[256] = {};           // the palette, one 16-bit lane per channel
    uint64_t packed[256] = {};            // the same for the SSE2 loops: 128 * colour + 64
    std::vector<uint64_t> columnWeights;  // the SSE2 loops: each column's weight f, in each lane
    std::vector<uint32_t> runEnds;        // the SSE2 loops: past the last column left of source pixel i + 1
    uint32_t wholeZoom = 0;               // the SSE2 loops: the zoom across when it is a whole one, else 0
    uint32_t phase = 0;                   // at that zoom: the first column not left of source pixel 0's centre
    std::vector<uint64_t> zoomWeights;    // at that zoom: the weights f (in each lane) of the columns between two centres
    std::vector<Row> ring;                // the source rows filtered across: row y in slot y % size
    std::vector<const uint64_t*> taps;    // the plain loops: the rows of one picture row's window
};

} // namespace qm
