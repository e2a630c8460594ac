/*
 * Exports two kinds of archive entry as pictures: ".DFA" animations below "Anims" and ".CIF"
 * images below "CIF". Each dump goes through the index and hands matching entries to its writer,
 * which decodes them with a walk function and passes the result on to the dump's EntryOutput. That
 * object carries the tally, the notes on what was passed over and the stop state that ends the
 * loop.
 */
#include "assets/dfa_cif.h"
#include "assets/animation.h"
#include "assets/bytes.h"
#include "data/archive.h"
#include "data/palette.h"
#include "data/printable_text.h"
#include "export/dump_entries.h"
#include "export/dumps.h"
#include "export/dump_pictures.h"
#include "export/entry_writers.h"
#include "export/frames_file_sink.h"
#include "export/output_folder.h"
#include "writers/tga_writer.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace qm {

namespace {

// The count is 64 bits wide, so callers widen one factor before multiplying: 65535 x 65535 is
// 4294836225, more than a 32-bit int holds. A count equal to kMaxFramePixels still fits; a larger
// one is noted and the dump goes on.
bool fitsFrameLimit(uint64_t pixels, const ArchiveEntry& entry, const char* what, PassedOver& passed)
{
    if (pixels <= kMaxFramePixels)
        return true;
    std::string text;
    appendFormatted(text, "%s of \"%s\": %llu pixels are more than a frame can hold", what,
                    printableName(entryBaseName(entry)).c_str(), static_cast<unsigned long long>(pixels));
    passed.note(text);
    return false;
}

} // namespace

// The base frame, then for each further frame the base with only that
// frame's own patches. Nothing is read outside the entry.
void writeDfaAnimation(const DataSet& data, const ArchiveEntry& entry, EntryOutput& out)
{
    const ByteView file { data.archive.image.data() + entry.offset, entry.size };
    if (!fitsFrameLimit(static_cast<uint64_t>(file.u16(6)) * file.u16(8), entry, "the animation", out.passed))
        return;
    FramesFileSink picture { out, entryBaseName(entry) };
    HeaderCheck check;
    if (!walkDfaFrames(data, entry, picture, check))
        return;
    // Each entry is decoded once per dump: told of at most once.
    reportDamagedEntry(std::string_view(entry.name, ::strnlen(entry.name, sizeof entry.name)), check);
    // Reached only when the walk succeeded; a walk that returns false leaves before the sink is
    // finished.
    picture.finish();
}

void writeCifImages(const DataSet& data, const ArchiveEntry& entry, EntryOutput& out)
{
    const std::string baseName = entryBaseName(entry);
    // The callback's result steers the walk: true asks for the next image, even after one was
    // skipped, and false ends it once the output has stopped.
    walkCifImages(data, entry, [&](const CifImage& image) {
        if (!image.knownEncoding) {
            std::string what;
            appendFormatted(what, "an image of \"%s\": its encoding 0x%04X is not one that is written",
                            printableName(baseName).c_str(), image.encoding);
            out.passed.note(what, true);
            return true;
        }
        if (!fitsFrameLimit(static_cast<uint64_t>(image.width) * image.height, entry, "an image", out.passed))
            return true;
        // Image 3 of "AXE" becomes "AXE03.png" or "AXE03.tga"; from 100 on the number takes more
        // digits.
        char number[16];
        std::snprintf(number, sizeof number, "%02u", image.number);
        if (out.pictures == PictureFormat::Png)
            out.add(writePngPicture(out.path(baseName + number + ".png"), image.width, image.height, image.pixels,
                                    data.palettes.mainRgb.data()));
        else
            out.add(writeTga(out.path(baseName + number + ".tga").c_str(), image.width, image.height, image.pixels,
                             data.palettes.main));
        return !out.stopped();
    });
}

DumpTally dumpAnimations(const DataSet& data, const OutputFolder& output)
{
    makeOutputFolder(output, "Anims");
    EntryOutput out { output, "Anims", PictureFormat::AsDumped, "Animations" };
    for (uint32_t i = 0; i < data.archive.count() && !out.stopped(); ++i) {
        const ArchiveEntry& entry = data.archive.index[i];
        // The extension is tested first, so an unusable name is reported only for entries this
        // dump would otherwise write.
        if (hasExtension(entry, ".DFA") && isUsableEntryName(entry, "Animations"))
            writeDfaAnimation(data, entry, out);
    }
    return out.tally;
}

DumpTally dumpWeaponImages(const DataSet& data, const OutputFolder& output)
{
    makeOutputFolder(output, "CIF");
    // Messages carry the name "Animations" because that menu command runs this dump after
    // dumpAnimations.
    EntryOutput out { output, "CIF", PictureFormat::AsDumped, "Animations" };
    for (uint32_t i = 0; i < data.archive.count() && !out.stopped(); ++i) {
        const ArchiveEntry& entry = data.archive.index[i];
        if (hasExtension(entry, ".CIF") && isUsableEntryName(entry, "Animations"))
            writeCifImages(data, entry, out);
    }
    return out.tally;
}

} // namespace qm
