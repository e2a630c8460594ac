// Reading the sample block of a VOC entry and sizing its conversion.
#include "sound/voc.h"

#include "data/archive.h"

#include <cstdio>
#include <string>

namespace qm {

namespace {

constexpr uint32_t kFirstBlock = 26;   // the file header is not read
constexpr uint8_t kBlockSamples = 1;   // sample data with its time constant
constexpr uint8_t kBlockRepeat = 6;    // skipped whole when it comes first
constexpr uint32_t kRepeatBlockSize = 6;
constexpr uint32_t kSampleHeaderSize = 6;
constexpr uint32_t kTailWindow = 8;

} // namespace

VocSound parseVoc(const uint8_t* data, uint32_t size)
{
    VocSound sound;
    const auto byteAt = [&](uint64_t position) -> int { return position < size ? data[position] : -1; };

    uint64_t p = kFirstBlock;
    if (byteAt(p) == kBlockRepeat)
        p += kRepeatBlockSize;
    if (byteAt(p) != kBlockSamples || p + kSampleHeaderSize > size)
        return sound; // no sample block: nothing to convert

    const uint32_t blockLength = static_cast<uint32_t>(data[p + 1] | (data[p + 2] << 8));
    const uint32_t rate = 1000000u / (256u - data[p + 4]);
    int64_t count = static_cast<int64_t>(blockLength) - 2;
    p += kSampleHeaderSize;

    // Recordings start with marker bytes that are not sound.
    if (byteAt(p) == 0x57) {
        count -= 2;
        p += 2;
    }
    if (byteAt(p) == 0x00) {
        count -= 11;
        p += 11;
    }
    if (count < 0 || p > size)
        return sound; // the block is shorter than its trims
    // A block that claims more than the entry holds ends with the entry.
    if (p + static_cast<uint64_t>(count) > size)
        count = static_cast<int64_t>(size - p);

    // Tail trim: the 0x73 farthest from the end among the last eight samples
    // cuts the sound there. Only the samples themselves are looked at.
    const int64_t m = count;
    for (int64_t i = 1; i <= static_cast<int64_t>(kTailWindow) && i <= m; ++i) {
        if (data[p + static_cast<uint64_t>(m - i)] == 0x73)
            count = m - i;
    }
    if (count > 0 && data[p + static_cast<uint64_t>(count) - 1] == 0x40)
        count -= 1;

    sound.samples.assign(data + p, data + p + count);
    sound.rate = rate;
    return sound;
}

VocSound readVoc(const Archive& archive, const char* name)
{
    const int32_t index = archive.find(name);
    if (index < 0)
        return {};
    const ArchiveEntry& entry = archive.index[static_cast<size_t>(index)];
    return parseVoc(archive.entryData(index), entry.size);
}

uint32_t convertedLength(uint32_t count, uint32_t rate)
{
    if (rate == 0)
        return 0;
    return (count + 16u) * kOutputRate / rate;
}

std::vector<int16_t> convertVoc(const Archive& archive, const char* name, uint32_t silence, uint32_t smoothing)
{
    char vocName[64];
    std::snprintf(vocName, sizeof vocName, "%s.VOC", name);
    return convertVocSound(readVoc(archive, vocName), silence, smoothing);
}

std::vector<int16_t> convertVocSound(VocSound sound, uint32_t silence, uint32_t smoothing)
{
    const uint32_t count = static_cast<uint32_t>(sound.samples.size());
    for (uint32_t i = 0; i < silence && i < count; ++i)
        sound.samples[i] = 128;
    std::vector<int16_t> out(convertedLength(count, sound.rate));
    resampleVoc(sound.samples.data(), out.data(), count, static_cast<uint32_t>(out.size()), smoothing);
    return out;
}

} // namespace qm
