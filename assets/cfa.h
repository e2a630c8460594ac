#pragma once
// CFA animations: frames of packed rows (1 to 8 bits per pixel) run-length
// coded as one stream, pixel values translated by a table in the header.

#include "assets/animation.h"
#include "assets/bytes.h"

#include <cstddef>
#include <cstdint>

namespace qm {

// The header of a CFA file; all zero for no bytes. Fields beyond the end of
// a short file read as 0.
AnimationSize readCfaHeader(ByteView file);

// Decodes frame `frame` of the CFA file into `destination` (row length
// `width`). Writes nothing when the frame number is not below the header's
// frame count, when width or height differ from the header's, or when
// width * height exceeds destinationSize; otherwise the width * height bytes
// are cleared first, so pixels a row does not yield stay 0.
void decodeCfaFrame(ByteView file, uint32_t width, uint32_t height, uint32_t frame, uint8_t* destination, size_t destinationSize);

// loadAnimation for CFA bytes (the set already emptied): decodes the stream
// once for all frames. Results as loadAnimation, the reasons without the
// entry's name.
Outcome loadCfaFrames(AnimationSet& set, ByteView file);

} // namespace qm
