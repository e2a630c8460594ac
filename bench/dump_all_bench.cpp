// "quellmar --dump all" on a data folder, in process: loading the global data
// and running every Dump command, the total time per run. The folder comes
// from QM_DUMP_DATA (make one with build/quellmar-demodata DIR); the dumps
// are written into it.

#include "data/data_set.h"
#include "export/dump_cli.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <sstream>

namespace {

void DumpAll(benchmark::State& state)
{
    const char* folder = std::getenv("QM_DUMP_DATA");
    if (folder == nullptr || folder[0] == '\0') {
        state.SkipWithError("set QM_DUMP_DATA to a data folder (build/quellmar-demodata DIR makes one)");
        return;
    }
    for (auto _ : state) {
        std::ostringstream out, err;
        if (qm::runDumpsFromCommandLine(folder, "all", qm::OutputFolder(folder, ""), out, err) != 0) {
            state.SkipWithError(err.str().c_str());
            return;
        }
    }
}

BENCHMARK(DumpAll)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

BENCHMARK_MAIN();
