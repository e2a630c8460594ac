#include "assets/dfa_cif.h"
#include "assets/animation.h"
#include "assets/bytes.h"
#include "data/archive.h"
#include "data/palette.h"
#include "data/printable_text.h"
#include "export/dump_entries.h"
#include "export/dump_gif_sink.h"
#include "export/dump_pictures.h"
#include "export/dumps.h"
#include "export/output_folder.h"
#include "writers/tga_writer.h"

#include <cstdio>
#include <cstring>

namespace qm {

namespace {

bool fitsFrameLimit(uint64_t pixels, const ArchiveEntry& entry, const char* what)
{
    if (pixels <= kMaxFramePixels)
        return true;
    std::fprintf(stderr, "quellmar: Animations: skipping %s of \"%s\": %llu pixels are more than a frame can hold\n",
                 what, printableName(entryBaseName(entry)).c_str(), static_cast<unsigned long long>(pixels));
    return false;
}

// Writes one DFA: the base frame, then for each further frame the base with
// only that frame's own patches. Nothing is read outside the entry.
void dumpDfa(const DataSet& data, const OutputFolder& output, const ArchiveEntry& entry, DumpTally& tally)
{
    const ByteView file { data.archive.image.data() + entry.offset, entry.size };
    if (!fitsFrameLimit(static_cast<uint64_t>(file.u16(6)) * file.u16(8), entry, "the animation"))
        return;
    DumpGifSink gif(dumpPath(output, "Anims", entryBaseName(entry) + ".gif"));
    HeaderCheck check;
    if (!walkDfaFrames(data, entry, gif, check))
        return;
    // Each entry is decoded once per dump: told of at most once.
    reportDamagedEntry(std::string_view(entry.name, ::strnlen(entry.name, sizeof entry.name)), check);
    tally.add(gif.finish());
}

// Writes every image of one CIF file as "<base><nn>.tga".
void dumpCif(const DataSet& data, const OutputFolder& output, const ArchiveEntry& entry, DumpTally& tally)
{
    const std::string baseName = entryBaseName(entry);
    walkCifImages(data, entry, [&](const CifImage& image) {
        if (!fitsFrameLimit(static_cast<uint64_t>(image.width) * image.height, entry, "an image"))
            return true;
        char number[16];
        std::snprintf(number, sizeof number, "%02u", image.number);
        return tally.add(writeTga(dumpPath(output, "CIF", baseName + number + ".tga").c_str(), image.width, image.height,
                                  image.pixels, data.palettes.main));
    });
}

} // namespace

DumpTally dumpAnimations(const DataSet& data, const OutputFolder& output)
{
    makeOutputFolder(output, "Anims");
    DumpTally tally;
    for (uint32_t i = 0; i < data.archive.count() && !tally.stopped(); ++i) {
        const ArchiveEntry& entry = data.archive.index[i];
        if (hasExtension(entry, ".DFA") && isUsableEntryName(entry, "Animations"))
            dumpDfa(data, output, entry, tally);
    }
    return tally;
}

DumpTally dumpWeaponImages(const DataSet& data, const OutputFolder& output)
{
    makeOutputFolder(output, "CIF");
    DumpTally tally;
    for (uint32_t i = 0; i < data.archive.count() && !tally.stopped(); ++i) {
        const ArchiveEntry& entry = data.archive.index[i];
        if (hasExtension(entry, ".CIF") && isUsableEntryName(entry, "Animations"))
            dumpCif(data, output, entry, tally);
    }
    return tally;
}

} // namespace qm
