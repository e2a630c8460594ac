/*
 * Runs the listed dumps without a window. The list is parsed before any data is loaded, so a
 * mistyped name is reported without that wait; the data set is then loaded once and shared by the
 * listed dumps. A failed dump sets the exit status to 1 for good, whatever the later ones do.
 */
#include "export/dump_cli.h"

#include "data/data_set.h"
#include "data/missing_data.h"
#include "export/dump_commands.h"
#include "export/output_folder.h"

#include <chrono>
#include <string>
#include <vector>

namespace qm {

bool loadDataForCommandLine(std::string_view dataFolder, DataSet& data, std::ostream& err)
{
    data = loadDataSet(dataFolder);
    // Only the archive decides: missing loose files alone neither stop the run nor get reported
    // here.
    if (data.archiveRead)
        return true;
    err << "quellmar: " << missingDataLine(findMissingData(data.folder, data.archiveRead)) << '\n';
    return false;
}

int runDumpsFromCommandLine(std::string_view dataFolder, std::string_view list, const OutputFolder& output, std::ostream& out, std::ostream& err)
{
    std::vector<const DumpCommand*> commands;
    std::string message;
    if (!parseDumpList(list, commands, message)) {
        err << "quellmar: " << message << '\n';
        return 1;
    }
    DataSet data;
    if (!loadDataForCommandLine(dataFolder, data, err))
        return 1;
    int status = 0;
    for (const DumpCommand* command : commands) {
        // The time covers the whole of runDump, its check of the output places included. A steady
        // clock is not moved by changes to the system time.
        const auto start = std::chrono::steady_clock::now();
        const DumpTally tally = runDump(*command, data, output);
        if (tally.stopped()) {
            // This dump stops at its first failure; the others still run.
            status = 1;
            err << "quellmar: " << command->menuName << ": " << tally.failure.reason;
            if (tally.files > 0)
                err << " (" << tally.files << (tally.files == 1 ? " file" : " files") << " written before)";
            err << std::endl;
            continue;
        }
        const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
        out << command->menuName << ": " << tally.files << (tally.files == 1 ? " file" : " files") << " written to "
            << command->places.text(output.root()) << " in " << elapsed.count() << " ms" << std::endl;
    }
    return status;
}

} // namespace qm
