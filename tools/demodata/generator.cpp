/*
 * Collects the output of the art and sound families in memory and then writes it as a folder.
 * Families hand entries to the archive through addEntry, which puts the entry's name before a
 * format error. Building finishes before the first file is written, so a family that fails leaves
 * no half-written data behind.
 */
#include "tools/demodata/generator.h"

#include "tools/demodata/families.h"

#include <filesystem>

namespace qm::demo {

void addEntry(ArchiveBuilder& archive, const std::string& name, const std::function<Bytes()>& make)
{
    Bytes bytes;
    try {
        bytes = make();
    } catch (const DemoDataError& error) {
        throw DemoDataError(name + ": " + error.what());
    }
    archive.add(name, std::move(bytes));
}

DemoData buildDemoData()
{
    DemoData data;
    addLooseFiles(data.looseFiles);
    addTextures(data.archive);
    addPictures(data.archive);
    addDecorations(data.archive);
    addEffects(data.archive);
    addCreatures(data.archive);
    addWeapons(data.archive);
    addSounds(data.archive);
    addTextsAndMaps(data.archive);
    // Sorted once after the last family, so the order of the calls above does not affect the
    // archive's order.
    data.archive.sortByName();
    return data;
}

void generateDemoData(const std::string& outDir)
{
    std::error_code error;
    std::filesystem::create_directories(outDir, error);
    require(!error && std::filesystem::is_directory(outDir), "cannot create the folder " + outDir);
    const DemoData data = buildDemoData();
    const std::string folder = outDir.empty() || outDir.back() == '/' ? outDir : outDir + "/";
    for (const DemoFile& file : data.looseFiles)
        writeBytes(folder + file.name, file.bytes);
    data.archive.writeTo(folder + "Global.BSA");
}

} // namespace qm::demo
