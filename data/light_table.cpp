/*
 * Reads the 13 shade rows of a file and spreads them in reverse order over the 16 rows of a light
 * table.
 */
#include "data/light_table.h"

#include "platform/files.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace qm {

void readLightFile(const std::string& folder, const char* baseName, uint8_t* rows)
{
    // Identity rows stand in for whatever a missing or short file lacks.
    for (uint32_t i = 0; i < kLightFileBytes; ++i)
        rows[i] = static_cast<uint8_t>(i & 0xFF);

    const std::string name = std::string(baseName) + ".LGT";
    // A short read overwrites only the bytes it got, so the identity values remain in the rest.
    if (FILE* file = std::fopen(resolvePath(folder, name).c_str(), "rb")) {
        (void)std::fread(rows, 1, kLightFileBytes, file);
        std::fclose(file);
    }
}

void loadLightTable(const std::string& folder, const char* baseName, uint8_t* table)
{
    uint8_t image[kLightFileBytes];
    readLightFile(folder, baseName, image);

    auto fileRow = [&](int row) { return image + row * 256; };
    // Table row 1 takes file row 12, and so on down to table row 13 with file row 0.
    for (int r = 1; r <= 13; ++r)
        std::memcpy(table + r * 256, fileRow(13 - r), 256);
    // The ends repeat the outermost file rows to fill 16 levels: row 0 equals row 1, and rows 14
    // and 15 equal row 13.
    std::memcpy(table + 0 * 256, fileRow(12), 256);
    std::memcpy(table + 13 * 256, fileRow(0), 256);
    std::memcpy(table + 14 * 256, fileRow(0), 256);
    std::memcpy(table + 15 * 256, fileRow(0), 256);
}

} // namespace qm
