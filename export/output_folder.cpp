/*
 * Decides where output files go and makes the folders for them. An OutputFolder resolves names
 * below the chosen folder, or below the data folder when none was chosen. prepareDumpOutput is
 * meant to run before any file is written: it checks each place first and only then creates the
 * place folders.
 */
#include "export/output_folder.h"

#include "data/printable_text.h"
#include "platform/files.h"

#include <cerrno>
#include <cstring>
#include <vector>

namespace qm {

namespace {

// The error comes in as a number, so building the message cannot change it before strerror reads
// it.
Outcome refuse(const OutputFolder& output, const std::string& path, int error)
{
    return Outcome::failure("cannot write " + printablePath(path) + ": " + std::strerror(error)
                            + (output.chosen.empty() ? "; use --output DIR to write the dumps elsewhere" : ""));
}

} // namespace

OutputFolder::OutputFolder(std::string_view data, std::string_view chosenFolder)
    : dataFolder(data.empty() ? std::string("./") : withTrailingSeparator(std::string(data)))
    , chosen(withTrailingSeparator(std::string(chosenFolder)))
{
}

std::string OutputFolder::path(std::string_view name) const
{
    // An existing folder is found whatever its letter case, so the files
    // written later through path() land in the same folder.
    return resolvePath(root(), name);
}

std::string DumpPlaces::text(std::string_view prefix) const
{
    std::string text;
    for (const char* name : names) {
        if (name == nullptr)
            continue;
        // Tests the text, not the position, so an empty first slot leaves no leading comma. With
        // prefix "out/", the places "Anims/" and "CIF/" give "out/Anims/, out/CIF/".
        if (!text.empty())
            text += ", ";
        text.append(prefix).append(name);
    }
    return text;
}

std::string screenshotFile(const OutputFolder& output)
{
    if (output.chosen.empty())
        return "screen.gif";
    // The result is not looked at: the path is returned either way, and a missing folder shows
    // when the file is written.
    makeFolders(output.chosen);
    return output.path("screen.gif");
}

bool makeOutputFolder(const OutputFolder& output, const char* name)
{
    if (name == nullptr || name[0] == '\0')
        return false;
    return makeFolder(output.path(name));
}

Outcome prepareDumpOutput(const OutputFolder& output, const DumpPlaces& places)
{
    const std::string& root = output.root();
    // Made before the checks, so that they meet an existing root; it stays even if a place is then
    // refused.
    if (!output.chosen.empty() && !makeFolders(output.chosen))
        return refuse(output, output.chosen, errno);
    std::vector<std::string> folders;
    for (const char* name : places.names) {
        if (name == nullptr)
            continue;
        const std::string_view place = name;
        // "Anims/" is a folder and is looked up as "Anims"; "GlobalIndex.txt" is a file. Messages
        // put the slash back.
        const bool folder = !place.empty() && place.back() == '/';
        const std::string path = output.path(folder ? place.substr(0, place.size() - 1) : place);
        if (const int error = writeAccessError(path, folder, root))
            return refuse(output, folder ? path + "/" : path, error);
        if (folder)
            folders.push_back(path);
    }
    // A separate pass, so that when "CIF/" is refused above, "Anims/" has not been made already.
    for (const std::string& folder : folders) {
        if (!makeFolder(folder))
            return refuse(output, folder + "/", errno);
    }
    return Outcome::success();
}

} // namespace qm
