// Light files of every length.
#include "data/light_table.h"
#include "fuzz/fuzz_support.h"

#include <cstring>

using namespace qm;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::writeDataFile("NORMAL.LGT", data, size);
    LightTable table;
    table.fill(0xEE);
    loadLightTable(fuzz::scratchFolder(), "NORMAL", table.data());
    // Row 0 and row 1 are both file row 12; rows 13 to 15 are file row 0.
    fuzz::check(std::memcmp(table.data(), table.data() + 256, 256) == 0);
    fuzz::check(std::memcmp(table.data() + 13 * 256, table.data() + 15 * 256, 256) == 0);
    fuzz::check(table[4096] == 0xEE);
    if (size >= 256)
        fuzz::check(std::memcmp(table.data() + 13 * 256, data, 256) == 0);
    return 0;
}
