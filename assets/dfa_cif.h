#pragma once
// DFA scenery animations (a run-length coded base picture plus one patch
// chunk per further frame) and CIF weapon images (a chain of frames, each
// with its own size and display offset).
//
// A header consistency check that fails (e.g. compressedSize ==
// pHeader->CompressedSize) is returned to the caller, who tells the user
// (assets/damage_reports.h); decoding goes on with the data as decoded.

#include "assets/animation.h"
#include "assets/bytes.h"
#include "assets/damage_reports.h"
#include "data/data_set.h"

#include <cstddef>
#include <cstdint>

namespace qm {

// Width, height and frame count of a DFA file (zero for no bytes).
AnimationSize readDfaHeader(ByteView file);

// Decodes frame `frame` of a DFA file: the base picture with only the
// patches of chunk `frame` written over it (frame 0: the base alone). The
// width * height picture goes into `destination` with row length rowLength.
// Writes nothing when width or height differ from the header's, when the
// picture exceeds kMaxFramePixels, or when the rows do not fit
// destinationSize. Patch bytes outside the picture are dropped. Returns the
// CompressedSize check of the frame decoded (held when nothing was).
HeaderCheck decodeDfaFrame(ByteView file, uint32_t width, uint32_t height, uint32_t rowLength, uint32_t frame,
                           uint8_t* destination, size_t destinationSize);

// loadAnimation for DFA bytes (the set already emptied). Results as
// loadAnimation, the reasons without the entry's name; `check` is the
// CompressedSize check of the base picture.
Outcome loadDfaFrames(AnimationSet& set, ByteView file, HeaderCheck& check);

// Fails when the base picture's runs took a different number of bytes than
// the header's CompressedSize.
HeaderCheck checkDfaCompressedSize(size_t compressedSize, uint16_t headerCompressedSize);

struct CifFrameInfo {
    uint32_t width = 0;
    uint32_t height = 0;
    int32_t offsetX = 0;
    int32_t offsetY = 0;
};

// Size and display offset of frame `frame` of a CIF file. False when the
// file has no such frame (also when the frame's header is cut short, and
// for no bytes).
bool readCifFrameInfo(ByteView file, uint32_t frame, CifFrameInfo& info);

// Decodes frame `frame` of a CIF file into `destination`, rows of
// `width` pixels at row length width + 1. Encoding 0x0802 is run-length
// coded, any other encoding raw. Pixels the data does not reach are 0.
// Writes nothing when the frame does not exist, exceeds kMaxFramePixels, or
// its rows do not fit destinationSize. Returns the first of the frame's
// Width and Height checks against width and height that failed.
HeaderCheck decodeCifFrame(ByteView file, uint32_t width, uint32_t height, uint32_t frame, uint8_t* destination,
                           size_t destinationSize);

// Destroys the set, allocates frameCount frames and fills frame i with frame
// i of `data`'s file `name` (a loose file first), its size and display offset; the set's width and height are
// frame 0's. Frames the file does not hold (or a file found nowhere), and
// frames beyond kMaxFramePixels, stay empty. A success when every frame
// asked for is loaded; otherwise the reason, naming the entry (not found,
// fewer frames than asked for, a frame too large). No edges are filled:
// nothing draws them.
Outcome loadWeaponImages(const DataSet& data, AnimationSet& set, const char* name, uint32_t frameCount);

} // namespace qm
