#pragma once
// Where the files of one archive entry go, and in which form: the dumps and
// --extract hand the same writers (entry_writers.h) an EntryOutput, so an
// entry written on its own is byte for byte the file its dump writes.

#include "export/dumps.h"
#include "export/output_folder.h"
#include "writers/gif_file.h"

#include <cstdint>
#include <string>

namespace qm {

// Pictures as the dumps write them (GIF, or TGA for weapon images), or as PNG.
enum class PictureFormat { AsDumped, Png };

// Parts of an entry a writer passes over although the disk took everything
// (an animation too large, a sound without samples, a compressed picture).
// A dump tells each on standard error and goes on; --extract reports the first.
struct PassedOver {
    const char* command = nullptr; // the dump that tells them ("Animations"); null: none is told here
    std::string first;             // "skipping ..." for the first part passed over; empty when none was

    // `what` follows "skipping " in the line. The dumps have always passed
    // over a quiet part without a word.
    void note(const std::string& what, bool quiet = false);
};

struct EntryOutput {
    EntryOutput(const OutputFolder& place, const char* below, PictureFormat format, const char* command = nullptr)
        : output(place), folder(below), pictures(format), passed { command, {} }
    {
    }

    const OutputFolder& output;
    const char* folder;     // below the output place ("Anims"); null: the output place itself
    PictureFormat pictures;
    DumpTally tally;        // files written whole, and the first that could not be
    PassedOver passed;

    // The path of `fileName` in this output's folder.
    std::string path(const std::string& fileName) const;
    bool stopped() const { return tally.stopped(); }
    // Counts a file written whole, or keeps the first failure.
    void add(Outcome written) { tally.add(std::move(written)); }
};

// One picture of equally sized frames in one palette, named `stem` plus the
// format's extension: one GIF (animated when asked, as the dumps write it),
// or PNG files, one per frame of an animation ("<stem>00.png", ...).
class FramesFile {
public:
    FramesFile(EntryOutput& output, std::string stem, bool animated) : out(output), name(std::move(stem)), animation(animated) {}

    // `rgb` (768 bytes) must outlive the file. False when nothing more is to
    // be written (the failure is in the output's tally).
    bool begin(uint32_t width, uint32_t height, const uint8_t* rgb);
    void add(const uint8_t* pixels);
    void finish();

private:
    EntryOutput& out;
    std::string name;
    bool animation;
    GifFile gif;
    std::string gifPath;
    uint32_t pictureWidth = 0;
    uint32_t pictureHeight = 0;
    const uint8_t* colours = nullptr;
    uint32_t frames = 0;
};

// One still picture as PNG; a failure names the file and says why.
Outcome writePngPicture(const std::string& path, uint32_t width, uint32_t height, const uint8_t* pixels, const uint8_t* rgb);

} // namespace qm
