/*
 * Writes one archive entry by choosing a writer for it and passing back what that writer reports.
 * exportEntry builds an EntryOutput, hands it to one writer, and returns the tally and the first
 * passed-over part left in it. The stored form is settled first, then textures, then the extension
 * table, with the raw bytes as the fallback.
 */
#include "export/entry_export.h"

#include "export/dump_entries.h"
#include "export/entry_writers.h"
#include "writers/whole_file.h"

#include <cstring>

namespace qm {

namespace {

// The kinds the dumps write, each by its writer.
struct KindWriter {
    const char* extension;
    void (*write)(const DataSet& data, const ArchiveEntry& entry, EntryOutput& out);
};

constexpr KindWriter kKindWriters[] = {
    { ".INF", writeInfText },      { ".MIF", writeMapText },      { ".DFA", writeDfaAnimation },
    { ".CIF", writeCifImages },    { ".CFA", writeCfaAnimation }, { ".IMG", writeImgPicture },
    { ".VOC", writeVocSound },
};

void writeStoredBytes(const DataSet& data, const ArchiveEntry& entry, EntryOutput& out)
{
    out.add(writeWholeFile(out.path(entryName(entry)).c_str(), data.archive.image.data() + entry.offset, entry.size,
                           nullptr, 0));
}

} // namespace

std::string entryKind(const ArchiveEntry& entry) { return kindOfName(entryName(entry)); }

EntryExport exportEntry(const DataSet& data, const ArchiveEntry& entry, EntryForm form, const OutputFolder& output)
{
    // The null folder puts the files in the root of `output`; with no command set, passed-over
    // parts are kept without a line on standard error.
    EntryOutput out { output, nullptr, form == EntryForm::Png ? PictureFormat::Png : PictureFormat::AsDumped };
    if (!entryNameIsUsable(entry)) {
        out.add(Outcome::failure("its name cannot be a file name"));
        return { out.tally, {} };
    }
    if (form == EntryForm::Stored) {
        writeStoredBytes(data, entry, out);
    } else if (isTextureEntry(entry)) {
        // Tested before the table, because an .IMG of whole tiles would otherwise match the .IMG
        // row there.
        writeTextureSheets(data, entry, out);
    } else {
        // Stays in force when no row matches, as for a .SET that is not a texture.
        void (*write)(const DataSet&, const ArchiveEntry&, EntryOutput&) = writeStoredBytes;
        for (const KindWriter& kind : kKindWriters)
            if (hasExtension(entry, kind.extension))
                write = kind.write;
        write(data, entry, out);
    }
    return { out.tally, out.passed.first };
}

} // namespace qm
