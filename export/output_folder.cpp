#include "export/output_folder.h"

#include "data/archive.h"
#include "platform/files.h"

#include <cstdio>
#include <vector>

namespace qm {

std::string outputFolder;

namespace {

void refuse(const char* commandName, const std::string& path)
{
    std::fprintf(stderr, "quellmar: %s: cannot write %s%s\n", commandName, path.c_str(),
                 outputFolder.empty() ? "; use --output DIR to write the dumps elsewhere" : "");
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

bool prepareDumpOutput(std::string_view places, const char* commandName)
{
    const std::string root = outputRoot();
    if (!outputFolder.empty() && !makeFolders(outputFolder)) {
        refuse(commandName, outputFolder);
        return false;
    }
    std::vector<std::string> folders;
    for (std::string_view place : outputPlacesOf(places)) {
        const bool folder = !place.empty() && place.back() == '/';
        const std::string path = outputPath(folder ? place.substr(0, place.size() - 1) : place);
        if (!canWriteAt(path, folder, root)) {
            refuse(commandName, folder ? path + "/" : path);
            return false;
        }
        if (folder)
            folders.push_back(path);
    }
    for (const std::string& folder : folders) {
        if (!makeFolder(folder)) {
            refuse(commandName, folder + "/");
            return false;
        }
    }
    return true;
}

} // namespace qm
