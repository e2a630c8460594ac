/*
 * Checks the files that the dump functions write, and how many they report. Tests encode small
 * entries in memory, lay them out through DumpFolder, run a dump and then read the results back by
 * another route: giflib for GIFs, libsndfile for WAVs, plain byte offsets for TGAs. Expected
 * pixels are worked out here rather than taken from the code under test; ExpectedSheet redraws
 * whole texture sheets for that purpose. Entries that must be refused mostly sit beside good ones,
 * so both the returned count and a missing file show that they were passed over.
 */
#include "export/dumps.h"
#include "sound/voc.h"
#include "tests/export/dump_fixture.h"
#include "tests/writers/gif_read_back.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <filesystem>

namespace qm {
namespace {

using test::Bytes;
using test::DecodedGif;
using test::DumpFolder;

// Returned as a vector so that it compares directly with a decoded GIF palette and can be altered
// by a test that expects recoloured entries.
std::vector<uint8_t> mainRgb()
{
    const auto rgb = test::fixturePalette();
    return std::vector<uint8_t>(rgb.begin(), rgb.end());
}

// Expects the same palette globally and on every frame. A delay of -1 is what the reader gives for
// a frame without a graphic control extension. The ASSERT lines leave only this helper, so the
// calling test carries on after a failure.
void expectGifFrames(const DecodedGif& gif, uint32_t width, uint32_t height, const std::vector<Bytes>& frames,
                     const std::vector<uint8_t>& palette, int delay)
{
    ASSERT_TRUE(gif.ok) << gif.error;
    EXPECT_EQ(gif.width, static_cast<int>(width));
    EXPECT_EQ(gif.height, static_cast<int>(height));
    EXPECT_EQ(gif.globalPalette, palette);
    // Must stop here on a mismatch, because the loop indexes gif.frames by the expected count.
    ASSERT_EQ(gif.frames.size(), frames.size());
    for (size_t f = 0; f < frames.size(); ++f) {
        EXPECT_EQ(gif.frames[f].palette, palette) << "frame " << f;
        EXPECT_EQ(gif.frames[f].delay, delay) << "frame " << f;
        EXPECT_EQ(gif.frames[f].pixels, frames[f]) << "frame " << f;
    }
}

// A file shorter than six bytes gives an empty string, so the comparison fails instead of reading
// past the end.
std::string signature(const std::string& path)
{
    const auto bytes = test::readFile(path);
    return bytes.size() >= 6 ? std::string(bytes.begin(), bytes.begin() + 6) : "";
}

// ---- Animations -----------------------------------------------------------

TEST(AnimationDump, EachFrameIsTheBasePlusOnlyItsOwnChunk)
{
    const uint32_t w = 8, h = 4;
    const Bytes base = test::pixelPattern(w * h, 1, 16);
    Bytes dfa = demo::encodeDfaPatches(w, h, base, { { { 0, { 200, 201 } } }, { { 28, { 210, 211, 212 } } } });
    // Move the second chunk's patch to position 30: its last byte falls outside the picture.
    const size_t compressed = demo::get16(dfa, 10);
    // Steps over the 12 header bytes, the packed base picture and the first chunk, which takes 10
    // bytes: 4 ahead of its patch, 4 of patch header and 2 pixels. The position of the second
    // chunk's patch then lies 4 bytes in, and the check for 28 proves the sum right before the
    // byte is changed.
    const size_t secondChunk = 12 + compressed + 2 + 2 + 4 + 2;
    ASSERT_EQ(demo::get16(dfa, secondChunk + 4), 28u);
    dfa[secondChunk + 4] = 30;
    const Bytes single = demo::encodeDfa(4, 2, { test::pixelPattern(8, 2) });
    DumpFolder data({ { "TORCH.DFA", dfa }, { "STILL.DFA", single }, { "LOWER.dfa", single } });
    // Two, not three: the entry with the lower-case extension is not taken.
    EXPECT_EQ(test::written(dumpAnimations(data.data, data.output)), 2u);

    Bytes frame1 = base;
    frame1[0] = 200;
    frame1[1] = 201;
    // Starts again from the base, not from frame1: pixels 0 and 1 must not keep 200 and 201. Of
    // the three patch bytes at 30, 31 and 32, only the first two land in the 32-pixel picture.
    Bytes frame2 = base;
    frame2[30] = 210;
    frame2[31] = 211;
    expectGifFrames(test::decodeWithGiflib(data.file("Anims/TORCH.gif")), w, h, { base, frame1, frame2 }, mainRgb(), 25);
    EXPECT_EQ(signature(data.file("Anims/TORCH.gif")), "GIF89a");
    // With several frames, one more control extension follows the last image. A single frame, as
    // in STILL, has just its own and is signed GIF87a.
    EXPECT_EQ(test::parseGifLayout(test::readFile(data.file("Anims/TORCH.gif"))).sequence(), "GCE IMG GCE IMG GCE IMG GCE END");

    EXPECT_EQ(signature(data.file("Anims/STILL.gif")), "GIF87a");
    EXPECT_EQ(test::parseGifLayout(test::readFile(data.file("Anims/STILL.gif"))).sequence(), "GCE IMG END");
    EXPECT_FALSE(test::exists(data.file("Anims/LOWER.gif")));
}

// Builds one image record: six 16-bit fields, 12 bytes in all, then the data. The size field
// counts the bytes given, not width times height, so a test can make an image whose data is too
// short.
Bytes cifImage(uint16_t width, uint16_t height, uint16_t encoding, const Bytes& data)
{
    Bytes out;
    demo::put16(out, 3);
    demo::put16(out, 4);
    demo::put16(out, width);
    demo::put16(out, height);
    demo::put16(out, encoding);
    demo::put16(out, static_cast<uint32_t>(data.size()));
    demo::append(out, data);
    return out;
}

// The second image has encoding 2 and is not written, yet it uses up number 01, so the next file
// is SWORD02. Numbers follow the position in the file, not the count of files written.
TEST(WeaponImageDump, NumbersEveryImageAndWritesOnlyRawAndRunLengthOnes)
{
    const Bytes raw = test::pixelPattern(6, 3);
    const Bytes shortRuns = demo::rleRepeat(9, 5); // 5 of 12 pixels
    const Bytes cif = demo::concat({ cifImage(3, 2, 0x0000, raw), cifImage(2, 2, 0x0002, Bytes(4, 1)),
                                     cifImage(4, 3, 0x0802, shortRuns), cifImage(2, 1, 0x0000, Bytes { 7 }) });
    DumpFolder data({ { "SWORD.CIF", cif } });
    EXPECT_EQ(test::written(dumpWeaponImages(data.data, data.output)), 3u);
    EXPECT_TRUE(test::exists(data.file("CIF/SWORD00.tga")));
    EXPECT_FALSE(test::exists(data.file("CIF/SWORD01.tga")));

    // Pixels start at 786: an 18-byte TGA header plus a colour map of 256 entries of 3 bytes.
    // Width and height are the 16-bit header fields at 12 and 14.
    auto pixelsOf = [&](const std::string& name, uint32_t w, uint32_t h) {
        const auto bytes = test::readFile(data.file("CIF/" + name));
        EXPECT_EQ(bytes.size(), 786u + w * h) << name;
        EXPECT_EQ(demo::get16(bytes, 12), w);
        EXPECT_EQ(demo::get16(bytes, 14), h);
        return Bytes(bytes.begin() + 786, bytes.end());
    };
    EXPECT_EQ(pixelsOf("SWORD00.tga", 3, 2), raw);
    // The run fills 5 of the 12 pixels; the remaining 7 must come out as 0.
    EXPECT_EQ(pixelsOf("SWORD02.tga", 4, 3), (Bytes { 9, 9, 9, 9, 9, 0, 0, 0, 0, 0, 0, 0 }));
    EXPECT_EQ(pixelsOf("SWORD03.tga", 2, 1), (Bytes { 7, 0 })); // data shorter than the picture
    // The colour map is the main palette as blue, green, red.
    const auto bytes = test::readFile(data.file("CIF/SWORD00.tga"));
    const auto rgb = test::fixturePalette();
    // Entry 5 starts at byte 18 + 15 = 33 with its blue, which is rgb[17]; its red, rgb[15], is at
    // byte 35.
    EXPECT_EQ(bytes[18 + 3 * 5], rgb[3 * 5 + 2]);
    EXPECT_EQ(bytes[18 + 3 * 5 + 2], rgb[3 * 5]);
}

TEST(WeaponImageDump, LooseFileComesFirstAndACutHeaderEndsTheWalk)
{
    DumpFolder data({ { "HAND.CIF", cifImage(1, 1, 0, { 1 }) } });
    // The loose file holds 42 where the archive entry of the same name holds 1, so the pixel tells
    // which was read. Its three trailing bytes are too few for another 12-byte header, and the
    // walk stops without losing the first image.
    test::writeFile(data.file("HAND.CIF"), demo::concat({ cifImage(1, 1, 0, { 42 }), Bytes { 1, 2, 3 } }));
    EXPECT_EQ(test::written(dumpWeaponImages(data.data, data.output)), 1u);
    const auto bytes = test::readFile(data.file("CIF/HAND00.tga"));
    ASSERT_EQ(bytes.size(), 787u);
    EXPECT_EQ(bytes[786], 42);
    EXPECT_FALSE(test::exists(data.file("CIF/HAND01.tga")));
}

// ---- Creatures ------------------------------------------------------------

TEST(CreatureDump, WritesEveryFrameAndGreysTheFirstColoursOfGhostsAndWraiths)
{
    demo::CfaImage image { 6, 5, { test::pixelPattern(30, 4, 32), test::pixelPattern(30, 5, 32) } };
    const Bytes cfa = demo::encodeCfa(image, 5);
    // GHOSX1 differs from GHOST1 by one letter and must keep the main palette, which shows that a
    // name merely resembling the ghost's is not enough.
    DumpFolder data({ { "GHOST1.CFA", cfa }, { "WRAITH3.CFA", cfa }, { "GHOSX1.CFA", cfa }, { "RAT1.CFA", cfa } });
    EXPECT_EQ(test::written(dumpCreatures(data.data, data.output)), 4u);

    // Entries 0 to 13 become a ramp from 130 down to 0 in steps of 10, with equal red, green and
    // blue; entry 5, for example, is 80. Later entries keep the main palette.
    std::vector<uint8_t> grey = mainRgb();
    for (int k = 0; k <= 13; ++k)
        grey[static_cast<size_t>(3 * k)] = grey[static_cast<size_t>(3 * k + 1)] = grey[static_cast<size_t>(3 * k + 2)] = static_cast<uint8_t>(130 - 10 * k);
    EXPECT_EQ(grey[39], 0); // entry 13 is black
    for (const char* name : { "GHOST1", "WRAITH3" })
        expectGifFrames(test::decodeWithGiflib(data.file(std::string("Creatures/") + name + ".gif")), 6, 5, image.frames, grey, 25);
    for (const char* name : { "GHOSX1", "RAT1" })
        expectGifFrames(test::decodeWithGiflib(data.file(std::string("Creatures/") + name + ".gif")), 6, 5, image.frames, mainRgb(), 25);
}

TEST(CreatureDump, CreatureLargerThanTheFrameBufferIsSkipped)
{
    // 65,535 x 63 pixels: more than the 4,096,000 the frame buffer holds.
    Bytes huge(76, 0);
    // Width 65,535 in the first two bytes, height 63 in the third: 4,128,705 pixels. With 62 rows
    // it would be 4,063,170 and still fit, so this is just over the limit. Byte 12 gives 76, the
    // header's length, where the run-length data begins.
    huge[0] = 0xFF;
    huge[1] = 0xFF;
    huge[2] = 63;
    huge[4] = 0xFF;
    huge[5] = 0xFF;
    huge[10] = 8;
    huge[11] = 1;
    huge[12] = 76;
    demo::append(huge, demo::rleRepeat(3, 128));
    const Bytes small = demo::encodeCfa({ 2, 2, { Bytes { 1, 2, 3, 4 } } }, 8);
    DumpFolder data({ { "HUGE1.CFA", huge }, { "SMALL1.CFA", small } });
    testing::internal::CaptureStderr();
    // The oversized creature is named on stderr and does not end the dump: the small one is still
    // written.
    EXPECT_EQ(test::written(dumpCreatures(data.data, data.output)), 1u);
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find("HUGE1"), std::string::npos);
    EXPECT_FALSE(test::exists(data.file("Creatures/HUGE1.gif")));
    expectGifFrames(test::decodeWithGiflib(data.file("Creatures/SMALL1.gif")), 2, 2, { Bytes { 1, 2, 3, 4 } }, mainRgb(), 25);
}

// ---- Images ---------------------------------------------------------------

TEST(ImageDump, PicturesBecomeGifsAndTileStacksDoNot)
{
    // Components stay within 0 to 63; the GIF is expected to hold them times 4, so 63 becomes 252.
    demo::PaletteBytes own {};
    for (size_t k = 0; k < own.size(); ++k)
        own[k] = static_cast<uint8_t>((k * 5) % 64);
    const Bytes picture = test::pixelPattern(5 * 3, 6);
    const Bytes prefixed = test::pixelPattern(4 * 2, 7);
    // Stored without any header, so the expected 16 x 11 is not to be found in the data itself.
    // The 20 extra bytes must be ignored.
    const Bytes city = test::pixelPattern(16 * 11 + 20, 8); // longer than the 176 pixels it holds
    demo::ImgOptions withPalette;
    withPalette.ownPalette = &own;
    demo::ImgOptions withPrefix;
    withPrefix.pixelPrefix = true;
    demo::ImgOptions packed;
    // Seven data bytes are declared where 3 x 3 pixels take nine; no GIF may come of it.
    packed.dataSize = 7;
    DumpFolder data({ { "PIC.IMG", demo::encodeImg(5, 3, picture, withPalette) },
                      { "PRE.IMG", demo::encodeImg(4, 2, prefixed, withPrefix) },
                      { "PACK.IMG", demo::encodeImg(3, 3, Bytes(9, 1), packed) },
                      { "CITY.IMG", city },
                      { "WALL.IMG", Bytes(4096, 3) },
                      { "TWO.IMG", Bytes(8192, 3) },
                      { "PIC.SET", Bytes(100, 3) } });
    // PIC, PRE and CITY, plus the light tables FOG and NORMAL. WALL and TWO are exactly one and
    // two 64 x 64 tiles and are left out as textures.
    EXPECT_EQ(test::written(dumpImages(data.data, data.output)), 3u + 2u);

    std::vector<uint8_t> scaled(own.begin(), own.end());
    for (uint8_t& c : scaled)
        c = static_cast<uint8_t>(c * 4);
    expectGifFrames(test::decodeWithGiflib(data.file("Images/PIC.gif")), 5, 3, { picture }, scaled, -1);
    expectGifFrames(test::decodeWithGiflib(data.file("Images/PRE.gif")), 4, 2, { prefixed }, mainRgb(), -1);
    expectGifFrames(test::decodeWithGiflib(data.file("Images/CITY.gif")), 16, 11, { Bytes(city.begin(), city.begin() + 176) }, mainRgb(), -1);
    EXPECT_EQ(signature(data.file("Images/PIC.gif")), "GIF87a");
    EXPECT_EQ(test::parseGifLayout(test::readFile(data.file("Images/PIC.gif"))).sequence(), "IMG END");
    for (const char* absent : { "PACK", "WALL", "TWO" })
        EXPECT_FALSE(test::exists(data.file(std::string("Images/") + absent + ".gif"))) << absent;

    // The light tables: the 13 file rows in file order.
    expectGifFrames(test::decodeWithGiflib(data.file("Images/FOG.gif")), 256, 13, { test::lightRows(1) }, mainRgb(), -1);
    expectGifFrames(test::decodeWithGiflib(data.file("Images/NORMAL.gif")), 256, 13, { test::lightRows(2) }, mainRgb(), -1);
}

// ---- Sounds ---------------------------------------------------------------

TEST(SoundDump, WritesTheSamplesAsExtractedInAnEightBitWav)
{
    // An odd number of samples, since WAV chunks are padded to an even length: the frame count
    // below must be 1001, without the pad byte. Values run from 98 to 157.
    Bytes samples(1001);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<uint8_t>(128 + ((i * 13) % 60) - 30);
    DumpFolder data({ { "BELL.VOC", demo::encodeVoc(samples, demo::kVocRate11111) }, { "NOISE.VOC", Bytes(10, 0) } });
    testing::internal::CaptureStderr();
    EXPECT_EQ(test::written(dumpSounds(data.data, data.output)), 1u);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("NOISE"), std::string::npos);
    EXPECT_FALSE(test::exists(data.file("Sounds/NOISE.wav")));

