/*
 * Carries the output of the entry writers to disk and keeps count of it. A FramesFile takes begin,
 * then add per frame, then finish, and hides whether the frames go into one GIF or into separate
 * PNG files. Both forms report through the EntryOutput's tally, which also tells later PNG frames
 * to stop.
 */
#include "export/entry_output.h"

#include "data/printable_text.h"
#include "export/dump_entries.h"
#include "platform/png_file.h"
#include "writers/gif_picture.h"
#include "writers/whole_file.h"

#include <cstdio>

namespace qm {

// A quiet part is still recorded in `first`, so an export of one entry reports it although the
// dumps say nothing.
void PassedOver::note(const std::string& what, bool quiet)
{
    if (first.empty())
        first = "skipping " + what;
    if (command != nullptr && !quiet)
        std::fprintf(stderr, "quellmar: %s: skipping %s\n", command, what.c_str());
}

std::string EntryOutput::path(const std::string& fileName) const
{
    return folder != nullptr ? dumpPath(output, folder, fileName) : output.path(fileName);
}

Outcome writePngPicture(const std::string& path, uint32_t width, uint32_t height, const uint8_t* pixels, const uint8_t* rgb)
{
    if (width == 0 || height == 0)
        return Outcome::failure("cannot write '" + printablePath(path) + "': a PNG holds at least one pixel");
    const int error = writeIndexedPng(path, width, height, pixels, rgb);
    return error == 0 ? Outcome::success() : fileWriteFailure(path, error);
}

bool FramesFile::begin(uint32_t width, uint32_t height, const uint8_t* rgb)
{
    // Kept for both formats, since add needs the size and palette again for each frame.
    pictureWidth = width;
    pictureHeight = height;
    colours = rgb;
    if (out.pictures == PictureFormat::Png)
        return !out.stopped();
    gifPath = out.path(name + ".gif");
    if (Outcome opened = beginDumpGif(gif, gifPath, width, height, rgb, animation); !opened) {
        out.add(std::move(opened));
        return false;
    }
    return true;
}

void FramesFile::add(const uint8_t* pixels)
{
    if (out.pictures != PictureFormat::Png) {
        writeDumpFrame(gif, pictureWidth, pictureHeight, pixels, colours);
        return;
    }
    // add has no result, so a caller may go on after a failure; the remaining frames are then
    // dropped here.
    if (out.stopped())
        return;
    std::string file = name;
    if (animation) {
        char number[16];
        // Frame 7 of stem TORCH becomes TORCH07.png and frame 123 becomes TORCH123.png. A still
        // gets no number, so a second frame would reuse its file name.
        std::snprintf(number, sizeof number, "%02u", frames);
        file += number;
    }
    out.add(writePngPicture(out.path(file + ".png"), pictureWidth, pictureHeight, pixels, colours));
    ++frames;
}

void FramesFile::finish()
{
    // A GIF enters the tally once, here; PNG files were counted one by one in add.
    if (out.pictures != PictureFormat::Png)
        out.add(finishDumpGif(gif, gifPath));
}

} // namespace qm
