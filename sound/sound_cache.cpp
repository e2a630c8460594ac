// Loading the sound effects: from the cache, or converted and cached.
#include "sound/sound_cache.h"

#include "data/data_set.h"
#include "writers/wav_writer.h"
#include "platform/files.h"
#include "sound/cache_folder.h"
#include "sound/sound_mixer.h"
#include "sound/voc.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <thread>

namespace qm {

namespace {

constexpr char kCacheFolder[] = "Cache";

uint32_t read32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }

// Reads a cache file into `slot`. False when the file does not open or holds
// no samples: such a file is taken for absent, so that a sound that could not
// be read once is converted again later. The data size at offset 42 decides
// the length (an odd size loses its last byte); it never counts more than the
// file holds, so a damaged size cannot make a huge sound.
bool readCacheFile(const std::string& path, SoundSlot& slot)
{
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return false;
    uint32_t dataSize = 0;
    uint8_t field[4];
    if (std::fseek(file, kWavDataSizeOffset, SEEK_SET) == 0 && std::fread(field, 1, 4, file) == 4)
        dataSize = read32(field);
    long fileSize = 0;
    if (std::fseek(file, 0, SEEK_END) == 0)
        fileSize = std::max(std::ftell(file), 0L);
    const uint64_t held = fileSize > static_cast<long>(kWavHeaderSize) ? static_cast<uint64_t>(fileSize) - kWavHeaderSize : 0;
    const uint32_t count = static_cast<uint32_t>(std::min<uint64_t>(dataSize, held) / 2);
    if (count == 0) {
        std::fclose(file);
        return false;
    }

    // Every byte is written below, by the read or as zero where it falls short.
    slot.samples = std::make_unique_for_overwrite<int16_t[]>(count);
    slot.sampleCount = count;
    uint8_t* bytes = reinterpret_cast<uint8_t*>(slot.samples.get());
    const size_t wanted = static_cast<size_t>(count) * 2;
    const size_t got = std::fseek(file, kWavHeaderSize, SEEK_SET) == 0 ? std::fread(bytes, 1, wanted, file) : 0;
    std::memset(bytes + got, 0, wanted - got);
    std::fclose(file);
    // The file is little-endian; so are the machines this runs on, where the
    // bytes read are the samples already.
    if constexpr (std::endian::native != std::endian::little) {
        for (uint32_t i = 0; i < count; ++i)
            slot.samples[i] = static_cast<int16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    }
    return true;
}

// Writes the cache file whole or not at all: a crash or a full disk never
// leaves a short file behind that later starts would trust.
Outcome writeCacheFile(const std::string& path, const SoundSlot& slot)
{
    std::vector<uint8_t> bytes(static_cast<size_t>(slot.sampleCount) * 2);
    for (uint32_t i = 0; i < slot.sampleCount; ++i) {
        const uint16_t value = static_cast<uint16_t>(slot.samples[i]);
        bytes[2 * i] = static_cast<uint8_t>(value);
        bytes[2 * i + 1] = static_cast<uint8_t>(value >> 8);
    }
    return writeWav(path.c_str(), bytes.data(), static_cast<uint32_t>(bytes.size()), kOutputRate, 16);
}

std::vector<int16_t> convertRow(const Archive& archive, uint32_t row)
{
    const SoundTableRow& sound = soundTable[row];
    return convertVoc(archive, sound.name, static_cast<uint32_t>(std::max(sound.silence, 0)),
        static_cast<uint32_t>(std::max(sound.smoothing, 0)));
}

// The cache file of a row in `folder`, or in the data folder's cache when
// `folder` is empty.
std::string cachePathIn(const DataSet& data, const std::string& folder, uint32_t row)
{
    return folder.empty() ? soundCachePath(data, soundTable[row].name) : folder + soundTable[row].name + "res.wav";
}

struct WarnOnce {
    WarningFunction warn;
    const DataSet& data;
    std::string folder; // as for cachePathIn
};

void warnAndMakeFolder(void* context)
{
    const WarnOnce* once = static_cast<const WarnOnce*>(context);
    if (once->warn != nullptr)
        once->warn(kCacheWarningCaption, kCacheWarningText);
    // The cache stays with the data, wherever --output sends the dumps.
    if (once->folder.empty())
        makeFolder(once->data.path(kCacheFolder));
    else
        makeFolders(once->folder);
}

// When the data folder's cache cannot take the missing files, the user's
// cache stands in: the rows found there are read, and the folder is returned
// for the rest. Empty when the data folder's cache is to be used.
std::string fallBackForMissing(const DataSet& data, SoundSlot (&slots)[kSoundCount], std::vector<uint32_t>& missing)
{
    if (missing.empty() || canWriteDataCache(data.folder))
        return {};
    const std::string folder = userSoundCacheFolder(data.folder);
    if (folder.empty())
        return {}; // nowhere else to go: converted for this run only, as before
    std::fprintf(stderr, "quellmar: cannot write the sound cache in %s; using %s\n", data.path(kCacheFolder).c_str(),
                 folder.c_str());
    std::vector<uint32_t> stillMissing;
    for (uint32_t row : missing)
        if (!readCacheFile(cachePathIn(data, folder, row), slots[row]))
            stillMissing.push_back(row);
    missing = std::move(stillMissing);
    return folder;
}

} // namespace

