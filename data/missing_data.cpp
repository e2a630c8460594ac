#include "data/missing_data.h"

#include "data/archive.h"
#include "data/printable_text.h"
#include "platform/files.h"

#include <cstdio>

namespace qm {

namespace {

constexpr const char* kKeyFiles[] = { "Global.BSA", "Pal.col", "Charsht.col" };

constexpr char kDemoHint[] = "run.sh without a DATAFOLDER starts on the demo data";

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

std::vector<std::string> missingDataFiles(bool archiveRead)
{
    std::vector<std::string> missing;
    for (const char* name : kKeyFiles)
        if ((name == kKeyFiles[0] && !archiveRead) || !isReadableFile(dataPath(name)))
            missing.emplace_back(name);
    return missing;
}

std::string missingDataLine(const std::vector<std::string>& missing)
{
    return "no readable " + joined(missing) + " in " + printablePath(dataFolder)
        + ": the dungeon stays dark and silent; " + kDemoHint;
}

std::string missingDataBoxText(const std::vector<std::string>& missing)
{
    return "No game data in " + printablePath(dataFolder) + "\nMissing or unreadable: " + joined(missing)
        + "\nThe dungeon stays dark and silent.\nTo walk the demo data instead, start ./run.sh without a DATAFOLDER.";
}

} // namespace qm
