// The generated demo data folder: complete (every name the program reads,
// with the sizes and frame counts it expects), decodable by the program's
// own decoders, within the format limits, and the same bytes on every run.

#include "assets/animation.h"
#include "assets/bitmap.h"
#include "assets/cfa.h"
#include "assets/image.h"
#include "assets/inf.h"
#include "assets/dfa_cif.h"
#include "data/data_set.h"
#include "data/font.h"
#include "data/light_table.h"
#include "data/palette.h"
#include "sound/voc.h"
#include "tests/support/test_support.h"
#include "tools/demodata/catalogue.h"
#include "tools/demodata/families.h"
#include "tools/demodata/generator.h"
#include "tools/demodata/writers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>
#include <string>

namespace qm::demo {
namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;

// One generated folder for the whole suite, loaded as the program loads it.
class DemoFolder : public ::testing::Test {
protected:
    // GoogleTest runs this once before the first test of the fixture, so the tests share one
    // folder and one data set and must leave both unchanged. The folder has to be filled before
    // loadDataSet reads it. Whether the archive could be read is kept in loaded, which
    // LooseFilesHaveTheirSizes asserts.
    static void SetUpTestSuite()
    {
        folder = new test::TempFolder();
        generateDemoData(folder->path());
        data = new DataSet(loadDataSet(folder->path()));
        loaded = data->archiveRead.ok;
    }
    static void TearDownTestSuite()
    {
        delete data;
        data = nullptr;
        delete folder;
        folder = nullptr;
    }

    // Turns find's negative index for an unknown name into a null pointer and size 0, so that a
    // test can assert on the pointer before it reads the bytes.
    static const uint8_t* entry(const std::string& name, uint32_t& size)
    {
        const int32_t index = data->find(name.c_str());
        if (index < 0) {
            size = 0;
            return nullptr;
        }
        size = data->archive.index[static_cast<size_t>(index)].size;
        return data->archive.entryData(index);
    }

