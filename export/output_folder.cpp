#include "export/output_folder.h"

#include "data/archive.h"
#include "data/printable_text.h"
#include "platform/files.h"

#include <cerrno>
#include <cstring>
#include <vector>

namespace qm {

std::string outputFolder;

namespace {

Outcome refuse(const std::string& path, int error)
{
    return Outcome::failure("cannot write " + printablePath(path) + ": " + std::strerror(error)
                            + (outputFolder.empty() ? "; use --output DIR to write the dumps elsewhere" : ""));
}

} // namespace

std::string outputRoot() { return outputFolder.empty() ? dataFolder : outputFolder; }

std::vector<std::string_view> outputPlacesOf(std::string_view places)
{
    std::vector<std::string_view> list;
    while (!places.empty()) {
        const size_t comma = places.find(", ");
        list.push_back(places.substr(0, comma));
        places = comma == std::string_view::npos ? std::string_view() : places.substr(comma + 2);
    }
    return list;
}

void setOutputFolder(std::string_view folder)
{
    outputFolder = withTrailingSeparator(std::string(folder));
}

std::string outputPath(std::string_view name)
{
    // dataPath finds an existing folder whatever its letter case, so the files
    // written later through outputPath land in the same folder.
    return outputFolder.empty() ? dataPath(name) : resolvePath(outputFolder, name);
}

std::string screenshotFile()
{
    if (outputFolder.empty())
        return "screen.gif";
    makeFolders(outputFolder);
    return outputPath("screen.gif");
}

bool makeOutputFolder(const char* name)
{
    if (name == nullptr || name[0] == '\0')
        return false;
    return makeFolder(outputPath(name));
}

Outcome prepareDumpOutput(std::string_view places)
{
    const std::string root = outputRoot();
    if (!outputFolder.empty() && !makeFolders(outputFolder))
        return refuse(outputFolder, errno);
    std::vector<std::string> folders;
    for (std::string_view place : outputPlacesOf(places)) {
        const bool folder = !place.empty() && place.back() == '/';
        const std::string path = outputPath(folder ? place.substr(0, place.size() - 1) : place);
        if (const int error = writeAccessError(path, folder, root))
            return refuse(folder ? path + "/" : path, error);
        if (folder)
            folders.push_back(path);
    }
    for (const std::string& folder : folders) {
        if (!makeFolder(folder))
            return refuse(folder + "/", errno);
    }
    return Outcome::success();
}

} // namespace qm
