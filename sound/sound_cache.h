#pragma once
// The converted sound effects and their cache: one 16-bit 44,100 Hz WAV file
// per sound in the folder "Cache" of the data folder (or, when that cannot be
// written, in the user's cache; see cache_folder.h), written on the first
// start and read back on every later one.

#include "data/data_set.h"
#include "sound/sound_table.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace qm {

struct SoundMixer;

// One converted sound effect.
struct SoundSlot {
    int32_t mixerId = 0;                 // id from registerSample; -1 if the registry was full
    uint32_t sampleCount = 0;
    std::unique_ptr<int16_t[]> samples;  // 44,100 Hz mono; set once loaded
};

inline constexpr char kCacheWarningCaption[] = "Warning";
inline constexpr char kCacheWarningText[] =
    "No data cache detected.\nCache will be built after you close this box.\nThis may take up to a minute.";

// Shows the one warning of the cache (caption, text) and returns when the
// user has closed it. Empty: no warning.
using WarningFunction = std::function<void(const char* caption, const char* text)>;

// The cache files of a data set, read on a thread of their own while the
// program does other work; loadSounds then takes the rows read, and goes on
// with the others as it would have (so what it loads is the same either
// way). Nothing is told or written from here.
class SoundCacheReadAhead {
public:
    // Starts reading the cache file of every table row; `data` must outlive
    // the read-ahead (its destructor waits for the reading).
    explicit SoundCacheReadAhead(const DataSet& data);
    ~SoundCacheReadAhead();
    SoundCacheReadAhead(const SoundCacheReadAhead&) = delete;
    SoundCacheReadAhead& operator=(const SoundCacheReadAhead&) = delete;

    // Waits for the reading; by row, the samples read (none where the file
    // did not open or held no samples). loadSounds takes them from here.
    SoundSlot (&finish())[kSoundCount];

private:
    const DataSet& data;
    SoundSlot slots[kSoundCount];
    std::thread reader;
    bool read = false;
};

// For every table row whose slot has no samples yet: reads its cache file,
// or converts its VOC entry and writes the cache file; then registers the
// samples with the mixer in table order, so that row i gets mixer id i in an
// empty mixer. Rows missing from the data folder's cache, when that cannot
// be written, are looked for in the user's cache instead (one line on stderr
// says so) and written there. When something has to be converted, `warn`
// runs once, after the first conversion and before any cache file is
// written, and the cache folder is made after it. The conversions run on all
// cores. With `ahead` (a read-ahead of the same data set) the rows it read
// are taken from it instead of their files.
void loadSounds(const DataSet& data, SoundSlot (&slots)[kSoundCount], SoundMixer& mixer, WarningFunction warn,
                SoundCacheReadAhead* ahead = nullptr);

// The cache file of a table row: "Cache/<name>res.wav" in the data set's folder.
std::string soundCachePath(const DataSet& data, const char* name);

// Converts the sounds of the given table rows of `archive` on `threads` threads, the
// calling one among them. `afterFirst`, if given, runs on the calling thread
// once the first row is converted, while `threads` helpers go on with the
// others. The samples are the same whatever the number of threads.
std::vector<std::vector<int16_t>> convertSounds(const Archive& archive, const std::vector<uint32_t>& rows, unsigned threads,
    void (*afterFirst)(void*) = nullptr, void* context = nullptr);

// The number of threads the conversions use: every core.
unsigned conversionThreads();

} // namespace qm
