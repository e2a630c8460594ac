// The program's sound system: loading registers the data folder's samples
// in row order and opening starts the device, so a sound the world emits
// comes out of the device (SDL's disk driver) as its row's sample; each
// event takes a voice as a direct play on the mixer would; another data
// folder's samples take the first one's place; a preview the caller owns
// plays beside them until stopped; a device that cannot be opened says why
// and what happens instead; and destroying the system while the device runs
// is safe.

#include "data/data_set.h"
#include "platform/message_box.h"
#include "sound/sound_system.h"
#include "sound/voc.h"
#include "sound/wav_recorder.h"
#include "tests/sound/disk_audio.h"
#include "tests/support/test_support.h"
#include "tools/demodata/writers.h"
#include "world/game_context.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

namespace qm {
namespace {

using namespace std::chrono_literals;

TEST(SoundSystem, LoadsTheSamplesInRowOrderAndPlaysTheWorldsSoundsThroughTheDevice)
{
    test::TempFolder folder;
    const std::string stream = folder.file("stream.raw");
    test::useDiskAudio(stream);
    const BoxPolicy boxes { .unattended = true }; // the cache warning goes to stderr

    demo::Bytes door(300);
    for (size_t i = 0; i < door.size(); ++i)
        door[i] = static_cast<uint8_t>(128 + (i % 40 < 20 ? 60 : -60));
    door[0] = 0x80;
    demo::ArchiveBuilder builder;
    builder.add("OPENDOOR.VOC", demo::encodeVoc(door, demo::kVocRate11111));
    demo::writeBytes(folder.file("Global.BSA"), builder.build());
    const DataSet data = loadDataSet(folder.path());
    ASSERT_TRUE(data.archiveRead);

    auto sound = std::make_unique<SoundSystem>();
    sound->load(data, [&boxes](const char* caption, const char* text) { showWarningBox(boxes, caption, text); });
    const Outcome opened = sound->open(false);
    ASSERT_TRUE(opened) << opened.reason;
    const SoundSlot& slot = sound->samples[rowOf(SoundId::OpenDoor)];
    ASSERT_EQ(slot.sampleCount, convertedLength(300, 11111));
    EXPECT_EQ(slot.mixerId, 49);
    EXPECT_EQ(sound->mixer.registeredCount, kSoundCount);
    EXPECT_EQ(sound->samples[48].sampleCount, 0u); // not in the archive: silent
    EXPECT_EQ(sound->mixer.isOpen, 1);
    EXPECT_TRUE(test::exists(folder.file("Cache/OPENDOORres.wav")));

    // The world opens its swinging door, whose sound is "OPENDOOR".
    const std::vector<int16_t> expected(slot.samples.get(), slot.samples.get() + slot.sampleCount);
    auto world = std::make_unique<GameContext>(data);
    world->buildDungeon();
    world->soundSink = sound.get();
    world->openDoor(1);
    for (int i = 0; i < 300 && test::fileSize(stream) < 8 * kBlockSamples * 2; ++i)
        std::this_thread::sleep_for(10ms);
    // Destroyed while the device runs: it is closed before the samples go.
    sound.reset();
    world.reset();

    const std::vector<int16_t> out = test::playedSamples(stream);
    const size_t first = test::firstSound(out);
    // The converted sound starts with a few silent samples of its own.
    size_t leading = 0;
    while (leading < expected.size() && (expected[leading] >> 1) == 0)
        ++leading;
    ASSERT_GE(first, leading);
    ASSERT_LE(first - leading + expected.size(), out.size()) << "the sound never came out";
    for (size_t j = 0; j < expected.size(); ++j)
        ASSERT_EQ(out[first - leading + j], expected[j] >> 1) << j;
}

// Another data folder (Open Data Folder): its samples replace the first
// one's, registered again from mixer id 0 so that row i is still sample i,
// and no voice goes on reading a sample that was let go.
TEST(SoundSystem, ReloadingForAnotherDataFolderRegistersItsSamplesFromRowZero)
{
    test::TempFolder first;
    test::TempFolder second;
    const auto writeArchive = [](const test::TempFolder& folder, size_t doorLength) {
        demo::ArchiveBuilder builder;
        builder.add("OPENDOOR.VOC", demo::encodeVoc(demo::Bytes(doorLength, 0x90), demo::kVocRate11111));
        demo::writeBytes(folder.file("Global.BSA"), builder.build());
    };
    writeArchive(first, 300);
    writeArchive(second, 700);

    SoundSystem sound; // never opened: the voices stay as taken
    const DataSet one = loadDataSet(first.path());
    ASSERT_TRUE(one.archiveRead);
    sound.load(one, nullptr);
    sound.hear({ SoundId::OpenDoor, 1, 256 });
    ASSERT_EQ(sound.mixer.voices[0].sampleId.load(), static_cast<int32_t>(rowOf(SoundId::OpenDoor)));

    const DataSet two = loadDataSet(second.path());
    ASSERT_TRUE(two.archiveRead);
    sound.load(two, nullptr);
    EXPECT_EQ(sound.samples[rowOf(SoundId::OpenDoor)].sampleCount, convertedLength(700, 11111));
    EXPECT_EQ(sound.mixer.registeredCount, kSoundCount);
    for (uint32_t row = 0; row < kSoundCount; ++row) {
        const SoundSlot& slot = sound.samples[row];
        EXPECT_EQ(slot.mixerId, static_cast<int32_t>(row));
        EXPECT_EQ(sound.mixer.registry[row].data, slot.samples.get()) << row;
        EXPECT_EQ(sound.mixer.registry[row].length, slot.sampleCount) << row;
    }
    for (const Voice& voice : sound.mixer.voices)
        EXPECT_EQ(voice.sampleId.load(), -1);
}

// Every event takes the first free voice for its row's sample, with its
// repeats and half its gain; with all eight busy it is dropped.
TEST(SoundSystem, EachEventTakesAVoiceForItsRowsSample)
{
    SoundSystem sound; // never opened: nothing plays the voices away
    const SoundEvent events[] = {
        { SoundId::ArrowFr, 1, 256 }, { SoundId::Umph, 1, 256 },   { SoundId::Zombie, 3, 99 },
        { SoundId::Clicks, 1, 64 },   { SoundId::Umph, 2, 1 },     { SoundId::OpenDoor, 1, 128 },
        { SoundId::Portcullis, 1, 0 }, { SoundId::DirtLeft, 1, 511 }, { SoundId::Wind, 1, 256 },
    };
    for (const SoundEvent& event : events)
        sound.hear(event);
    for (uint32_t v = 0; v < kVoiceCount; ++v) {
        const Voice& voice = sound.mixer.voices[v];
        EXPECT_EQ(voice.sampleId.load(), static_cast<int32_t>(rowOf(events[v].sound))) << v;
        EXPECT_EQ(voice.repeats, events[v].repeats) << v;
        EXPECT_EQ(voice.gain, events[v].gain / 2) << v;
    }
}

// The archive browser's preview: a sound it owns plays through the running
// mixer at the game's own level, beside the game's sounds, once at a time;
// once stopPreview returns the mixer no longer reads it and the browser may
// free it. The device plays it from its first sample up to where it was
// stopped, then silence: nothing written into the freed samples is heard.
TEST(SoundSystem, APreviewPlaysThroughTheRunningMixerUntilStopped)
{
    test::TempFolder folder;
    const std::string stream = folder.file("stream.raw");
    test::useDiskAudio(stream);

    auto preview = std::make_unique<std::vector<int16_t>>(10 * kMixerRate); // ten seconds
    for (size_t i = 0; i < preview->size(); ++i)
        (*preview)[i] = static_cast<int16_t>(2000 + static_cast<int>(i % 300) * 7);
    SoundSystem sound;
    EXPECT_FALSE(sound.playPreview(*preview)); // not open yet
    const Outcome opened = sound.open(false);
    ASSERT_TRUE(opened) << opened.reason;
    ASSERT_TRUE(sound.playPreview(*preview));
    EXPECT_TRUE(sound.previewPlaying());
    EXPECT_FALSE(sound.playPreview(*preview)); // one at a time
    for (int i = 0; i < 300 && test::fileSize(stream) < 8 * kBlockSamples * 2; ++i)
        std::this_thread::sleep_for(10ms);

    sound.stopPreview();
    EXPECT_FALSE(sound.previewPlaying());
    std::fill(preview->begin(), preview->end(), int16_t {30000});
    preview.reset();
    const uint64_t stopped = test::fileSize(stream);
    for (int i = 0; i < 300 && test::fileSize(stream) < stopped + 4 * kBlockSamples * 2; ++i)
        std::this_thread::sleep_for(10ms);
    sound.close();

    // Every sample heard, in order, is the preview's next one at 256, the
    // game's default level: half its amplitude. (A busy machine may let the
    // device run dry for a moment, which plays zeros in between.)
    const std::vector<int16_t> out = test::playedSamples(stream);
    size_t heard = 0;
    for (const int16_t played : out) {
        if (played == 0)
            continue;
        ASSERT_EQ(played, 1000 + static_cast<int>(heard % 300) * 7 / 2) << "at the preview's sample " << heard;
        ++heard;
    }
    EXPECT_GE(heard, kBlockSamples);
    // The two blocks queued when it stopped may still hold some of it; every
    // block mixed after that is silent.
    const size_t silentFrom = stopped / 2 + 2 * kBlockSamples;
    ASSERT_GT(out.size(), silentFrom);
    for (size_t j = silentFrom; j < out.size(); ++j)
        ASSERT_EQ(out[j], 0) << "heard after the stop at " << j;
}

// No device: the failure says why and what happens instead, as the
// program's one line about it; a recording goes on on the wall clock.
TEST(SoundSystem, ADeviceThatCannotOpenSaysWhy)
{
    test::TempFolder folder;
    ::setenv("SDL_AUDIODRIVER", "quellmar-no-such-driver", 1);
    for (const bool recorded : { false, true }) {
        WavRecorder recorder;
        SoundSystem sound;
        if (recorded) {
            const Outcome created = recorder.create(folder.file("out.wav"), kMixerRate);
            ASSERT_TRUE(created) << created.reason;
            sound.recorder = &recorder;
        }
        const Outcome opened = sound.open(false);
        ASSERT_FALSE(opened);
        const std::string why = sound.device.openFailure();
        EXPECT_FALSE(why.empty());
        EXPECT_EQ(opened.reason, "no sound device could be opened (" + why + "); "
                                     + (recorded ? "the sound is recorded, not heard" : "running without sound"));
        EXPECT_EQ(sound.mixer.isOpen, recorded ? 1 : 0);
        EXPECT_EQ(sound.mixer.device, recorded ? static_cast<AudioDevice*>(&sound.wallClock) : &sound.device);
        sound.close();
        // At least the two blocks of silence every opening sends out.
        EXPECT_GE(recorder.samplesWritten(), recorded ? 2 * kBlockSamples : 0u);
    }
}

} // namespace
} // namespace qm
