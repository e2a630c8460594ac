#pragma once
// The commands of the "Dump" menu: each walks the archive and writes its
// contents below the data folder, running to completion before it returns.

#include <cstdint>

namespace qm {

inline constexpr int32_t kDumpBsaIndex = 32900;
inline constexpr int32_t kDumpAnimations = 32901;
inline constexpr int32_t kDumpCreatures = 32902;
inline constexpr int32_t kDumpImages = 32903;
inline constexpr int32_t kDumpInfo = 32904;
inline constexpr int32_t kDumpMaps = 32905;
inline constexpr int32_t kDumpSounds = 32907;
inline constexpr int32_t kDumpTextures = 32908;

// Runs the dump of that menu id; other ids do nothing.
void runDumpCommand(int32_t id);

} // namespace qm