std::string soundCachePath(const DataSet& data, const char* name)
{
    return data.path(std::string(kCacheFolder) + "/" + name + "res.wav");
}

unsigned conversionThreads()
{
    return std::max(std::thread::hardware_concurrency(), 1u);
}

std::vector<std::vector<int16_t>> convertSounds(const Archive& archive, const std::vector<uint32_t>& rows, unsigned threads,
    void (*afterFirst)(void*), void* context)
{
    std::vector<std::vector<int16_t>> results(rows.size());
    if (rows.empty())
        return results;

    // The calling thread converts the first row itself, so that afterFirst
    // can run as soon as that one is done; helpers start on the second.
    std::atomic<size_t> next {1};
    const auto work = [&] {
        for (size_t k = next.fetch_add(1); k < rows.size(); k = next.fetch_add(1))
            results[k] = convertRow(archive, rows[k]);
    };
    // While afterFirst waits for the user (the warning box), the calling
    // thread is idle, so then every core gets a helper.
    std::vector<std::thread> helpers;
    const size_t wanted = std::max(threads, 1u) - (afterFirst != nullptr ? 0u : 1u);
    const size_t helperCount = std::min<size_t>(wanted, rows.size() - 1);
    for (size_t h = 0; h < helperCount; ++h) {
        try {
            helpers.emplace_back(work);
        } catch (const std::system_error&) {
            break; // fewer threads, same results
        }
    }
    results[0] = convertRow(archive, rows[0]);
    if (afterFirst != nullptr)
        afterFirst(context);
    work();
    for (std::thread& helper : helpers)
        helper.join();
    return results;
}

SoundCacheReadAhead::SoundCacheReadAhead(const DataSet& data) : data(data)
{
    try {
        reader = std::thread([this] {
            for (uint32_t row = 0; row < kSoundCount; ++row)
                readCacheFile(soundCachePath(this->data, soundTable[row].name), slots[row]);
        });
    } catch (const std::system_error&) {
        // No thread to spare: finish() reads them.
    }
}

SoundCacheReadAhead::~SoundCacheReadAhead()
{
    if (reader.joinable())
        reader.join();
}

SoundSlot (&SoundCacheReadAhead::finish())[kSoundCount]
{
    if (reader.joinable()) {
        reader.join();
    } else if (!read) {
        for (uint32_t row = 0; row < kSoundCount; ++row)
            readCacheFile(soundCachePath(data, soundTable[row].name), slots[row]);
    }
    read = true;
    return slots;
}

void loadSounds(const DataSet& data, SoundSlot (&slots)[kSoundCount], SoundMixer& mixer, WarningFunction warn,
                SoundCacheReadAhead* ahead)
{
    SoundSlot(*readAhead)[kSoundCount] = ahead != nullptr ? &ahead->finish() : nullptr;
    std::vector<uint32_t> loaded;  // rows handled now, in table order
    std::vector<uint32_t> missing; // rows without a cache file
    for (uint32_t row = 0; row < kSoundCount; ++row) {
        if (slots[row].samples)
            continue; // loaded before: nothing to do, not registered again
        loaded.push_back(row);
        if (readAhead != nullptr && (*readAhead)[row].samples)
            slots[row] = std::move((*readAhead)[row]);
        else if (!readCacheFile(soundCachePath(data, soundTable[row].name), slots[row]))
            missing.push_back(row);
    }
    const std::string folder = fallBackForMissing(data, slots, missing);

    // A sound whose recording is nowhere stays silent, and is neither
    // converted nor cached: with no archive at all (a wrong data folder) no
    // warning promises a cache that could not be built.
    std::erase_if(missing, [&](uint32_t row) {
        if (data.find((std::string(soundTable[row].name) + ".VOC").c_str()) >= 0)
            return false;
        slots[row].samples = std::make_unique<int16_t[]>(0);
        slots[row].sampleCount = 0;
        return true;
    });

    if (!missing.empty()) {
        WarnOnce once {warn, data, folder};
        std::vector<std::vector<int16_t>> converted =
            convertSounds(data.archive, missing, conversionThreads(), &warnAndMakeFolder, &once);
        bool cacheWritable = true;
        for (size_t k = 0; k < missing.size(); ++k) {
            SoundSlot& slot = slots[missing[k]];
            const std::vector<int16_t>& samples = converted[k];
            slot.sampleCount = static_cast<uint32_t>(samples.size());
            slot.samples = std::make_unique<int16_t[]>(samples.size());
            std::copy(samples.begin(), samples.end(), slot.samples.get());
            // A sound that could not be read is not cached: an empty file
            // would keep it silent on every later start. After a file that
            // could not be written (a full disk) the rest are not tried: the
            // sounds play all the same, and are converted again next time.
            if (slot.sampleCount > 0 && cacheWritable) {
                if (const Outcome written = writeCacheFile(cachePathIn(data, folder, missing[k]), slot); !written) {
                    std::fprintf(stderr, "quellmar: the sound cache stays incomplete: %s\n", written.reason.c_str());
                    cacheWritable = false;
                }
            }
        }
    }

    for (uint32_t row : loaded) {
        const SoundSlot& slot = slots[row];
        slots[row].mixerId = mixer.registerSample(slot.samples.get(), slot.sampleCount);
    }
}

} // namespace qm