    const VocSound extracted = readVoc(data.data.archive, "BELL.VOC");
    ASSERT_EQ(extracted.samples, samples);
    // Zeroed because libsndfile wants the format field to be 0 when it opens a file for reading.
    SF_INFO info {};
    SNDFILE* file = sf_open(data.file("Sounds/BELL.wav").c_str(), SFM_READ, &info);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(info.samplerate, 11111);
    EXPECT_EQ(info.channels, 1);
    EXPECT_EQ(info.format, SF_FORMAT_WAV | SF_FORMAT_PCM_U8);
    ASSERT_EQ(info.frames, static_cast<sf_count_t>(samples.size()));
    std::vector<short> read(samples.size());
    sf_read_short(file, read.data(), static_cast<sf_count_t>(read.size()));
    sf_close(file);
    // libsndfile widens unsigned 8-bit samples to signed 16-bit ones: 128 becomes 0 and 98 becomes
    // -30 * 256 = -7680.
    for (size_t i = 0; i < samples.size(); ++i)
        ASSERT_EQ(read[i], (samples[i] - 128) * 256) << i;
}

// ---- Textures -------------------------------------------------------------

// The sheet as it must come out, drawn independently: tiles at
// (68 i + 2, 78 j + 2), captions of the fixture font below them.
struct ExpectedSheet {
    // Eight columns of 68 by eight rows of 78 pixels, filled with background colour 7.
    Bytes pixels = Bytes(544 * 624, 7);
    std::vector<demo::GlyphRows> glyphs = test::fixtureGlyphs();

