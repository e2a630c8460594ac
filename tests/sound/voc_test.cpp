// Reading VOC entries from the archive and converting them to 44,100 Hz.

#include "data/archive.h"
#include "sound/voc.h"
#include "tools/demodata/writers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace qm {
namespace {

using demo::Bytes;
using ::testing::Each;
using ::testing::ElementsAreArray;

// An archive in memory holding the given entries.
class VocArchive : public ::testing::Test {
protected:
    void load(const std::vector<std::pair<std::string, Bytes>>& entries)
    {
        demo::ArchiveBuilder builder;
        for (const auto& [name, data] : entries)
            builder.add(name, data);
        builder.sortByName();
        archive.image = builder.build();
        archive.buildIndex();
    }
    Archive archive;
};

Bytes ramp(size_t count, uint8_t from = 100)
{
    Bytes samples(count);
    for (size_t i = 0; i < count; ++i)
        samples[i] = static_cast<uint8_t>(from + i % 50);
    return samples;
}

Bytes withTail(Bytes samples, const Bytes& tail)
{
    samples.insert(samples.end(), tail.begin(), tail.end());
    return samples;
}

// A VOC entry with a hand-made first block: type, 16-bit length, time constant.
Bytes rawVoc(uint8_t type, uint32_t blockLength, const Bytes& samples)
{
    Bytes out(26, 0);
    out.push_back(type);
    out.push_back(static_cast<uint8_t>(blockLength));
    out.push_back(static_cast<uint8_t>(blockLength >> 8));
    out.push_back(0);
    out.push_back(0xA6);
    out.push_back(0);
    out.insert(out.end(), samples.begin(), samples.end());
    return out;
}

TEST(VocRate, TimeConstantGivesTheRate)
{
    struct Case { uint8_t timeConstant; uint32_t rate; };
    for (const Case c : {Case {0xA6, 11111}, Case {0x83, 8000}, Case {0x9C, 10000}}) {
        const Bytes voc = demo::encodeVoc(ramp(300), c.timeConstant);
        const VocSound sound = parseVoc(voc.data(), static_cast<uint32_t>(voc.size()));
        EXPECT_EQ(sound.rate, c.rate) << "time constant " << int(c.timeConstant);
        EXPECT_EQ(sound.samples, ramp(300));
    }
}

TEST(VocRate, OutputLengthAddsSixteenSamples)
{
    EXPECT_EQ(convertedLength(1000, 11111), 4032u);
    EXPECT_EQ(convertedLength(0, 8000), 88u);
    EXPECT_EQ(convertedLength(65533, 8000), 361338u); // no 32-bit overflow at the largest block
    EXPECT_EQ(convertedLength(1000, 0), 0u);
}

TEST_F(VocArchive, ReadsByNameWithOrWithoutRepeatBlock)
{
    load({{"PLAIN.VOC", demo::encodeVoc(ramp(500), 0x9C)},
          {"REPEAT.VOC", demo::encodeVoc(ramp(400), 0x83, true)}});
    const VocSound plain = readVoc(archive, "PLAIN.VOC");
    EXPECT_EQ(plain.rate, 10000u);
    EXPECT_EQ(plain.samples, ramp(500));
    const VocSound repeated = readVoc(archive, "repeat.voc"); // found ignoring case
    EXPECT_EQ(repeated.rate, 8000u);
    EXPECT_EQ(repeated.samples, ramp(400));
}

TEST(VocTrims, StartAndEndMarkersAreCut)
{
    struct Case {
        const char* what;
        Bytes samples;
        Bytes expected;
    };
    const Bytes body = ramp(200);
    Bytes headMarker = {0x57, 0x99};
    Bytes zeroRun(11, 0x00);
    const std::vector<Case> cases = {
        {"last 0x73 farthest from the end decides", withTail(body, {0x10, 0x73, 0x20, 0x20, 0x73, 0x40}),
         withTail(body, {0x10})},
        {"a lone 0x40 at the end", withTail(body, {0x10, 0x40}), withTail(body, {0x10})},
        {"0x73 just outside the last eight", withTail(body, {0x73, 1, 2, 3, 4, 5, 6, 7, 8}),
         withTail(body, {0x73, 1, 2, 3, 4, 5, 6, 7, 8})},
        {"0x57 and a zero run at the start", withTail(withTail(headMarker, zeroRun), body), body},
        {"a zero run alone", withTail(zeroRun, body), body},
    };
    for (const Case& c : cases) {
        const Bytes voc = demo::encodeVoc(c.samples, 0xA6);
        const VocSound sound = parseVoc(voc.data(), static_cast<uint32_t>(voc.size()));
        EXPECT_EQ(sound.samples, c.expected) << c.what;
        EXPECT_EQ(sound.rate, 11111u) << c.what;
    }
}

TEST_F(VocArchive, DamagedEntriesGiveAnEmptySound)
{
    const Bytes fine = demo::encodeVoc(ramp(100), 0xA6);
    Bytes headerOnly(fine.begin(), fine.begin() + 26);
    Bytes cutInBlockHeader(fine.begin(), fine.begin() + 29);
    load({
        {"NOBLOCK.VOC", rawVoc(9, 102, ramp(100))},          // not a sample block
        {"HEADER.VOC", headerOnly},                         // nothing after the header
        {"CUTHEAD.VOC", cutInBlockHeader},                  // the block header itself is cut
        {"TINY.VOC", Bytes {1, 2, 3}},                      // shorter than the file header
        {"NEGATIVE.VOC", rawVoc(1, 1, {})},                 // length below the two header bytes
        {"SHORT.VOC", rawVoc(1, 5, {0x00, 0x00, 0x00})},    // the zero trim takes more than there is
        {"MARKERS.VOC", rawVoc(1, 4, {0x57, 0x00, 0x00})},  // both start trims past the block
    });
    for (const char* name : {"MISSING.VOC", "NOBLOCK.VOC", "HEADER.VOC", "CUTHEAD.VOC", "TINY.VOC",
                             "NEGATIVE.VOC", "SHORT.VOC", "MARKERS.VOC"}) {
        const VocSound sound = readVoc(archive, name);
        EXPECT_TRUE(sound.samples.empty()) << name;
        EXPECT_EQ(sound.rate, 0u) << name;
    }
    EXPECT_TRUE(convertVoc(archive, "MISSING", 36, 4).empty());
    EXPECT_TRUE(convertVoc(archive, "NOBLOCK", 0, 1).empty());
}

TEST(VocTrims, ABlockLongerThanItsEntryEndsWithTheEntry)
{
    Bytes voc = rawVoc(1, 2 + 1000, withTail(ramp(60), {0x10, 0x40}));
    const VocSound sound = parseVoc(voc.data(), static_cast<uint32_t>(voc.size()));
    EXPECT_EQ(sound.samples, withTail(ramp(60), {0x10}));
    // Fewer samples than the tail window: only the samples are looked at.
    voc = rawVoc(1, 2 + 3, {0x73, 0x50, 0x60});
    EXPECT_EQ(parseVoc(voc.data(), static_cast<uint32_t>(voc.size())).samples, Bytes {});
    // The header byte before the samples is never taken for a marker.
    voc = rawVoc(1, 2 + 3, {0x50, 0x60, 0x70});
    voc[31] = 0x73;
    EXPECT_EQ(parseVoc(voc.data(), static_cast<uint32_t>(voc.size())).samples, (Bytes {0x50, 0x60, 0x70}));
}

std::vector<int16_t> resample(const Bytes& samples, uint32_t outCount, uint32_t smoothing)
{
    std::vector<int16_t> out(outCount, 12345);
    resampleVoc(samples.data(), out.data(), static_cast<uint32_t>(samples.size()), outCount, smoothing);
    return out;
}

TEST(Resample, SilenceStaysSilent)
{
    for (uint32_t smoothing : {0u, 1u, 4u, 12u, 32u})
        EXPECT_THAT(resample(Bytes(1000, 128), 4032, smoothing), Each(int16_t {0})) << smoothing;
}

TEST(Resample, MovingAverageStartsFromZeros)
{
    Bytes loud(1000, 228);
    const std::vector<int16_t> plain = resample(loud, 4032, 1);
    const std::vector<int16_t> averaged = resample(loud, 4032, 4);
    EXPECT_EQ(resample(loud, 4032, 0), plain); // 0 and 1 both mean no average
    // The first output sits on the sound's edge: nothing to average either way.
    EXPECT_EQ(plain[0], 0);
    EXPECT_EQ(averaged[0], 0);
    // The ring starts at zero, so the first outputs are a quarter of their
    // sums so far; from the fourth on it is the mean of the last four.
    ASSERT_NE(plain[1], 0);
    for (size_t i = 1; i < 40; ++i) {
        double sum = 0;
        for (size_t r = (i >= 3 ? i - 3 : 0); r <= i; ++r)
            sum += plain[r];
        EXPECT_NEAR(averaged[i], sum / 4.0, 1.0) << i;
    }
    // Inside a constant sound the average changes next to nothing.
    EXPECT_NEAR(plain[2000], 100 * 224, 100);
    EXPECT_NEAR(averaged[2000], plain[2000], 20);
}

TEST(Resample, OutputIsCentredEightSourceSamplesLate)
{
    // One loud sample at source position 100 of 1000; 4,032 outputs.
    Bytes samples(1000, 128);
    samples[100] = 228;
    const std::vector<int16_t> out = resample(samples, 4032, 1);
    const auto peak = std::max_element(out.begin(), out.end()) - out.begin();
    // Output i sits at source i * 1000 / 4032 - 8.
    EXPECT_NEAR(static_cast<double>(peak) * 1000.0 / 4032.0 - 8.0, 100.0, 0.5);
    EXPECT_NEAR(out[static_cast<size_t>(peak)], 100 * 224, 600);
}

// Deterministic pseudo-random 8-bit samples.
Bytes noise(size_t count, bool fullScale)
{
    Bytes samples(count);
    uint32_t state = 12345;
    for (uint8_t& s : samples) {
        state = state * 1103515245u + 12345u;
        s = static_cast<uint8_t>(state >> 16);
        if (fullScale)
            s = s & 1 ? 255 : 0;
    }
    return samples;
}

TEST(Resample, ClampsAtPlusMinus32767)
{
    // Full-scale noise overshoots 16 bits between samples, both ways.
    const std::vector<int16_t> out = resample(noise(2000, true), 8000, 1);
    EXPECT_EQ(*std::max_element(out.begin(), out.end()), 32767);
    EXPECT_EQ(*std::min_element(out.begin(), out.end()), -32767); // never -32768
    EXPECT_GT(std::count(out.begin(), out.end(), int16_t {32767}), 100);
    EXPECT_GT(std::count(out.begin(), out.end(), int16_t {-32767}), 100);
}

uint64_t fingerprint(const std::vector<int16_t>& samples)
{
    uint64_t hash = 1469598103934665603ull;
    for (int16_t s : samples) {
        hash = (hash ^ static_cast<uint16_t>(s)) * 1099511628211ull;
    }
    return hash;
}

TEST(Resample, SameBitsOnEveryBuild)
{
    // The cache written by one build is read by every other: the converted
    // samples must not depend on the compiler's choices. These values come
    // from the release build; -O0, clang and the sanitizer builds agree (a
    // build that fused multiply-adds would not).
    const Bytes samples = noise(3000, false);
    const uint32_t outCount = convertedLength(3000, 11111);
    ASSERT_EQ(outCount, 11970u);
    EXPECT_EQ(fingerprint(resample(samples, outCount, 1)), 9356855374765542723ull);
    EXPECT_EQ(fingerprint(resample(samples, outCount, 6)), 4290521243504753388ull);
    EXPECT_EQ(fingerprint(resample(samples, outCount, 12)), 17122356851068069029ull);
}

TEST_F(VocArchive, ConvertForcesLeadingSilence)
{
    Bytes loudStart = ramp(800, 60);
    Bytes quietStart = loudStart;
    std::fill(quietStart.begin(), quietStart.begin() + 36, 128);
    load({{"LOUD.VOC", demo::encodeVoc(loudStart, 0xA6)}, {"QUIET.VOC", demo::encodeVoc(quietStart, 0xA6)}});
    const std::vector<int16_t> forced = convertVoc(archive, "LOUD", 36, 3);
    EXPECT_EQ(forced.size(), convertedLength(800, 11111));
    EXPECT_EQ(forced, convertVoc(archive, "QUIET", 0, 3));
    EXPECT_NE(forced, convertVoc(archive, "LOUD", 0, 3));
    // Silence longer than the sound silences all of it.
    EXPECT_THAT(convertVoc(archive, "LOUD", 5000, 1), Each(int16_t {0}));
}

} // namespace
} // namespace qm
