#pragma once
// The GIF files of the dumps: one picture, or an animation of equally sized
// frames, all in one palette that is both the global and each frame's local
// colour table, with code size 8.

#include "core/outcome.h"
#include "writers/gif_file.h"

#include <cstdint>
#include <string>

namespace qm {

// Every frame of a dump's animation shows this many hundredths of a second.
inline constexpr uint16_t kDumpFrameDelay = 25;

// Opens `path` and writes the header with `rgb` (768 bytes). With a delay
// (animations) every later control block carries it and one control block
// precedes the first frame. A failure says why: the file cannot be created.
Outcome beginDumpGif(GifFile& gif, const std::string& path, uint32_t width, uint32_t height, const uint8_t* rgb,
                     bool animated, uint16_t delay = kDumpFrameDelay);

// Writes one width x height frame (row length width) with `rgb` as its
// local table.
void writeDumpFrame(GifFile& gif, uint32_t width, uint32_t height, const uint8_t* pixels, const uint8_t* rgb);

// Ends the file and writes it whole under `path`; a failure names the file
// and says why (the system's reason when the disk refused it).
Outcome finishDumpGif(GifFile& gif, const std::string& path);

} // namespace qm
