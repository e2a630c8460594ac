#pragma once
// The animated GIF that the Animations and Creatures dumps make of the frames
// an animation walk hands over: opened at the walk's start with the walk's
// palette, one frame per frame, finished by the dump.

#include "export/dump_pictures.h"
#include "writers/gif_picture.h"

#include <string>
#include <utility>

namespace qm {

class DumpGifSink final : public FrameSink {
public:
    explicit DumpGifSink(std::string path) : path(std::move(path)) {}

    bool begin(uint32_t frameWidth, uint32_t frameHeight, uint32_t, const PaletteRgb& framePalette) override
    {
        width = frameWidth;
        height = frameHeight;
        palette = framePalette;
        opened = beginDumpGif(gif, path, width, height, palette.data(), true);
        return opened.ok;
    }
    bool frame(const uint8_t* pixels) override
    {
        writeDumpFrame(gif, width, height, pixels, palette.data());
        return true;
    }
    // Whether the file was written whole (or why not); a walk that never
    // began writes nothing and says so.
    Outcome finish()
    {
        if (!opened)
            return std::move(opened);
        return finishDumpGif(gif, path);
    }

private:
    std::string path;
    GifFile gif;
    uint32_t width = 0;
    uint32_t height = 0;
    PaletteRgb palette {};
    Outcome opened = Outcome::failure("nothing was decoded");
};

} // namespace qm
