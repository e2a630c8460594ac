// The art start-up loads from the demo data folder: every slot, set and
// animation the world names is filled, with the edges and sizes the slots ask
// for, and nothing is found wanting; a folder without data, or with damaged
// files, still starts, leaves what it lacks empty or blank without a fault,
// and keeps why, entry by entry.
#include "world/content_tables.h"
#include "world/game_context.h"

#include "data/data_set.h"
#include "tools/demodata/generator.h"
#include "tests/support/test_support.h"
#include "tests/support/damaged_demo.h"
#include "tests/support/demo_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace qm {
namespace {

class LoadArt : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(data.archiveRead); }
    const DataSet data = loadDataSet(test::demoDataFolder());
};

TEST_F(LoadArt, FillsEverySlotTheWorldNames)
{
    const auto world = std::make_unique<GameContext>(data);
    ASSERT_TRUE(world->startUp());
    EXPECT_EQ(world->art.problems.lines, std::vector<std::string> {});

    for (int slot : { 0, 2, 3, 26, 27 })
        EXPECT_TRUE(world->art.bitmaps[slot].empty()) << slot;
    for (int slot = 1; slot <= 17; ++slot) {
        if (slot == 2 || slot == 3)
            continue;
        const Bitmap& texture = world->art.bitmaps[slot];
        ASSERT_FALSE(texture.empty()) << slot;
        EXPECT_EQ(texture.width, 64u) << slot;
        EXPECT_EQ(texture.height, 64u) << slot;
        // The murals (15..17) clamp their edges; the other textures wrap.
        const uint8_t expected = slot >= 15 ? texture.at(63, 10) : texture.at(0, 10);
        EXPECT_EQ(texture.at(64, 10), expected) << slot;
    }
    for (int slot = 18; slot <= 25; ++slot) {
        const Bitmap& image = world->art.bitmaps[slot];
        ASSERT_FALSE(image.empty()) << slot;
        EXPECT_EQ(image.at(image.width, 0), image.at(image.width - 1, 0)) << slot; // clamped
    }
    EXPECT_EQ(world->art.bitmaps[18].width, 320u); // P1.IMG
    EXPECT_EQ(world->art.bitmaps[18].height, 53u);
    EXPECT_EQ(world->art.bitmaps[21].width, 289u); // SLIDER.IMG

    EXPECT_EQ(world->art.waterAnimation.frameCount, 5u);
    EXPECT_EQ(world->art.waterAnimation.frames[4].stride, 320);

    EXPECT_EQ(world->art.arrowCursors.frameCount, 9u);
    const uint32_t weaponFrames[kWeaponKinds] = { 33, 33, 13, 33, 33, 33, 33 };
    for (int i = 0; i < kWeaponKinds; ++i) {
        ASSERT_EQ(world->art.weaponImages[i].frameCount, weaponFrames[i]) << i;
        for (uint32_t f = 0; f < weaponFrames[i]; ++f)
            EXPECT_FALSE(world->art.weaponImages[i].frames[f].empty()) << i << " frame " << f;
    }
    for (int i = 0; i < 9; ++i)
        EXPECT_FALSE(world->art.arrowCursors.frames[i].empty()) << i;
    for (int i = 0; i < kSpellEffects; ++i)
        EXPECT_FALSE(world->art.spellEffects[i].empty()) << i;

    // The light tables are the files' rows, not the stand-in identity rows.
    bool shaded = false;
    for (int i = 0; i < 256; ++i)
        shaded = shaded || world->data->lightNormal[static_cast<size_t>(256 * 1 + i)] != i; // the darkest row
    EXPECT_TRUE(shaded);
}

TEST_F(LoadArt, LoadsEveryDungeonAnimation)
{
    const auto world = std::make_unique<GameContext>(data);
    world->buildDungeon(); // loads the decorations' and creatures' animations
    EXPECT_EQ(world->art.problems.lines, std::vector<std::string> {});
    for (const SpriteKind& kind : spriteKindTable)
        EXPECT_FALSE(world->art.spriteAnimations[kind.id].empty()) << kind.fileName;
    for (int k = 0; k < kCreatureKindRows; ++k)
        for (int file = 0; file < kCreatureAnimationFiles; ++file)
            EXPECT_FALSE(world->art.creatureAnimations[k][file].empty()) << creatureTable[k].prefix << file + 1;
    EXPECT_TRUE(world->art.creatureAnimations[kCreatureKindRows][0].empty());
}

// Every pixel, size and offset of a set, to compare two loads.
std::vector<uint8_t> bytesOf(const AnimationSet& set)
{
    std::vector<uint8_t> bytes;
    const auto add = [&](uint64_t value) {
        for (int i = 0; i < 8; ++i)
            bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
    };
    add(set.width);
    add(set.height);
    add(set.frameCount);
    for (uint32_t f = 0; !set.empty() && f < set.frameCount; ++f) {
        const Bitmap& frame = set.frames[f];
        add(frame.width);
        add(frame.height);
        add(static_cast<uint64_t>(frame.offsetX));
        add(static_cast<uint64_t>(frame.offsetY));
        if (!frame.empty())
            bytes.insert(bytes.end(), frame.pixels.get(), frame.pixels.get() + (frame.height + 1) * (frame.width + 1));
    }
    return bytes;
}