    // Drops pixels outside the sheet. Without the test on x, a caption running past the right edge
    // would reappear at the left of the next row.
    void set(int x, int y, uint8_t v)
    {
        if (x >= 0 && y >= 0 && x < 544 && y < 624)
            pixels[static_cast<size_t>(y * 544 + x)] = v;
    }
    // Call it in sheet order: a caption wider than its cell runs into the next one, and whichever
    // is drawn later wins. Captions are cut after 11 characters.
    void place(int i, int j, const uint8_t* tile, const std::string& caption)
    {
        const int x0 = 68 * i + 2, y0 = 78 * j + 2;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                set(x0 + x, y0 + y, tile[y * 64 + x]);
        int x = x0;
        for (size_t c = 0; c < caption.size() && c < 11; ++c) {
            const int code = static_cast<unsigned char>(caption[c]);
            // One row more than a glyph has, as the space is 4 wide and one row taller. Codes up
            // to 32 are drawn as that space.
            demo::GlyphRows rows(test::kFixtureFontHeight + 1, 0);
            int width = 4, height = test::kFixtureFontHeight + 1; // the space
            if (code > 32) {
                // The font begins at "!" (33), so "W" (87) is glyph 54.
                rows = glyphs[static_cast<size_t>(code - 33)];
                height = test::kFixtureFontHeight;
                int rightmost = 0;
                for (uint16_t row : rows)
                    for (int bit = 0; bit < 16; ++bit)
                        if (row & (0x8000 >> bit))
                            rightmost = std::max(rightmost, bit + 1);
                // One blank column follows the rightmost set one: a glyph whose widest row is
                // 0xF000 has rightmost 4 and width 5. A glyph using all 16 bits is 17 wide, which
                // is why the drawing below tests k < 16.
                width = rightmost + 1;
            }
            // A line of colour 0 above the text. The line at y0 + 64, between tile and caption,
            // keeps the background.
            for (int k = 0; k < width; ++k)
                set(x + k, y0 + 65, 0);
            for (int r = 0; r < height; ++r)
                for (int k = 0; k < width; ++k)
                    set(x + k, y0 + 66 + r, (k < 16 && (rows[static_cast<size_t>(r)] & (0x8000 >> k))) ? 7 : 0);
            x += width;
        }
    }
};

