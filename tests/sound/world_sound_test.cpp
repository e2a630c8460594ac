// The sounds as the world record holds them: start-up loads and registers
// them and opens the device, a played sound reaches the device (SDL's disk
// driver), and destroying the record without shutDown is safe.

#include "data/archive.h"
#include "platform/audio_output.h"
#include "platform/message_box.h"
#include "sound/voc.h"
#include "tests/support/test_support.h"
#include "tools/demodata/writers.h"
#include "world/game_context.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>

namespace qm {
namespace {

using namespace std::chrono_literals;

TEST(WorldSound, StartUpRegistersTheSoundsAndPlaysThemThroughTheDevice)
{
    test::TempFolder folder;
    const std::string stream = folder.file("stream.raw");
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", stream.c_str(), 1);
    setUnattended(true); // the cache warning goes to stderr

    demo::Bytes door(300);
    for (size_t i = 0; i < door.size(); ++i)
        door[i] = static_cast<uint8_t>(128 + (i % 40 < 20 ? 60 : -60));
    door[0] = 0x80;
    demo::ArchiveBuilder builder;
    builder.add("OPENDOOR.VOC", demo::encodeVoc(door, demo::kVocRate11111));
    demo::writeBytes(folder.file("Global.BSA"), builder.build());
    test::useDataFolder(folder.path());

    AudioOutput output; // outlives the world, whose mixer closes it
    auto world = std::make_unique<GameContext>();
    world->mixer.device = &output;
    ASSERT_TRUE(world->startUp({ nullptr, &showWarningBox }));
    SoundMixer& mixer = world->mixer;
    const SoundSlot& slot = world->soundSlots[49];
    ASSERT_EQ(slot.sampleCount, convertedLength(300, 11111));
    EXPECT_EQ(slot.mixerId, 49);
    EXPECT_EQ(mixer.registeredCount, kSoundCount);
    EXPECT_EQ(world->soundSlots[48].sampleCount, 0u); // not in the archive: silent
    EXPECT_EQ(mixer.isOpen, 1);
    EXPECT_TRUE(test::exists(folder.file("Cache/OPENDOORres.wav")));

    const std::vector<int16_t> expected(slot.samples.get(), slot.samples.get() + slot.sampleCount);
    world->play(SoundId::OpenDoor, 1, 256);
    for (int i = 0; i < 300 && test::fileSize(stream) < 8 * kBlockSamples * 2; ++i)
        std::this_thread::sleep_for(10ms);
    // Destroyed while the device runs: it is closed before the samples go.
    world.reset();

    const std::vector<uint8_t> bytes = test::readFile(stream);
    std::vector<int16_t> out(bytes.size() / 2);
    std::memcpy(out.data(), bytes.data(), out.size() * 2);
    size_t first = 0;
    while (first < out.size() && out[first] == 0)
        ++first;
    // The converted sound starts with a few silent samples of its own.
    size_t leading = 0;
    while (leading < expected.size() && (expected[leading] >> 1) == 0)
        ++leading;
    ASSERT_GE(first, leading);
    ASSERT_LE(first - leading + expected.size(), out.size()) << "the sound never came out";
    for (size_t j = 0; j < expected.size(); ++j)
        ASSERT_EQ(out[first - leading + j], expected[j] >> 1) << j;
    setUnattended(false);
}

} // namespace
} // namespace qm
