/*
 * Holds the table of dump commands and turns menu ids or option names into runs of them. A
 * command-line list becomes pointers into the table, and runDump checks a row's output places
 * before calling its function. The menu route, runDumpCommand, goes through the same runDump but
 * keeps only the file count and drops the failure's reason.
 */
#include "export/dump_commands.h"

#include "export/dumps.h"
#include "export/output_folder.h"

#include <algorithm>

namespace qm {

namespace {

// Weapon images run only if the animations did not stop, so the first failure is the one returned.
// Otherwise the counts are added into the second tally, which keeps any failure of its own: 40 and
// 25 files give 65.
DumpTally dumpAnimationsAndWeapons(const DataSet& data, const OutputFolder& output)
{
    DumpTally tally = dumpAnimations(data, output);
    if (tally.stopped())
        return tally;
    DumpTally weapons = dumpWeaponImages(data, output);
    weapons.files += tally.files;
    return weapons;
}

} // namespace

// Row order decides the order dumps run in, as parseDumpList keeps one flag per row. A new row
// needs the 8 changed here, in the header and in parseDumpList, and its option name added to both
// messages there.
const DumpCommand kDumpCommands[8] = {
    { kDumpBsaIndex, "BSA Index", "index", { "GlobalIndex.txt" }, dumpArchiveIndex },
    { kDumpAnimations, "Animations", "animations", { "Anims/", "CIF/" }, dumpAnimationsAndWeapons },
    { kDumpCreatures, "Creatures", "creatures", { "Creatures/" }, dumpCreatures },
    { kDumpImages, "Images", "images", { "Images/" }, dumpImages },
    { kDumpInfo, "Info", "info", { "Info/" }, dumpInfoRecords },
    { kDumpMaps, "Maps", "maps", { "Maps/" }, dumpMaps },
    { kDumpSounds, "Sounds", "sounds", { "Sounds/" }, dumpSounds },
    { kDumpTextures, "Textures", "textures", { "Walls/" }, dumpTextures },
};

const DumpCommand* findDumpCommand(int32_t id)
{
    for (const DumpCommand& command : kDumpCommands)
        if (command.id == id)
            return &command;
    return nullptr;
}

const DumpCommand* findDumpCommand(std::string_view optionName)
{
    for (const DumpCommand& command : kDumpCommands)
        if (optionName == command.optionName)
            return &command;
    return nullptr;
}

DumpTally runDump(const DumpCommand& command, const DataSet& data, const OutputFolder& output)
{
    if (Outcome prepared = prepareDumpOutput(output, command.places); !prepared) {
        DumpTally refused;
        refused.failure = std::move(prepared);
        return refused;
    }
    return command.run(data, output);
}

uint32_t runDumpCommand(int32_t id, const DataSet& data, const OutputFolder& output)
{
    const DumpCommand* command = findDumpCommand(id);
    return command != nullptr ? runDump(*command, data, output).files : 0;
}

// For "sounds,index,sounds" the flags of rows 6 and 0 are set, and the result is index, then
// sounds. On failure `commands` is left empty, even if earlier names were valid.
bool parseDumpList(std::string_view list, std::vector<const DumpCommand*>& commands, std::string& message)
{
    commands.clear();
    bool chosen[8] {};
    size_t start = 0;
    for (;;) {
        const size_t comma = list.find(',', start);
        const std::string_view name = list.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        if (name == "all") {
            std::fill(std::begin(chosen), std::end(chosen), true);
        } else if (const DumpCommand* command = findDumpCommand(name)) {
            chosen[command - kDumpCommands] = true;
        } else {
            message = name.empty() ? "--dump needs a list of index, animations, creatures, images, info, maps, sounds, textures or all"
                                   : "unknown dump '" + std::string(name)
                        + "' (choose from index, animations, creatures, images, info, maps, sounds, textures, all)";
            return false;
        }
        if (comma == std::string_view::npos)
            break;
        // After a trailing comma this equals the list's length, so the next name is empty and
        // "index," is refused.
        start = comma + 1;
    }
    for (size_t i = 0; i < 8; ++i)
        if (chosen[i])
            commands.push_back(&kDumpCommands[i]);
    return true;
}

} // namespace qm