Bytes tiles(size_t count, uint32_t seed)
{
    return test::pixelPattern(count * 4096, seed);
}

// WALL takes cell 0 and BRICK follows from cell 1, so BRICK[7] opens the second row. PIC.IMG is
// too short for a tile and X.TXT has a tile's length but the wrong extension.
TEST(TextureDump, LaysTilesOutOnCaptionedSheets)
{
    const Bytes wall = tiles(1, 1);
    const Bytes set = tiles(12, 2);
    DumpFolder data({ { "WALL.IMG", wall }, { "BRICK.SET", set }, { "PIC.IMG", Bytes(100, 1) }, { "X.TXT", Bytes(4096, 1) } }, false);
    EXPECT_EQ(test::written(dumpTextures(data.data, data.output)), 1u);
    ExpectedSheet sheet;
    sheet.place(0, 0, wall.data(), "WALL");
    for (int t = 0; t < 12; ++t)
        sheet.place((t + 1) % 8, (t + 1) / 8, set.data() + t * 4096, "BRICK[" + std::to_string(t) + "]");
    expectGifFrames(test::decodeWithGiflib(data.file("Walls/dump01.gif")), 544, 624, { sheet.pixels }, mainRgb(), -1);
    EXPECT_FALSE(test::exists(data.file("Walls/dump02.gif")));
}

