#pragma once
// The commands of the "Dump" menu: each walks the archive and writes its
// contents below the output place, running to completion before it returns.
// The same commands run from the command line (quellmar --dump LIST).

#include "export/dumps.h"
#include "export/output_folder.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

inline constexpr int32_t kDumpBsaIndex = 32900;
inline constexpr int32_t kDumpAnimations = 32901;
inline constexpr int32_t kDumpCreatures = 32902;
inline constexpr int32_t kDumpImages = 32903;
inline constexpr int32_t kDumpInfo = 32904;
inline constexpr int32_t kDumpMaps = 32905;
inline constexpr int32_t kDumpSounds = 32907;
inline constexpr int32_t kDumpTextures = 32908;

struct DumpCommand {
    int32_t id;             // menu id
    const char* menuName;   // as the menu shows it
    const char* optionName; // as --dump takes it
    DumpPlaces places;      // what it writes, below the output place
    // The files written from `data` below `output`, and the first that could not be.
    DumpTally (*run)(const DataSet& data, const OutputFolder& output);
};

// In menu order.
extern const DumpCommand kDumpCommands[8];

const DumpCommand* findDumpCommand(int32_t id);
const DumpCommand* findDumpCommand(std::string_view optionName);

// Runs one dump of `data` below `output` after checking that what it writes can be
// written (see prepareDumpOutput; when it cannot, nothing is written and the
// failure says why).
DumpTally runDump(const DumpCommand& command, const DataSet& data, const OutputFolder& output);

// Runs the dump of that menu id and returns the files written; other ids, and
// dumps that cannot write their places, do nothing and return 0.
uint32_t runDumpCommand(int32_t id, const DataSet& data, const OutputFolder& output);

// Parses a --dump list: names from the table, comma-separated, or "all".
// The result is in menu order, each command once. False with `message` set
// for an empty list or an unknown name.
bool parseDumpList(std::string_view list, std::vector<const DumpCommand*>& commands, std::string& message);

} // namespace qm
