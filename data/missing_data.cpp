/*
 * Works out what a data folder lacks and words it for the user. findMissingData probes the disk
 * and fills a MissingData; missingDataLine and missingDataBoxText only format that record, as one
 * line or as several. Both pick their wording by whether archiveProblem is empty, so the archive's
 * failure leads and the loose files follow it.
 */
#include "data/missing_data.h"

#include "data/font.h"
#include "data/printable_text.h"
#include "platform/files.h"

#include <cstdio>

namespace qm {

namespace {

constexpr char kDark[] = "the dungeon stays dark and silent";
constexpr char kDemoHint[] = "run.sh without a DATAFOLDER starts on the demo data";

// The file is opened as well as examined, because a regular file may still refuse reading for lack
// of permission. The type is checked first: on Linux fopen can succeed on a directory, and opening
// a pipe could wait.
bool isReadableFile(const std::string& path)
{
    uint64_t size = 0;
    if (!isRegularFile(path, size))
        return false;
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return false;
    std::fclose(file);
    return true;
}

std::string joined(const std::vector<std::string>& names)
{
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : ", ") + name;
    return text;
}

} // namespace

std::vector<std::string> looseDataFiles()
{
    std::vector<std::string> names { "Pal.col", "Charsht.col" };
    for (const FontFile& font : kFontFiles)
        names.emplace_back(font.fileName);
    names.insert(names.end(), { "NORMAL.LGT", "FOG.LGT", "WATERANI.RCI" });
    return names;
}

MissingData findMissingData(const std::string& folder, const Outcome& archive)
{
    MissingData missing;
    missing.folder = folder;
    // An empty archiveProblem means the archive was read, so a failure that came without a reason
    // must be given some text here.
    if (!archive)
        missing.archiveProblem = archive.reason.empty() ? std::string("it cannot be read") : archive.reason;
    for (const std::string& name : looseDataFiles())
        if (!isReadableFile(resolvePath(folder, name)))
            missing.looseFiles.push_back(name);
    return missing;
}

// Expects something to be missing, so check any() first: with an empty archiveProblem and no loose
// files it would still say "missing in", followed by no names.
std::string missingDataLine(const MissingData& missing)
{
    const std::string folder = printablePath(missing.folder);
    if (missing.archiveProblem.empty())
        return "missing in " + folder + ": " + joined(missing.looseFiles) + "; the program runs without them";
    std::string line = "no readable Global.BSA in " + folder + ": " + missing.archiveProblem;
    if (!missing.looseFiles.empty())
        line += "; also missing: " + joined(missing.looseFiles);
    return line + "; " + kDark + "; " + kDemoHint;
}

std::string missingDataBoxText(const MissingData& missing)
{
    const std::string folder = printablePath(missing.folder);
    if (missing.archiveProblem.empty())
        return "Missing in " + folder + ": " + joined(missing.looseFiles) + "\nThe program runs without them.";
    std::string text = "No readable Global.BSA in " + folder + "\nReason: " + missing.archiveProblem;
    if (!missing.looseFiles.empty())
        text += "\nAlso missing: " + joined(missing.looseFiles);
    return text + "\nThe dungeon stays dark and silent.\nTo walk the demo data instead, start ./run.sh without a DATAFOLDER.";
}

} // namespace qm
