#pragma once
// An animation walk's frames written as the dumps and --extract write an
// animation: a FramesFile begun with the walk's size and palette, one frame
// per frame, finished by the writer.

#include "export/dump_pictures.h"
#include "export/entry_output.h"

#include <string>
#include <utility>

namespace qm {

class FramesFileSink final : public FrameSink {
public:
    FramesFileSink(EntryOutput& out, std::string stem) : file(out, std::move(stem), true) {}

    bool begin(uint32_t width, uint32_t height, uint32_t, const PaletteRgb& framePalette) override
    {
        palette = framePalette; // the file reads its colours until it is finished
        began = file.begin(width, height, palette.data());
        return began;
    }
    bool frame(const uint8_t* pixels) override
    {
        file.add(pixels);
        return true;
    }
    // Ends the file, when the walk began one.
    void finish()
    {
        if (began)
            file.finish();
    }

private:
    FramesFile file;
    PaletteRgb palette {};
    bool began = false;
};

} // namespace qm
