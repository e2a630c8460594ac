#pragma once
// The data folder, the in-memory archive "Global.BSA" with its index, lookup
// by name, and the buffer of the last loose file read.

#include "numerics/outcome.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

struct ArchiveEntry {
    char name[16];   // the 12 name bytes, always followed by zero bytes
    uint32_t offset; // first byte in archiveImage
    uint32_t size;   // bytes of data
};

inline constexpr uint32_t kLooseFileBufferSize = 524288;

// Path prefix of every data file; always ends with '/' ("./" by default).
extern std::string dataFolder;

extern std::vector<uint8_t> archiveImage; // the whole archive file
extern int32_t archiveSize;
extern uint32_t archiveCount;
extern std::vector<ArchiveEntry> archiveIndex;
extern uint8_t* looseFileBuffer; // kLooseFileBufferSize bytes; the last loose file read

// Sets dataFolder from a command-line value: empty gives "./", and a value
// without a trailing separator gets one.
void setDataFolder(std::string_view folder);
// dataFolder + name, each component matched ignoring letter case when the
// exact spelling does not exist. `name` uses '/' between folders.
std::string dataPath(std::string_view name);

// The loose-file buffer, palettes, fonts, then the archive and its index. A
// failure says why the archive could not be read: it cannot be opened or
// read, or its index cannot be placed in it (see archive_layout.h). The
// index is then empty and every lookup fails; the rest is loaded all the
// same. An archive of no entries is read: it holds nothing.
Outcome loadGlobalData();
void freeGlobalData();

// Builds the index from an archive image already in archiveImage. Entries
// that do not lie inside the file are dropped; an entry that runs past the
// end of the file is cut there. Used by loadGlobalData and by tests.
void buildArchiveIndex();

// Exact binary search, then a scan ignoring ASCII letter case; -1 if absent.
int32_t findEntry(const char* name);

// A loose file of that name in the data folder first, else the archive entry.
// Null and length 0 when neither exists. A pointer into looseFileBuffer is
// valid until the next readEntry that finds a loose file.
const uint8_t* readEntry(const char* name, uint32_t& length);

// The bytes of entry `index` (no bounds beyond the index are ever handed out).
inline const uint8_t* entryData(int32_t index) { return archiveImage.data() + archiveIndex[static_cast<size_t>(index)].offset; }

} // namespace qm