TEST(TextureDump, WideGlyphsStayInsideTheSheet)
{
    // 63 tiles of plain entries, then one whose caption of wide "~" glyphs
    // runs past the right edge of the last cell.
    test::Entries entries;
    std::vector<std::string> names;
    for (int k = 0; k < 63; ++k) {
        char name[24];
        std::snprintf(name, sizeof name, "T%02d.IMG", k);
        entries.push_back({ name, tiles(1, 10 + static_cast<uint32_t>(k)) });
        // Captions leave the extension out: "T05.IMG" is captioned "T05".
        names.push_back(std::string(name, 3));
    }
    entries.push_back({ "~~~~~~~.IMG", tiles(1, 99) });
    DumpFolder data(entries, false);
    EXPECT_EQ(test::written(dumpTextures(data.data, data.output)), 2u);
    ExpectedSheet sheet;
    for (int k = 0; k < 63; ++k)
        sheet.place(k % 8, k / 8, entries[static_cast<size_t>(k)].second.data(), names[static_cast<size_t>(k)]);
    // The last cell starts at x = 68 * 7 + 2 = 478, which leaves 66 columns for the caption before
    // the edge at 544.
    sheet.place(7, 7, entries[63].second.data(), "~~~~~~~");
    expectGifFrames(test::decodeWithGiflib(data.file("Walls/dump01.gif")), 544, 624, { sheet.pixels }, mainRgb(), -1);
    // A full sheet is followed by an empty one.
    expectGifFrames(test::decodeWithGiflib(data.file("Walls/dump02.gif")), 544, 624, { Bytes(544 * 624, 7) }, mainRgb(), -1);
}

