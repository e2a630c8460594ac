/*
 * Runs the --list and --extract commands and turns their results into messages and an exit status.
 * Listing loads the archive and prints its index. Extracting goes through stages that each end the
 * run on failure: split the names, load the archive, find every entry, prepare the output folder,
 * then export the entries in the order given.
 */
#include "export/extract_cli.h"

#include "data/data_set.h"
#include "data/printable_text.h"
#include "export/dump_cli.h"
#include "export/dump_entries.h"

namespace qm {

int listEntriesFromCommandLine(std::string_view dataFolder, std::ostream& out, std::ostream& err)
{
    DataSet data;
    if (!loadDataForCommandLine(dataFolder, data, err))
        return 1;
    for (const ArchiveEntry& entry : data.archive.index)
        out << printableName(entryName(entry)) << '\t' << printableName(entryKind(entry)) << '\t' << entry.size << '\t'
            << entry.offset << '\n';
    // Output may sit in the stream's buffer until now, so the flush is what brings a full disk or
    // closed pipe to light before success is returned.
    if (!out.flush()) {
        err << "quellmar: --list: the list could not be written to standard output\n";
        return 1;
    }
    return 0;
}

// Names are taken as written, with spaces and duplicates kept. On failure `names` still holds
// those before the empty one.
bool splitEntryNames(std::string_view list, std::vector<std::string>& names, std::string& message)
{
    names.clear();
    size_t start = 0;
    for (;;) {
        const size_t comma = list.find(',', start);
        // For 'TORCH.DFA,BELL.VOC' the comma is at 9, so the first name is 9 characters long and
        // the next starts at 10. After a trailing comma, start equals the list's length; substr
        // allows that and gives an empty name, which is refused.
        const std::string_view name = list.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        if (name.empty()) {
            message = "--extract needs entry names, separated by commas (e.g. 'TORCH.DFA,BELL.VOC')";
            return false;
        }
        names.emplace_back(name);
        if (comma == std::string_view::npos)
            return true;
        start = comma + 1;
    }
}

int extractEntriesFromCommandLine(std::string_view dataFolder, std::string_view names, EntryForm form,
                                  const OutputFolder& output, std::ostream& out, std::ostream& err)
{
    std::vector<std::string> wanted;
    std::string message;
    // Checked before the archive is loaded, so a malformed list fails without reading any data.
    if (!splitEntryNames(names, wanted, message)) {
        err << "quellmar: " << message << '\n';
        return 1;
    }
    DataSet data;
    if (!loadDataForCommandLine(dataFolder, data, err))
        return 1;
    // Every name is looked up before anything is written, so that a mistyped
    // one leaves no half of the job done.
    std::vector<const ArchiveEntry*> entries;
    for (const std::string& name : wanted) {
        const int32_t found = data.find(name.c_str());
        if (found < 0) {
            err << "quellmar: --extract: no entry named '" << printablePath(name) << "'\n";
            return 1;
        }
        // These pointers lead into data.archive.index, so the index must not change until the last
        // entry is written.
        entries.push_back(&data.archive.index[static_cast<size_t>(found)]);
    }
    // Empty DumpPlaces name no folder or file to check, so this only makes the chosen folder, and
    // does nothing when none was chosen.
    if (Outcome prepared = prepareDumpOutput(output, DumpPlaces {}); !prepared) {
        err << "quellmar: --extract: " << prepared.reason << '\n';
        return 1;
    }
    for (const ArchiveEntry* entry : entries) {
        const std::string name = printableName(entryName(*entry));
        const EntryExport written = exportEntry(data, *entry, form, output);
        if (written.tally.stopped()) {
            err << "quellmar: --extract: '" << name << "': " << written.tally.failure.reason << '\n';
            return 1;
        }
        // A passed-over part ends the run too, even if other files of this entry were written.
        if (!written.passedOver.empty()) {
            err << "quellmar: --extract: '" << name << "': " << written.passedOver << "; --raw writes the entry as stored\n";
            return 1;
        }
        // std::endl flushes, so each line is out before the next entry starts.
        out << name << ": " << written.tally.files << (written.tally.files == 1 ? " file" : " files") << " written to "
            << output.root() << std::endl;
    }
    return 0;
}

} // namespace qm