// The dungeon's animations decoded side by side are those decoded one after
// another, with the same reasons kept in the same order and the same lines
// told: on the demo data, and on a copy whose archive is partly noise.
TEST(LoadDungeonArt, TheSameOnEveryNumberOfThreads)
{
    std::vector<int32_t> ids;
    for (const SpriteKind& kind : spriteKindTable)
        ids.push_back(kind.id);
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end()) << "two rows would fill one set";

    test::TempFolder damaged;
    test::copyDemoWithDamagedArchive(damaged.path(), { 0.3, 0.6, 7, 0.9 });
    for (const std::string& folder : { test::demoDataFolder(), damaged.path() }) {
        const DataSet data = loadDataSet(folder);
        std::vector<std::vector<uint8_t>> art[2];
        std::vector<std::string> problems[2];
        std::string told[2];
        for (int run = 0; run < 2; ++run) {
            const auto world = std::make_unique<GameContext>(data);
            world->decodeThreads = run == 0 ? 1 : 7;
            testing::internal::CaptureStderr();
            world->buildDungeon();
            told[run] = testing::internal::GetCapturedStderr();
            problems[run] = world->art.problems.lines;
            for (const AnimationSet& set : world->art.spriteAnimations)
                art[run].push_back(bytesOf(set));
            for (const auto& kind : world->art.creatureAnimations)
                for (const AnimationSet& set : kind)
                    art[run].push_back(bytesOf(set));
        }
        EXPECT_EQ(art[1], art[0]) << folder;
        EXPECT_EQ(problems[1], problems[0]) << folder;
        EXPECT_EQ(told[1], told[0]) << folder;
        if (folder == damaged.path()) {
            EXPECT_FALSE(problems[0].empty()) << "the noise damaged nothing the dungeon loads";
        }
    }
}

TEST(LoadArtWithoutData, LeavesEverythingEmpty)
{
    test::TempFolder empty;
    const DataSet data = loadDataSet(empty.path());
    EXPECT_FALSE(data.archiveRead);
    const auto world = std::make_unique<GameContext>(data);
    ASSERT_TRUE(world->startUp());
    world->buildDungeon(); // loads the decorations' and creatures' animations
    EXPECT_TRUE(world->art.bitmaps[1].empty());
    EXPECT_TRUE(world->art.bitmaps[18].empty());
    EXPECT_EQ(world->art.waterAnimation.frameCount, 5u); // frames of colour 0
    EXPECT_EQ(world->art.waterAnimation.frames[0].at(10, 10), 0);
    EXPECT_EQ(world->art.weaponImages[0].frameCount, 33u);
    EXPECT_TRUE(world->art.weaponImages[0].frames[0].empty());
    EXPECT_TRUE(world->art.spellEffects[0].empty());
    EXPECT_TRUE(world->art.spriteAnimations[0].empty());
    EXPECT_EQ(world->data->lightFog[5 * 256 + 77], 77); // unshaded

    // Why, entry by entry: each entry once, however many slots it fills.
    const std::vector<std::string>& lines = world->art.problems.lines;
    auto kept = [&](const std::string& line) { return std::find(lines.begin(), lines.end(), line) != lines.end(); };
    EXPECT_TRUE(kept("DORI1.IMG: no such entry"));
    EXPECT_TRUE(kept("WALLB.SET: no such entry"));
    EXPECT_TRUE(kept("P1.IMG: not found"));
    EXPECT_TRUE(kept("WATERANI.RCI: cannot be opened: No such file or directory"));
    EXPECT_TRUE(kept("ARROWS.CIF: not found"));
    EXPECT_TRUE(kept("SWORD.CIF: not found"));
    EXPECT_TRUE(kept("SMOKE.CFA: no such entry"));
    EXPECT_TRUE(kept(std::string(spriteKindTable[0].fileName) + ": no such entry"));
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "DWTEMPLE.SET: no such entry"), 1); // two slots, one line
    for (int k = 0; k < kCreatureKindRows; ++k)
        for (int file = 1; file <= kCreatureAnimationFiles; ++file)
            EXPECT_TRUE(kept(creatureTable[k].prefix + std::to_string(file) + ".CFA: no such entry")) << creatureTable[k].prefix << file;
    std::vector<std::string> sorted = lines;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()); // each line once
}

TEST(LoadArtFromDamagedData, StartsAndKeepsWhyEachEntryIsBlank)
{
    test::TempFolder folder;
    demo::generateDemoData(folder.path());
    // Loose files come before the archive's entries.
    test::writeFile(folder.file("COMPASS.IMG"), std::vector<uint8_t> { 1, 2, 3, 4, 5 });
    test::writeFile(folder.file("WATERANI.RCI"), std::vector<uint8_t>(1000, 7));
    const DataSet data = loadDataSet(folder.path());
    ASSERT_TRUE(data.archiveRead);
    const auto world = std::make_unique<GameContext>(data);
    ASSERT_TRUE(world->startUp());
    world->buildDungeon();
    EXPECT_EQ(world->art.problems.lines, (std::vector<std::string> {
        "COMPASS.IMG: damaged: 5 bytes, shorter than its 12-byte header",
        "WATERANI.RCI: cut short: 1000 of its 160000 pixel bytes",
    }));
    EXPECT_TRUE(world->art.bitmap(BitmapSlot::Compass).empty());
    EXPECT_EQ(world->art.waterAnimation.frames[0].at(0, 0), 7);
    EXPECT_FALSE(world->art.bitmap(BitmapSlot::StatusBar).empty());
}

} // namespace
} // namespace qm