    // Static because GoogleTest builds a new fixture object for each test, while the generated
    // folder has to outlive them all.
    static test::TempFolder* folder;
    static DataSet* data; // the folder's, loaded once for the suite
    static bool loaded;
};

test::TempFolder* DemoFolder::folder = nullptr;
DataSet* DemoFolder::data = nullptr;
bool DemoFolder::loaded = false;

TEST_F(DemoFolder, LooseFilesHaveTheirSizes)
{
    const std::map<std::string, uint64_t> sizes = {
        { "Pal.col", 776 }, { "Charsht.col", 776 }, { "NORMAL.LGT", 3328 }, { "FOG.LGT", 3328 }, { "WATERANI.RCI", 160000 },
        { "FONT_B.DAT", 95 + 190 * 6 }, { "FONT4.DAT", 95 + 190 * 7 }, { "MIROKFNT.DAT", 95 + 190 * 9 },
        { "CHARFNT.DAT", 95 + 190 * 8 }, { "TEENYFNT.DAT", 95 + 190 * 8 },
    };
    // fileSize gives 0 for a file that is not there, so a missing file fails here just like one of
    // the wrong size. FONT_B.DAT, for example, must have 95 + 1140 = 1235 bytes.
    for (const auto& [name, size] : sizes)
        EXPECT_EQ(test::fileSize(folder->file(name)), size) << name;
    ASSERT_TRUE(loaded);
}

TEST_F(DemoFolder, FontsLoadAtTheirHeightsWithInk)
{
    for (int f = 0; f < kFontCount; ++f) {
        const Font& font = data->fonts.font[f];
        EXPECT_EQ(font.glyph(' ').width, 4) << kFontFiles[f].fileName;
        EXPECT_EQ(font.glyph('A').height, kFontFiles[f].glyphHeight) << kFontFiles[f].fileName;
        // The 94 printable characters after the space. The space has its own check above, since it
        // is 4 wide without any ink.
        for (char c = '!'; c <= '~'; ++c)
            EXPECT_GT(font.glyph(c).width, 1) << kFontFiles[f].fileName << " has no ink for '" << c << "'";
        EXPECT_GT(font.glyph('W').width, font.glyph('i').width) << kFontFiles[f].fileName;
    }
}

// A weighted brightness in whole numbers, good only for comparing colours: the three colour bytes
// count 3, 4 and 1 times, so black is 0 and 0xFFFFFF is 255 * 8 = 2040. The limits in the light
// table test are on this scale.
uint32_t luminance(const Palette& palette, uint8_t index)
{
    const uint32_t c = palette[index];
    return ((c >> 16) & 0xFF) * 3 + ((c >> 8) & 0xFF) * 4 + (c & 0xFF);
}

TEST_F(DemoFolder, LightTablesShadeFromTheBrightestRow)
{
    for (const char* name : { "NORMAL", "FOG" }) {
        LightTable table {};
        loadLightTable(data->folder, name, table.data());
        // Starts at 1 because index 0 is the transparent one; the second check makes sure that no
        // real colour is turned into it in the darkest row.
        for (int i = 1; i < 256; ++i) {
            // Table row 13 (file row 0) is full brightness: colours as they are.
            EXPECT_EQ(table[13 * 256 + static_cast<size_t>(i)], i) << name;
            EXPECT_NE(table[static_cast<size_t>(i)], 0) << name << ": a colour became transparent";
        }
    }
    // NORMAL: white grows darker row by row down to near black in row 0.
    LightTable normal {};
    loadLightTable(data->folder, "NORMAL", normal.data());
    // Compares each row with the next brighter one, from 1 against 2 up to 12 against 13. Row 0 is
    // left to the check below, which wants it under an eighth of white: less than 255 if colour 15
    // has the full 2040.
    for (int row = 1; row < 13; ++row)
        EXPECT_LE(luminance(data->palettes.main, normal[static_cast<size_t>(row * 256 + 15)]), luminance(data->palettes.main, normal[static_cast<size_t>((row + 1) * 256 + 15)])) << row;
    EXPECT_LT(luminance(data->palettes.main, normal[15]), luminance(data->palettes.main, 15) / 8);
    // FOG: white and the darkest ink both end up in the same grey-blue haze.
    LightTable fog {};
    loadLightTable(data->folder, "FOG", fog.data());
    const uint32_t white = luminance(data->palettes.main, fog[15]), ink = luminance(data->palettes.main, fog[1]);
    EXPECT_LT(white, luminance(data->palettes.main, 15) / 2);
    EXPECT_GT(ink, luminance(data->palettes.main, 1) + 200);
    // The values are unsigned, so the smaller one is taken from the larger; the other way round
    // the difference would wrap to a huge number.
    EXPECT_LT(white > ink ? white - ink : ink - white, 250u);
}

TEST_F(DemoFolder, TextureSlotsLoadEveryTileTheyUse)
{
    for (const TextureSlot& slot : kTextureSlots) {
        Bitmap bitmap;
        EXPECT_TRUE(loadTexture(data->archive, bitmap, slot.file, static_cast<uint32_t>(slot.tile), false)) << slot.file;
        uint32_t size = 0;
        ASSERT_NE(entry(slot.file, size), nullptr) << slot.file;
        // A tile is 64 x 64 texels of one byte, 4096 bytes, and tiles are counted from 0: a slot
        // that uses tile 4 needs a file of at least 5 * 4096 = 20480 bytes.
        EXPECT_EQ(size % 4096, 0u) << slot.file;
        EXPECT_GE(size / 4096, static_cast<uint32_t>(slot.tile + 1)) << slot.file << " has too few tiles";
        std::set<uint8_t> colours;
        for (uint32_t y = 0; y < 64; ++y)
            for (uint32_t x = 0; x < 64; ++x)
                colours.insert(bitmap.at(x, y));
        EXPECT_GE(colours.size(), 4u) << slot.file << " tile " << slot.tile << " is nearly flat";
    }
    // The portcullis lets the far side show through its holes.
    Bitmap portcullis;
    ASSERT_TRUE(loadTexture(data->archive, portcullis, "WALLB.SET", 4, false));
    int holes = 0;
    for (uint32_t y = 0; y < 64; ++y)
        for (uint32_t x = 0; x < 64; ++x)
            holes += portcullis.at(x, y) == 0 ? 1 : 0;
    // Texel 0 is a hole. More than 1024 of the 4096 texels must be holes.
    EXPECT_GT(holes, 64 * 64 / 4);
}

TEST_F(DemoFolder, PicturesLoadAtTheirSizes)
{
    struct Expected {
        const char* name;
        uint32_t width, height;
        bool ownPalette;
    };
    const Expected pictures[] = {
        { "P1.IMG", 320, 53, false }, { "MIROKRW.IMG", 16, 16, false }, { "SLIDER.IMG", 289, 7, false },
        { "AUTOMAP.IMG", 320, 200, false }, { "LOGBOOK.IMG", 320, 200, true },
    };
    for (const Expected& picture : pictures) {
        Bitmap bitmap;
        EXPECT_TRUE(loadImage(*data, bitmap, picture.name, true)) << picture.name;
        EXPECT_EQ(bitmap.width, picture.width) << picture.name;
        EXPECT_EQ(bitmap.height, picture.height) << picture.name;
        // A picture without a palette of its own must leave this pointer null, so the check works
        // in both directions.
        EXPECT_EQ(bitmap.palette != nullptr, picture.ownPalette) << picture.name;
    }
    for (const char* name : kPictureSlots) {
        Bitmap bitmap;
        EXPECT_TRUE(loadImage(*data, bitmap, name, true)) << name;
        EXPECT_FALSE(bitmap.empty()) << name;
    }
    // The full-screen pictures that share the frame with the status bar
    // cover at least the 147 rows above it.
    for (const char* name : { "OP.IMG", "LOADSAVE.IMG" }) {
        Bitmap bitmap;
        EXPECT_TRUE(loadImage(*data, bitmap, name, true)) << name;
        EXPECT_EQ(bitmap.width, 320u) << name;
        EXPECT_GE(bitmap.height, 147u) << name;
    }
}

TEST_F(DemoFolder, HeadingStripRepeatsEveryTurn)
{
    // The view shows 32 columns from ((heading >> 7) + 240) & 255, so columns
    // c and c + 256 must look the same.
    Bitmap strip;
    ASSERT_TRUE(loadImage(*data, strip, "SLIDER.IMG", true));
    ASSERT_EQ(strip.width, 289u);
    // Compares columns 0 to 32 with 256 to 288. The first visible column is at most 255, so a
    // window ends at column 286 at the latest and stays inside the 289; at heading 0 it runs from
    // 240 to 271, across the seam.
    for (uint32_t x = 0; x + 256 < 289; ++x)
        for (uint32_t y = 0; y < 7; ++y)
            ASSERT_EQ(strip.at(x, y), strip.at(x + 256, y)) << "column " << x;
    // The letters sit in the middle of the window at the four headings:
    // N at heading 0 (column 256), E 8192 (64), S 16384 (128), W 24576 (192).
    auto inkAround = [&](uint32_t centre) {
        // Counts the different colours in five columns around the centre, without the top and
        // bottom rows. Plain background gives 1, so 2 or more means that something is drawn there.
        std::set<uint8_t> colours;
        for (uint32_t x = centre - 2; x <= centre + 2; ++x)
            for (uint32_t y = 1; y < 6; ++y)
                colours.insert(strip.at(x, y));
        return colours.size();
    };
    for (int heading : { 0, 8192, 16384, 24576 }) {
        // Heading 8192 gives 64 + 240 = 304, and & 255 makes that 48; the middle of the window is
        // 16 columns further, at 64. Heading 0 gives 240 and so the middle 256.
        const uint32_t first = static_cast<uint32_t>(((heading >> 7) + 240) & 255);
        EXPECT_GE(inkAround(first + 16), 2u) << "no letter in the middle at heading " << heading;
    }
}

TEST_F(DemoFolder, EverySpriteKindAnimatesAtAPlausibleSize)
{
    // Goes by index because the decorations are the first kDecorationCount entries of the table,
    // and only they are held to the height limits below.
    for (size_t i = 0; i < kSpriteKinds.size(); ++i) {
        const SpriteKind& kind = kSpriteKinds[i];
        AnimationSet set;
        ASSERT_TRUE(loadAnimation(data->archive, set, kind.file)) << kind.file;
        // Stops the test here, because the comparison below reads frame 0.
        ASSERT_FALSE(set.empty()) << kind.file;
        EXPECT_GE(set.frameCount, 2u) << kind.file << " does not animate";
        // World size = frame size / scale, in cells: a decoration stands
        // under the 0.75-cell ceiling; nothing is a speck.
        const double height = static_cast<double>(set.height) / kind.scale;
        const double width = static_cast<double>(set.width) / kind.scale;
        if (i < static_cast<size_t>(kDecorationCount)) {
            EXPECT_LE(height, 0.75) << kind.file;
            EXPECT_GE(height, 0.1) << kind.file;
        }
        EXPECT_GE(width, 0.04) << kind.file;
        // Frames differ from one another.
        bool changes = false;
        // The search ends at the first texel that differs from frame 0, since changes is part of
        // all three loop conditions.
        for (uint32_t f = 1; f < set.frameCount && !changes; ++f)
            for (uint32_t y = 0; y < set.height && !changes; ++y)
                for (uint32_t x = 0; x < set.width && !changes; ++x)
                    changes = set.frames[f].at(x, y) != set.frames[0].at(x, y);
        EXPECT_TRUE(changes) << kind.file << ": all frames alike";
    }
}

TEST_F(DemoFolder, PeopleAreAboutTwoThirdsOfACellTall)
{
    for (const char* file : { "BARTEND.DFA", "GUARD01.DFA", "MAN01.DFA", "WOMAN02.DFA", "WIZZ1.DFA", "SMITH.DFA" }) {
        AnimationSet set;
        ASSERT_TRUE(loadAnimation(data->archive, set, file));
        // A file that is not in kSpriteKinds keeps scale 0; the height then comes out infinite and
        // fails the upper limit instead of passing unnoticed.
        int scale = 0;
        for (const SpriteKind& kind : kSpriteKinds)
            if (std::string(kind.file) == file)
                scale = kind.scale;
        const double height = static_cast<double>(set.height) / scale;
        EXPECT_GE(height, 0.55) << file;
        EXPECT_LE(height, 0.72) << file;
    }
}

TEST_F(DemoFolder, CreaturesHaveSixFilesWithTheirAnchorsInside)
{
    for (const CreatureKind& kind : kCreatureKinds) {
        AnimationSet sets[6];
        EXPECT_TRUE(loadCreatureAnimations(data->archive, sets, kind.prefix)) << kind.prefix;
        for (int s = 0; s < 6; ++s) {
            // Fatal, because the checks below use the sizes and first frames of these sets.
            ASSERT_FALSE(sets[s].empty()) << kind.prefix << s + 1;
            EXPECT_LT(static_cast<uint32_t>(kind.anchors[static_cast<size_t>(s)]), sets[s].width)
                << kind.prefix << s + 1 << ": the anchor lies outside the frame";
            // The view takes the frame number from file 2 for every direction.
            if (s < 5) {
                // sets[1] is file 2. A direction with fewer frames than that would be asked for a
                // frame it does not have.
                EXPECT_GE(sets[s].frameCount, sets[1].frameCount) << kind.prefix << s + 1;
            }
            // What shows above the floor stays under the ceiling.
            const int lowered = std::max(0, -kind.offsets[static_cast<size_t>(s)]);
            EXPECT_LE(static_cast<double>(static_cast<int>(sets[s].height) - lowered) / kind.scales[static_cast<size_t>(s)], 0.75)
                << kind.prefix << s + 1;
        }
        EXPECT_GE(sets[1].frameCount, 2u) << kind.prefix;
        // The five directions are different pictures.
        for (int a = 0; a < 5; ++a)
            for (int b = a + 1; b < 5; ++b) {
                // The sizes are compared first: different sizes already settle it, and only with
                // equal sizes do the loops over the first set's area stay inside the second one's
                // frame.
                bool differ = sets[a].width != sets[b].width || sets[a].height != sets[b].height;
                for (uint32_t y = 0; y < sets[a].height && !differ; ++y)
                    for (uint32_t x = 0; x < sets[a].width && !differ; ++x)
                        differ = sets[a].frames[0].at(x, y) != sets[b].frames[0].at(x, y);
                EXPECT_TRUE(differ) << kind.prefix << ": files " << a + 1 << " and " << b + 1 << " look alike";
            }
    }
}

TEST_F(DemoFolder, ShadowCreaturesAreMostlyShadowTexels)
{
    // Ghost and Wraith are drawn by darkening what is behind them by their
    // texel values below 14; only their eyes and names use colours.
    int shadowKinds = 0;
    for (const CreatureKind& kind : kCreatureKinds) {
        // Bit 0 of the flags marks the kinds that are drawn as shadows; the rest are skipped, and
        // the count after the loop makes sure that exactly two were tested.
        if ((kind.flags & 1) == 0)
            continue;
        ++shadowKinds;
        for (int file = 1; file <= 6; ++file) {
            AnimationSet set;
            ASSERT_TRUE(loadAnimation(data->archive, set, (std::string(kind.prefix) + std::to_string(file) + ".CFA").c_str()));
            // Texel 0 is transparent and counts for neither side, 1 to 13 are shadow, and 14
            // upwards are colours. With 50 lit texels, a file needs more than 200 shadow texels to
            // pass.
            long shadow = 0, lit = 0;
            for (uint32_t y = 0; y < set.height; ++y)
                for (uint32_t x = 0; x < set.width; ++x) {
                    const uint8_t t = set.frames[0].at(x, y);
                    if (t != 0)
                        (t < 14 ? shadow : lit) += 1;
                }
            EXPECT_GT(shadow, 4 * lit) << kind.prefix << file;
            EXPECT_GT(lit, 0) << kind.prefix << file << " has no eyes or name";
        }
    }
    EXPECT_EQ(shadowKinds, 2);
}

TEST_F(DemoFolder, SpellEffectsHaveTheFramesTheOverlayShows)
{
    for (const SpellEffect& spell : kSpellEffects) {
        AnimationSet set;
        ASSERT_TRUE(loadAnimation(data->archive, set, spell.file)) << spell.file;
        EXPECT_GE(set.frameCount, static_cast<uint32_t>(spell.frames)) << spell.file;
        // The hands meet in the middle of the view above the status bar.
        EXPECT_LE(set.width, 160u) << spell.file;
        EXPECT_LE(set.height, 147u) << spell.file;
    }
}

TEST_F(DemoFolder, WeaponFilesHoldExactlyTheFramesStartUpReads)
{
    for (const WeaponFile& weapon : kWeaponFiles) {
        CifFrameInfo info;
        for (int f = 0; f < weapon.frames; ++f) {
            ASSERT_TRUE(readCifFrameInfo(entryBytes(data->archive, data->find(weapon.file)), static_cast<uint32_t>(f), info)) << weapon.file << " frame " << f;
            EXPECT_GT(info.width, 0u);
            // Weapon frames lie inside the 320 x 146 view.
            EXPECT_LE(info.offsetX + static_cast<int32_t>(info.width), 320) << weapon.file << " frame " << f;
            EXPECT_LE(info.offsetY + static_cast<int32_t>(info.height), 146) << weapon.file << " frame " << f;
        }
        // Asks for the frame after the last one. Together with the loop above, which needs each
        // frame before it to be readable, this pins the count exactly: a file with one frame too
        // many fails here.
        EXPECT_FALSE(readCifFrameInfo(entryBytes(data->archive, data->find(weapon.file)), static_cast<uint32_t>(weapon.frames), info)) << weapon.file;
    }
    // The ready sword (frame 32) is the raise's last step, higher than frame 30.
    CifFrameInfo low, ready;
    readCifFrameInfo(entryBytes(data->archive, data->find("SWORD.CIF")), 30, low);
    readCifFrameInfo(entryBytes(data->archive, data->find("SWORD.CIF")), 32, ready);
    // Offsets grow downwards, so the smaller offsetY is the higher position on the screen.
    EXPECT_LT(ready.offsetY, low.offsetY);
}

TEST_F(DemoFolder, SoundsSurviveTheTrimsAtTheirRates)
{
    std::set<uint32_t> rates;
    std::set<uint64_t> distinct; // hashes of the samples
    for (const char* name : kSoundNames) {
        const std::string file = std::string(name) + ".VOC";
        const VocSound sound = readVoc(data->archive, file.c_str());
        ASSERT_GT(sound.rate, 0u) << file;
        rates.insert(sound.rate);
        // There is one sample per tick of the rate, so 22222 samples at 11111 a second last 2
        // seconds.
        const double seconds = static_cast<double>(sound.samples.size()) / sound.rate;
        EXPECT_GE(seconds, 0.2) << file;
        EXPECT_LE(seconds, 3.01) << file;
        // The trims take nothing: the block holds exactly these samples.
        uint32_t size = 0;
        // This local pointer hides the fixture's data set of the same name until the end of the
        // loop body.
        const uint8_t* data = entry(file, size);
        ASSERT_NE(data, nullptr);
        // The blocks of a VOC file start after its 26-byte header. A repeat block (type 6) may
        // come first and takes 6 bytes, 4 of header and 2 of count; the sound block (type 1) must
        // follow.
        size_t block = 26;
        if (data[block] == 6)
            block += 6;
        ASSERT_EQ(data[block], 1) << file;
        // The block's length also covers two bytes for rate and coding, which are not samples:
        // length bytes 0x10 0x27 mean 10000 and so 9998 samples. Only the low two of the three
        // length bytes are read, which is enough for blocks under 65536 bytes.
        EXPECT_EQ(sound.samples.size(), static_cast<size_t>(data[block + 1] | (data[block + 2] << 8)) - 2) << file;
        int loud = 0;
        // Samples are unsigned with silence at 128, so loud becomes the largest distance from
        // there, at most 128.
        for (uint8_t s : sound.samples)
            loud = std::max(loud, std::abs(static_cast<int>(s) - 128));
        EXPECT_GT(loud, 60) << file << " is nearly silent";
        // An FNV-1a hash stands for the samples. As many hashes as names means that no two names
        // share the same sound.
        uint64_t hash = 14695981039346656037ull;
        for (uint8_t b : sound.samples)
            hash = (hash ^ b) * 1099511628211ull;
        distinct.insert(hash);
    }
    EXPECT_EQ(distinct.size(), kSoundNames.size());
    EXPECT_TRUE(rates.count(11111));
    EXPECT_TRUE(rates.count(8000));
}

TEST_F(DemoFolder, InfoRecordsDescrambleToText)
{
    int records = 0;
    for (uint32_t i = 0; i < data->archive.count(); ++i) {
        const std::string name = data->archive.index[i].name;
        // The length is tested first, because size() - 4 would wrap around for a shorter name.
        if (name.size() < 4 || name.substr(name.size() - 4) != ".INF")
            continue;
        ++records;
        // Descrambling works in place, so it is done on a copy; the archive is shared with the
        // other tests and has to keep its scrambled bytes.
        std::vector<uint8_t> bytes(data->archive.entryData(static_cast<int32_t>(i)), data->archive.entryData(static_cast<int32_t>(i)) + data->archive.index[i].size);
        descrambleInf(bytes.data(), bytes.size());
        for (uint8_t b : bytes)
            ASSERT_TRUE(b == '\r' || b == '\n' || (b >= 0x20 && b < 0x7F)) << name;
        EXPECT_THAT(std::string(bytes.begin(), bytes.end()), HasSubstr("\r\n")) << name;
    }
    // Without a minimum count, an archive with no such record would pass, as the loop would have
    // checked nothing.
    EXPECT_GE(records, 2);
}

// Walks the chunks of a map record, nested ones included.
void walkChunks(const uint8_t* data, size_t size, std::multiset<std::string>& tags)
{
    size_t p = 0;
    // A chunk is a four-letter tag, a two-byte length with the low byte first, and that many bytes
    // of content, so one with 4 bytes of content takes 10 in all. The loop stops when fewer than
    // the 6 header bytes are left.
    while (p + 6 <= size) {
        const std::string tag(reinterpret_cast<const char*>(data + p), 4);
        const size_t length = static_cast<size_t>(data[p + 4] | (data[p + 5] << 8));
        // Must hold before the content is touched or skipped. A fatal assertion leaves only this
        // call, and the caller goes on with the tags collected so far.
        ASSERT_LE(p + 6 + length, size) << tag << " runs past the record";
        tags.insert(tag);
        // The content of LEVL is itself a row of chunks, so it is walked the same way and its tags
        // land in the same set as the outer ones.
        if (tag == "LEVL")
            walkChunks(data + p + 6, length, tags);
        p += 6 + length;
    }
    // Left-over bytes too few for another header end the loop early and show up here.
    EXPECT_EQ(p, size);
}

TEST_F(DemoFolder, MapRecordsAreWellFormedChunks)
{
    int records = 0;
    for (uint32_t i = 0; i < data->archive.count(); ++i) {
        const std::string name = data->archive.index[i].name;
        if (name.size() < 4 || name.substr(name.size() - 4) != ".MIF")
            continue;
        ++records;
        std::multiset<std::string> tags;
        walkChunks(data->archive.entryData(static_cast<int32_t>(i)), data->archive.index[i].size, tags);
        for (const char* tag : { "MHDR", "LEVL", "NAME", "INFO", "NUMF" })
            EXPECT_EQ(tags.count(tag), 1u) << name << " " << tag;
        // The five tags above occur once each, so a sixth entry is some other chunk.
        EXPECT_GT(tags.size(), 5u) << name << " has no other chunk";
    }
    EXPECT_GE(records, 2);
}

TEST_F(DemoFolder, EveryDecoderPathOccurs)
{
    // These variables collect, over the whole archive, which variants of each format turn up. The
    // loop only gathers, apart from the name length check; the expectations after it then fail for
    // a decoder path that no entry would exercise.
    std::set<int> cfaBits;
    bool dfaPatched = false, cifCoded = false, cifRaw = false, imgPrefix = false, imgPalette = false, imgPlain = false;
    int setTiles = 0;
    for (uint32_t i = 0; i < data->archive.count(); ++i) {
        const std::string name = data->archive.index[i].name;
        const uint8_t* bytes = data->archive.entryData(static_cast<int32_t>(i));
        const uint32_t size = data->archive.index[i].size;
        EXPECT_LE(name.size(), 12u);
        const std::string extension = name.substr(name.find('.'));
        if (extension == ".CFA") {
            cfaBits.insert(bytes[10]);
        } else if (extension == ".DFA") {
            const uint32_t frames = static_cast<uint32_t>(bytes[0] | (bytes[1] << 8));
            const uint32_t compressed = static_cast<uint32_t>(bytes[10] | (bytes[11] << 8));
            // The first frame's data follows a 12-byte header, so with 500 compressed bytes the
            // next chunk starts at 512. The file counts as patched when bytes 2 and 3 of that
            // chunk are not both 0, and the size test keeps these reads inside the entry.
            const size_t chunk = 12 + compressed;
            if (frames > 2 && chunk + 4 <= size && (bytes[chunk + 2] | bytes[chunk + 3]) != 0)
                dfaPatched = true;
        } else if (extension == ".CIF") {
            // Steps from frame to frame: 12 bytes of header plus the data length in bytes 10 and
            // 11, so a frame with 300 bytes of data moves p on by 312. One file can contribute
            // both coded and raw frames.
            for (uint32_t p = 0; p + 12 <= size; p += 12 + static_cast<uint32_t>(bytes[p + 10] | (bytes[p + 11] << 8))) {
                const uint32_t encoding = static_cast<uint32_t>(bytes[p + 8] | (bytes[p + 9] << 8));
                (encoding == 0x0802 ? cifCoded : cifRaw) = true;
            }
        } else if (extension == ".SET") {
            // Keeps the largest tile count seen, so one set with five tiles is enough.
            setTiles = std::max(setTiles, static_cast<int>(size / 4096));
        } else if (extension == ".IMG" && size % 4096 != 0 && findHeaderlessImage(name.c_str()) == nullptr) {
            // Reached only by pictures that start with a header; in the kinds left out by the
            // condition above, these bytes would be texels and not flags.
            const uint32_t flags = static_cast<uint32_t>(bytes[8] | (bytes[9] << 8));
            imgPrefix |= (flags & 0x0008) != 0;
            imgPalette |= (flags & 0x0100) != 0 && bytes[4] == 64 && bytes[5] == 1; // 320 wide: a full screen
            imgPlain |= flags == 0;
        }
    }
    EXPECT_EQ(cfaBits, (std::set<int> { 1, 2, 3, 4, 5, 6, 7, 8 }));
    EXPECT_TRUE(dfaPatched);
    EXPECT_TRUE(cifCoded);
    EXPECT_TRUE(cifRaw);
    EXPECT_TRUE(imgPrefix);
    EXPECT_TRUE(imgPalette);
    EXPECT_TRUE(imgPlain);
    EXPECT_GE(setTiles, 5);
}

// The order matters: TheBytesAreTheSameOnEveryMachine hashes the files one after another, so
// moving a name changes the fingerprint even when no file has changed.
const std::vector<std::string> kGeneratedFiles = { "Global.BSA", "Pal.col", "Charsht.col", "NORMAL.LGT", "FOG.LGT", "WATERANI.RCI",
    "FONT_B.DAT", "FONT4.DAT", "MIROKFNT.DAT", "CHARFNT.DAT", "TEENYFNT.DAT" };

TEST_F(DemoFolder, ASecondRunByTheToolWritesTheSameBytes)
{
    const std::string tool = std::string(QM_BINARY_DIR) + "/quellmar-demodata";
    test::TempFolder second;
    // Neither nested nor demo exists yet, so the tool has to create the parent folder too.
    const std::string out = second.path() + "nested/demo";
    ASSERT_EQ(std::system((tool + " '" + out + "'").c_str()), 0);
    for (const std::string& name : kGeneratedFiles)
        EXPECT_EQ(test::readFile(out + "/" + name), test::readFile(folder->file(name))) << name;
    // A few megabytes in all.
    const uint64_t archiveSize = test::fileSize(folder->file("Global.BSA"));
    EXPECT_GT(archiveSize, 1000000u);
    EXPECT_LT(archiveSize, 16000000u);
}

TEST_F(DemoFolder, TheBytesAreTheSameOnEveryMachine)
{
    // The generator uses integer arithmetic only and draws its random numbers
    // in a fixed order, so every compiler and machine writes these bytes.
    uint64_t fingerprint = 14695981039346656037ull; // FNV-1a over the files in order
    // Each byte is mixed in by exclusive or and then multiplied; the product wraps at 64 bits,
    // which is defined for unsigned numbers and part of the hash. A change in one byte carries
    // through all the later steps.
    for (const std::string& name : kGeneratedFiles)
        for (uint8_t b : test::readFile(folder->file(name)))
            fingerprint = (fingerprint ^ b) * 1099511628211ull;
    EXPECT_EQ(fingerprint, 0xa8fc690b988ba999ull)
        << "the demo data changed; when that is intended, put the new fingerprint 0x" << std::hex << fingerprint << " here";
}

TEST(DemoData, AFailingEntryIsNamedInTheError)
{
    ArchiveBuilder archive;
    // The function is called on the spot and hands back the error's text. If nothing is thrown,
    // the text is empty and the expectations on it fail.
    const std::string tooLarge = [&] {
        try {
            addEntry(archive, "HUGE.CFA", [] { return Bytes(70000, 0); });
        } catch (const DemoDataError& error) {
            return std::string(error.what());
        }
        return std::string();
    }();
    EXPECT_THAT(tooLarge, AllOf(HasSubstr("HUGE.CFA"), HasSubstr("70000 bytes")));
    const std::string failing = [&] {
        try {
            // Four texels with the four values 0 to 3 are encoded with 1 as the last argument,
            // which has to be refused with a message about colours. The error must also carry the
            // entry's name, which encodeCfa is not given here.
            addEntry(archive, "BAD.CFA", [] { return encodeCfa(CfaImage { 4, 1, { Bytes { 0, 1, 2, 3 } } }, 1); });
        } catch (const DemoDataError& error) {
            return std::string(error.what());
        }
        return std::string();
    }();
    EXPECT_THAT(failing, AllOf(HasSubstr("BAD.CFA: "), HasSubstr("colours")));
    // Neither failed entry may be left in the archive, not even in part.
    EXPECT_EQ(archive.count(), 0u);
}

TEST(DemoDataTool, RejectsBadArguments)
{
    const std::string tool = std::string(QM_BINARY_DIR) + "/quellmar-demodata";
    // No argument and two arguments must both give a failing status, while --help must give 0. The
    // output is thrown away, as only the status counts.
    EXPECT_NE(std::system((tool + " >/dev/null 2>&1").c_str()), 0);
    EXPECT_NE(std::system((tool + " a b >/dev/null 2>&1").c_str()), 0);
    EXPECT_EQ(std::system((tool + " --help >/dev/null 2>&1").c_str()), 0);
    // A folder that cannot be made: a loud failure, no crash.
    test::TempFolder folder;
    // A regular file stands where the parent folder would have to be, so creating demo below it
    // fails even for root, whom file permissions would not stop.
    test::writeFile(folder.file("plain"), std::string("a file"));
    EXPECT_NE(std::system((tool + " '" + folder.file("plain") + "/demo' >/dev/null 2>&1").c_str()), 0);
}

} // namespace
} // namespace qm::demo