TEST(TextureDump, SheetCountsFollowTheTiles)
{
    struct Case {
        size_t tiles;
        uint32_t sheets;
    };
    // The count is tiles / 64 rounded down, plus one: a sheet is begun even when there is nothing
    // to put on it, so 0 tiles give one empty sheet and 64 give a full and an empty one.
    for (const Case c : { Case { 0, 1 }, Case { 64, 2 }, Case { 65, 2 } }) {
        SCOPED_TRACE(c.tiles);
        test::Entries entries;
        for (size_t done = 0, k = 0; done < c.tiles; ++k) {
            // Splits the tiles into sets of at most 15: 65 tiles make four sets of 15 and one of
            // 5. With 0 tiles there are no entries at all.
            const size_t n = std::min<size_t>(15, c.tiles - done);
            char name[32];
            std::snprintf(name, sizeof name, "S%zu.SET", k);
            entries.push_back({ name, tiles(n, static_cast<uint32_t>(k)) });
            done += n;
        }
        DumpFolder data(entries, false);
        EXPECT_EQ(test::written(dumpTextures(data.data, data.output)), c.sheets);
        EXPECT_FALSE(test::exists(data.file("Walls/dump0" + std::to_string(c.sheets + 1) + ".gif")));
        const DecodedGif last = test::decodeWithGiflib(data.file("Walls/dump0" + std::to_string(c.sheets) + ".gif"));
        ASSERT_TRUE(last.ok) << last.error;
        const auto& pixels = last.frames.at(0).pixels;
        // Only the 65th tile leaves a mark on the last sheet. Its caption alone ensures that,
        // being drawn on colour 0.
        const size_t notBackground = static_cast<size_t>(std::count_if(pixels.begin(), pixels.end(), [](uint8_t p) { return p != 7; }));
        if (c.tiles == 65)
            EXPECT_GT(notBackground, 0u);
        else
            EXPECT_EQ(notBackground, 0u);
    }
}

