#pragma once
// What the picture, animation, text and map dumps decode from one archive
// entry, before anything is written: the dumps and --extract write it to
// files, and the archive browser shows the very same pixels, palette and
// text.

#include "assets/damage_reports.h"
#include "core/outcome.h"
#include "data/data_set.h"
#include "data/palette.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace qm {

// Frames of one size in one palette, 8-bit palette indices with rows of
// `width` pixels; one frame for a still picture.
struct IndexedFrames {
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<std::vector<uint8_t>> frames;
    PaletteRgb palette {};
};

// The picture the Images dump writes for an ".IMG" entry (a loose file of
// its name first): its own palette when it has one, else the main one.
// Pixels a short file lacks are 0. A failure, naming the entry, for a
// compressed picture (the dump passes it over).
OutcomeOf<IndexedFrames> imageDumpPicture(const DataSet& data, const ArchiveEntry& entry);

// The 13 rows of a light table's file ("FOG", "NORMAL"), one palette index
// per pixel, 256 x 13 in the main palette.
IndexedFrames lightTableDumpPicture(const DataSet& data, const char* baseName);

// Where the animation walks below hand their frames: the Animations and
// Creatures dumps and --extract write them (frames_file_sink.h), the
// browser keeps them.
class FrameSink {
public:
    virtual ~FrameSink() = default;
    // Called once before the frames, with the header's size and frame count
    // and the palette they are shown in; false: no frames are wanted.
    virtual bool begin(uint32_t width, uint32_t height, uint32_t frameCount, const PaletteRgb& palette) = 0;
    // Each frame in order, rows of `width` pixels; false stops the walk.
    virtual bool frame(const uint8_t* pixels) = 0;
};

// The frames the Animations dump writes for a ".DFA" entry (the archive's
// copy): the base picture, then for each further frame the base with only
// that frame's own patches. `check` is the header's CompressedSize check. A
// failure, naming the entry, when a frame is larger than a frame may be
// (then nothing reaches the sink).
Outcome walkDfaFrames(const DataSet& data, const ArchiveEntry& entry, FrameSink& sink, HeaderCheck& check);

// The frames the Creatures dump writes for a ".CFA" entry (the archive's
// copy), in the main palette (ghosts and wraiths with their grey ramp),
// however many the header gives. A failure, naming the entry, for frames larger than the dump's
// frame buffer (then nothing reaches the sink).
Outcome walkCreatureFrames(const DataSet& data, const ArchiveEntry& entry, FrameSink& sink);

// One image of a ".CIF" file as the Animations dump writes it.
struct CifImage {
    uint32_t number = 0; // the image's place in the file
    uint32_t width = 0;
    uint32_t height = 0;
    uint16_t encoding = 0;
    bool knownEncoding = false;      // raw or run-length coded; others have no pixels
    bool tooLarge = false;           // more pixels than a frame may hold: no pixels
    const uint8_t* pixels = nullptr; // rows of `width`, in the main palette
};

// Each image of a ".CIF" entry (a loose file of its name first) in file
// order, until `visit` returns false.
void walkCifImages(const DataSet& data, const ArchiveEntry& entry, const std::function<bool(const CifImage&)>& visit);

// The text the Info dump writes for an ".INF" entry: the archive's copy,
// descrambled.
std::string infoDumpText(const DataSet& data, const ArchiveEntry& entry);

// The text the Maps dump writes for a ".MIF" file's bytes: chunk by chunk,
// with hex dumps, lines ending in CR LF.
std::string mapListing(const uint8_t* bytes, size_t length);

} // namespace qm
