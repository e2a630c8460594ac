#include "assets/dfa_cif.h"
#include "assets/animation.h"
#include "assets/bytes.h"
#include "assets/rle.h"
#include "data/archive.h"
#include "data/palette.h"
#include "data/printable_text.h"
#include "export/dump_entries.h"
#include "export/dumps.h"
#include "export/entry_writers.h"
#include "export/output_folder.h"
#include "writers/tga_writer.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace qm {

namespace {

constexpr size_t kDfaHeaderSize = 12;
constexpr size_t kCifHeaderSize = 12;
constexpr uint16_t kCifRunLength = 0x0802;
constexpr uint16_t kCifRaw = 0x0000;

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
    const uint32_t frameCount = file.u16(0);
    const uint32_t width = file.u16(6);
    const uint32_t height = file.u16(8);
    const uint16_t compressedSize = file.u16(10);
    const size_t pixelCount = static_cast<size_t>(width) * height;
    if (!fitsFrameLimit(pixelCount, entry, "the animation", out.passed))
        return;

    std::vector<uint8_t> base(pixelCount);
    std::vector<uint8_t> work(pixelCount);
    const ByteView runs = file.from(kDfaHeaderSize);
    const size_t consumed = unpackRle(runs.data, runs.size, base.data(), pixelCount);
    // Each entry is decoded once per dump: told of at most once.
    reportDamagedEntry(std::string_view(entry.name, ::strnlen(entry.name, sizeof entry.name)),
                       checkDfaCompressedSize(consumed, compressedSize));

    FramesFile picture { out, entryBaseName(entry), true };
    if (!picture.begin(width, height, data.palettes.mainRgb.data()))
        return;
    picture.add(base.data());

    // The chunks are walked by their contents: the next begins after the
    // last patch of this one.
    size_t at = kDfaHeaderSize + compressedSize;
    for (uint32_t frame = 1; frame < frameCount; ++frame) {
        work = base;
        const uint32_t patchCount = file.u16(at + 2);
        at += 4;
        for (uint32_t p = 0; p < patchCount && at < file.size; ++p) {
            const size_t position = file.u16(at);
            const size_t length = file.u16(at + 2);
            at += 4;
            // Bytes beyond the picture are dropped; bytes beyond the entry do not exist.
            const size_t present = at < file.size ? std::min(length, file.size - at) : 0;
            if (position < pixelCount && present > 0)
                std::memcpy(work.data() + position, file.data + at, std::min(present, pixelCount - position));
            at += length;
        }
        picture.add(work.data());
    }
    picture.finish();
}

void writeCifImages(const DataSet& data, const ArchiveEntry& entry, EntryOutput& out)
{
    const EntryBytes read = data.read(entry.name);
    const ByteView file = bytesOf(read);
    const std::string baseName = entryBaseName(entry);

    size_t at = 0;
    for (uint32_t image = 0; at < file.size && !out.stopped(); ++image) {
        if (!file.holds(at, kCifHeaderSize))
            break; // a header cut short by the end of the file: nothing more to read
        const uint32_t width = file.u16(at + 4);
        const uint32_t height = file.u16(at + 6);
        const uint16_t encoding = file.u16(at + 8);
        const uint32_t dataLength = file.u16(at + 10);
        const ByteView coded { file.data + at + kCifHeaderSize,
                               std::min<size_t>(dataLength, file.size - at - kCifHeaderSize) };
        at += kCifHeaderSize + dataLength;

        const size_t pixelCount = static_cast<size_t>(width) * height;
        if (encoding != kCifRaw && encoding != kCifRunLength) {
            std::string what;
            appendFormatted(what, "an image of \"%s\": its encoding 0x%04X is not one that is written",
                            printableName(baseName).c_str(), encoding);
            out.passed.note(what, true);
            continue;
        }
        if (!fitsFrameLimit(pixelCount, entry, "an image", out.passed))
            continue;
        // Pixels the data does not reach stay 0.
        std::vector<uint8_t> pixels(pixelCount, 0);
        if (encoding == kCifRunLength)
            unpackRle(coded.data, coded.size, pixels.data(), pixelCount);
        else if (coded.size > 0 && pixelCount > 0)
            std::memcpy(pixels.data(), coded.data, std::min(coded.size, pixelCount));

        char number[16];
        std::snprintf(number, sizeof number, "%02u", image);
        if (out.pictures == PictureFormat::Png)
            out.add(writePngPicture(out.path(baseName + number + ".png"), width, height, pixels.data(),
                                    data.palettes.mainRgb.data()));
        else
            out.add(writeTga(out.path(baseName + number + ".tga").c_str(), width, height, pixels.data(), data.palettes.main));
    }
}

DumpTally dumpAnimations(const DataSet& data, const OutputFolder& output)
{
    makeOutputFolder(output, "Anims");
    EntryOutput out { output, "Anims", PictureFormat::AsDumped, "Animations" };
    for (uint32_t i = 0; i < data.archive.count() && !out.stopped(); ++i) {
        const ArchiveEntry& entry = data.archive.index[i];
        if (hasExtension(entry, ".DFA") && isUsableEntryName(entry, "Animations"))
            writeDfaAnimation(data, entry, out);
    }
    return out.tally;
}

DumpTally dumpWeaponImages(const DataSet& data, const OutputFolder& output)
{
    makeOutputFolder(output, "CIF");
    EntryOutput out { output, "CIF", PictureFormat::AsDumped, "Animations" };
    for (uint32_t i = 0; i < data.archive.count() && !out.stopped(); ++i) {
        const ArchiveEntry& entry = data.archive.index[i];
        if (hasExtension(entry, ".CIF") && isUsableEntryName(entry, "Animations"))
            writeCifImages(data, entry, out);
    }
    return out.tally;
}

} // namespace qm