// ---- Entry names ----------------------------------------------------------

TEST(DumpEntryNames, NamesThatAreNotFileNamesAreSkippedWithALine)
{
    const Bytes cfa = demo::encodeCfa({ 2, 2, { Bytes { 1, 2, 3, 4 } } }, 8);
    DumpFolder data({ { "UP/EVIL.IMG", demo::encodeImg(2, 2, Bytes(4, 1)) },
                      { "BACK\\X.INF", Bytes(5, 1) },
                      { std::string("BEL\x07.CFA"), cfa },
                      { "TAB\t.MIF", demo::mifTextChunk("NAME", "x") },
                      { "GOOD.IMG", demo::encodeImg(2, 2, Bytes(4, 1)) } });
    // The folder exists beforehand, so a missing EVIL.gif means that the name was refused and not
    // merely that the file could not be created.
    std::filesystem::create_directories(data.file("Images/UP"));
    testing::internal::CaptureStderr();
    EXPECT_EQ(test::written(dumpImages(data.data, data.output)), 1u + 2u);
    EXPECT_EQ(test::written(dumpInfoRecords(data.data, data.output)), 0u);
    EXPECT_EQ(test::written(dumpCreatures(data.data, data.output)), 0u);
    EXPECT_EQ(test::written(dumpMaps(data.data, data.output)), 0u);
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find("\"UP/EVIL.IMG\""), std::string::npos) << errors;
    // A backslash is itself printed as \x5C, and control characters likewise by their hex code, so
    // a strange name cannot break up the line or be confused with an escape.
    EXPECT_NE(errors.find("\"BACK\\x5CX.INF\""), std::string::npos) << errors;
    EXPECT_NE(errors.find("\"BEL\\x07.CFA\""), std::string::npos) << errors;
    EXPECT_NE(errors.find("\"TAB\\x09.MIF\""), std::string::npos) << errors;
    // One line for each refused entry and none for GOOD.IMG.
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 4);
    EXPECT_TRUE(test::exists(data.file("Images/GOOD.gif")));
    EXPECT_FALSE(test::exists(data.file("Images/UP/EVIL.gif")));
    size_t files = 0;
    // Counts the whole tree, so a file that landed under an unexpected name or folder would show
    // up too.
    for (const auto& item : std::filesystem::recursive_directory_iterator(data.folder.path()))
        files += item.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 5u + 3u); // the fixture's five files, GOOD, FOG and NORMAL
}

} // namespace
} // namespace qm
