#pragma once
// Shade tables of the 3D view: 16 rows of 256 palette indices, one row per
// light level, built from the 13 rows of a ".LGT" file.

#include <array>
#include <cstdint>
#include <string>

namespace qm {

inline constexpr uint32_t kLightTableBytes = 4608; // of which 4096 are filled
inline constexpr uint32_t kLightFileBytes = 3328;  // 13 rows of 256

using LightTable = std::array<uint8_t, kLightTableBytes>;

// The 13 rows of "<baseName>.LGT" in file order into `rows` (kLightFileBytes
// bytes). A missing or short file gives rows that map every index to itself
// (unshaded colours) where it lacks them.
void readLightFile(const std::string& folder, const char* baseName, uint8_t* rows);

// Reads "<baseName>.LGT" of `folder` into `table` (at least 4096
// bytes), in the order of light levels.
void loadLightTable(const std::string& folder, const char* baseName, uint8_t* table);

} // namespace qm
