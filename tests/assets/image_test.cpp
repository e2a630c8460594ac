/*
 * Checks the loading of single pictures, texture tiles and animated textures from an archive or a
 * data folder. Each test builds its files, loads them and compares size, pixels, palette and the
 * reason given on failure. A failed outcome often still comes with a usable picture in which the
 * missing pixels are 0, so the tests check the picture as well as the outcome. Several tests reuse
 * one bitmap or set on purpose, which shows that a load leaves nothing behind from the one before.
 */
#include "assets/image.h"
#include "tests/assets/archive_fixture.h"
#include "tools/demodata/picture_writers.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

using test::Bytes;
using test::archiveData;
using test::visiblePixels;

// A header IMG written field by field.
Bytes imgFile(uint32_t width, uint32_t height, uint32_t flags, uint32_t dataSize, const Bytes& body)
{
    Bytes file { 0x12, 0x34, 0x56, 0x78,
                 static_cast<uint8_t>(width), static_cast<uint8_t>(width >> 8),
                 static_cast<uint8_t>(height), static_cast<uint8_t>(height >> 8),
                 static_cast<uint8_t>(flags), static_cast<uint8_t>(flags >> 8),
                 static_cast<uint8_t>(dataSize), static_cast<uint8_t>(dataSize >> 8) };
    demo::append(file, body);
    return file;
}

Bytes colourBytes()
{
    Bytes colours(768);
    // Colour components run from 0 to 63, and the loader multiplies them by 4. As 64 is not a
    // multiple of 3, red, green and blue get different values within an entry.
    for (size_t i = 0; i < 768; ++i)
        colours[i] = static_cast<uint8_t>(i % 64);
    return colours;
}

TEST(LoadImage, HeaderlessImagesTakeTheirSizeFromTheirName)
{
    DataSet data;
    // 2023 is exactly 289 x 7, the size that belongs to this name. CITY.IMG gets 50 bytes more
    // than its 16 x 11, and these must be ignored.
    const Bytes slider = test::pattern(2023, 5);
    Bytes longer = test::pattern(16 * 11 + 50, 6);
    data = archiveData({ { "SLIDER.IMG", slider }, { "CITY.IMG", longer }, { "P1.IMG", { 1, 2, 3 } } });
    Bitmap bitmap;
    EXPECT_TRUE(loadImage(data, bitmap, "SLIDER.IMG", true));
    EXPECT_EQ(bitmap.width, 289u);
    EXPECT_EQ(bitmap.height, 7u);
    EXPECT_EQ(bitmap.stride, 290);
    EXPECT_EQ(visiblePixels(bitmap), slider);
    EXPECT_EQ(bitmap.palette, nullptr);
    // The last argument of loadImage picks what the extra column and row repeat: true the nearest
    // edge, false the opposite one. Column 289 therefore equals column 288 of row 6, which is byte
    // 6 x 289 + 288 = 2022.
    EXPECT_EQ(bitmap.at(289, 6), slider[2022]); // clamped
    EXPECT_EQ(bitmap.at(0, 7), slider[6 * 289]);

    EXPECT_TRUE(loadImage(data, bitmap, "CITY.IMG", false));
    EXPECT_EQ(visiblePixels(bitmap), Bytes(longer.begin(), longer.begin() + 176));
    EXPECT_EQ(bitmap.at(16, 0), longer[0]); // wrapped

    // Shorter than its size: the missing pixels are 0, and it says so.
    EXPECT_EQ(loadImage(data, bitmap, "P1.IMG", true).reason, "P1.IMG: cut short: 3 of its 16960 pixel bytes");
    EXPECT_EQ(bitmap.width, 320u);
    EXPECT_EQ(bitmap.height, 53u);
    EXPECT_EQ(bitmap.at(2, 0), 3);
    EXPECT_EQ(bitmap.at(3, 0), 0);
    EXPECT_EQ(bitmap.at(100, 52), 0);

    // The table name is compared exactly: "slider.img" has a header.
    data = archiveData("slider.img", imgFile(2, 1, 0, 2, { 8, 9 }));
    // Treated as headerless, this 14-byte file would come out as 289 x 7 with its header shown as
    // pixels.
    EXPECT_TRUE(loadImage(data, bitmap, "slider.img", true));
    EXPECT_EQ(visiblePixels(bitmap), (Bytes { 8, 9 }));
}

TEST(LoadImage, HeaderFlagsChooseOffsetAndPalette)
{
    DataSet data;
    const Bytes pixels = test::pattern(6, 1);
    // With flag 0x0008 the pixels start two bytes later. The data size stays 6, so it does not
    // count this prefix.
    Bytes withPrefix { 0xAA, 0xBB };
    demo::append(withPrefix, pixels);
    Bytes withPalette = pixels;
    const Bytes colours = colourBytes();
    demo::append(withPalette, colours);

    data = archiveData({ { "PLAIN.IMG", imgFile(3, 2, 0, 6, pixels) },
                 { "PREFIX.IMG", imgFile(3, 2, 0x0008, 6, withPrefix) },
                 { "OWN.IMG", imgFile(3, 2, 0x0100, 6, withPalette) },
                 { "NOFLAG.IMG", imgFile(3, 2, 0, 6, withPalette) } });
    Bitmap bitmap;
    EXPECT_TRUE(loadImage(data, bitmap, "PLAIN.IMG", true));
    EXPECT_EQ(visiblePixels(bitmap), pixels);
    EXPECT_TRUE(loadImage(data, bitmap, "PREFIX.IMG", true));
    EXPECT_EQ(visiblePixels(bitmap), pixels);
    EXPECT_EQ(bitmap.palette, nullptr);

    EXPECT_TRUE(loadImage(data, bitmap, "OWN.IMG", true));
    EXPECT_EQ(visiblePixels(bitmap), pixels);
    ASSERT_NE(bitmap.palette, nullptr);
    for (size_t i = 0; i < 256; ++i) {
        const uint32_t r = colours[3 * i], g = colours[3 * i + 1], b = colours[3 * i + 2];
        ASSERT_EQ(bitmap.palette[i], (r * 4) << 16 | (g * 4) << 8 | (b * 4)) << i;
    }
    // The same 768 bytes at the end but no flag: no palette.
    EXPECT_TRUE(loadImage(data, bitmap, "NOFLAG.IMG", true));
    // The bitmap still had the palette of OWN.IMG, so this also shows that a load without one
    // clears it.
    EXPECT_EQ(bitmap.palette, nullptr);
}

TEST(LoadImage, DecodesWhatTheDemoEncoderWrites)
{
    DataSet data;
    demo::PaletteBytes own {};
    for (size_t i = 0; i < own.size(); ++i)
        own[i] = static_cast<uint8_t>((i * 7) % 64);
    const Bytes pixels = test::pattern(40 * 25, 9);
    demo::ImgOptions prefixAndPalette;
    prefixAndPalette.pixelPrefix = true;
    prefixAndPalette.ownPalette = &own;
    data = archiveData({ { "A.IMG", demo::encodeImg(40, 25, pixels) }, { "B.IMG", demo::encodeImg(40, 25, pixels, prefixAndPalette) } });
    for (const char* name : { "A.IMG", "B.IMG" }) {
        Bitmap bitmap;
        EXPECT_TRUE(loadImage(data, bitmap, name, true)) << name;
        EXPECT_EQ(visiblePixels(bitmap), pixels) << name;
    }
    Bitmap b;
    EXPECT_TRUE(loadImage(data, b, "B.IMG", true));
    ASSERT_NE(b.palette, nullptr);
    // Shifting by 18, 10 and 2 is multiplying by 4 and moving into place. Here the components are
    // 21, 28 and 35, which gives 0x54708C.
    EXPECT_EQ(b.palette[1], (uint32_t { own[3] } << 18) | (uint32_t { own[4] } << 10) | (uint32_t { own[5] } << 2));
}

TEST(LoadImage, CompressedAndDamagedImages)
{
    DataSet data;
    const Bytes colours = colourBytes();
    // The filler 0x77 stands where pixels would be. It must not appear in the result, since data
    // whose stated size differs from width x height is not decoded.
    Bytes body(10, 0x77);
    demo::append(body, colours);
    struct Case {
        const char* what;
        Bytes file;
        // What bitmap.empty() must return, which is not the same as having no pixels: the 0 x 5
        // picture has none, but keeps its height and does not count as empty.
        bool empty;
        uint32_t width, height;
        Bytes pixels;
        bool palette;
        const char* reason;
    };
    const Case cases[] = {
        { "compressed: all 0, palette still taken", imgFile(3, 2, 0x0100, 5, body), false, 3, 2, Bytes(6, 0), true,
          "X.IMG: compressed (5 bytes of data): not decoded, shown blank" },
        { "data shorter than its size", imgFile(3, 2, 0, 6, { 1, 2, 3, 4 }), false, 3, 2, { 1, 2, 3, 4, 0, 0 }, false,
          "X.IMG: cut short: 4 of its 6 pixel bytes" },
        { "no data at all", imgFile(3, 2, 0x0008, 6, {}), false, 3, 2, Bytes(6, 0), false,
          "X.IMG: cut short: 0 of its 6 pixel bytes" },
        { "header cut short", Bytes { 0, 0, 0, 0, 3, 0, 2, 0, 0, 0, 6 }, true, 0, 0, {}, false,
          "X.IMG: damaged: 11 bytes, shorter than its 12-byte header" },
        { "empty file", Bytes {}, true, 0, 0, {}, false, "X.IMG: damaged: 0 bytes, shorter than its 12-byte header" },
        { "zero size", imgFile(0, 5, 0, 0, { 1, 2 }), false, 0, 5, {}, false, "X.IMG: damaged: its header gives 0 x 5 pixels" },
        { "larger than the work buffer", imgFile(65535, 65535, 0, 1, { 1 }), true, 0, 0, {}, false,
          "X.IMG: damaged: its header gives 65535 x 65535 pixels, more than a picture may hold" },
    };
    for (const Case& c : cases) {
        data = archiveData("X.IMG", c.file);
        Bitmap bitmap;
        const Outcome loaded = loadImage(data, bitmap, "X.IMG", true);
        // Each case fails, even those that leave a picture to show, so a caller cannot take a
        // failed outcome to mean that the bitmap is empty.
        EXPECT_FALSE(loaded) << c.what;
        EXPECT_EQ(loaded.reason, c.reason) << c.what;
        EXPECT_EQ(bitmap.empty(), c.empty) << c.what;
        EXPECT_EQ(bitmap.width, c.width) << c.what;
        EXPECT_EQ(bitmap.height, c.height) << c.what;
        EXPECT_EQ(visiblePixels(bitmap), c.pixels) << c.what;
        EXPECT_EQ(bitmap.palette != nullptr, c.palette) << c.what;
    }
    // A palette flag on a file shorter than 768 bytes: the missing leading
    // colour bytes read 0, the present ones end the palette.
    data = archiveData("SHORT.IMG", imgFile(1, 1, 0x0100, 1, { 5, 1, 2, 3 }));
    Bitmap bitmap;
    EXPECT_TRUE(loadImage(data, bitmap, "SHORT.IMG", true));
    ASSERT_NE(bitmap.palette, nullptr);
    EXPECT_EQ(bitmap.palette[0], 0u);
    EXPECT_EQ(bitmap.palette[255], (1u << 18) | (2u << 10) | (3u << 2));
    EXPECT_EQ(bitmap.palette[254], (1u << 18) | (5u << 2)); // the data size field and the pixel
    EXPECT_EQ(bitmap.palette[253], 1u << 2);                 // the flags' high byte
}

TEST(LoadImage, LooseFileComesFirstAndMissingNamesLeaveItEmpty)
{
    DataSet data;
    test::TempFolder folder;
    data = test::loadArchiveFrom(folder, { { "OP.IMG", imgFile(1, 1, 0, 1, { 1 }) } });
    ASSERT_TRUE(data.archiveRead);
    // The loose picture is 2 x 1 and the archive's is 1 x 1, so the pixels tell which one was
    // taken.
    test::writeFile(folder.file("OP.IMG"), imgFile(2, 1, 0, 2, { 8, 9 }));
    Bitmap bitmap;
    EXPECT_TRUE(loadImage(data, bitmap, "OP.IMG", true));
    EXPECT_EQ(visiblePixels(bitmap), (Bytes { 8, 9 }));
    EXPECT_EQ(loadImage(data, bitmap, "MISSING.IMG", true).reason, "MISSING.IMG: not found");
    EXPECT_TRUE(bitmap.empty());
    EXPECT_EQ(loadImage(data, bitmap, "P1.IMG", true).reason, "P1.IMG: not found"); // headerless, but found nowhere
    EXPECT_TRUE(bitmap.empty());
}

TEST(LoadTexture, ReadsOneTileOfTheArchiveEntry)
{
    DataSet data;
    std::vector<Bytes> tiles;
    for (uint32_t t = 0; t < 6; ++t)
        tiles.push_back(test::pattern(4096, t));
    Bytes set = demo::encodeSet(tiles);
    // A tile is 64 x 64 = 4096 bytes. This leaves 24476 bytes, which is five whole tiles and 3996
    // bytes of the sixth.
    set.resize(6 * 4096 - 100); // tile 5 is cut short

    test::TempFolder folder;
    data = test::loadArchiveFrom(folder, { { "WALLB.SET", set } });
    ASSERT_TRUE(data.archiveRead);
    // Filled with 1, so that its use in place of the archive entry would show in the pixels.
    test::writeFile(folder.file("WALLB.SET"), Bytes(8192, 1)); // ignored by textures
    Bitmap bitmap;
    EXPECT_TRUE(loadTexture(data.archive, bitmap, "WALLB.SET", 4, false));
    EXPECT_EQ(bitmap.width, 64u);
    EXPECT_EQ(bitmap.stride, 65);
    EXPECT_EQ(visiblePixels(bitmap), Bytes(set.begin() + 16384, set.begin() + 20480));
    EXPECT_EQ(bitmap.at(64, 3), bitmap.at(0, 3)); // wrapped
    EXPECT_EQ(bitmap.at(5, 64), bitmap.at(5, 0));

    EXPECT_EQ(loadTexture(data.archive, bitmap, "WALLB.SET", 5, true).reason,
              "WALLB.SET: tile 5 cut short: 3996 of its 4096 pixel bytes");
    // 3996 bytes are 62 full rows of 64 and 28 pixels more, so the last one present is column 27
    // of row 62.
    EXPECT_EQ(bitmap.at(27, 62), tiles[5][62 * 64 + 27]); // the entry's last byte
    EXPECT_EQ(bitmap.at(28, 62), 0);                       // beyond the end of the entry
    EXPECT_EQ(bitmap.at(0, 63), 0);
    EXPECT_EQ(bitmap.at(64, 3), bitmap.at(63, 3)); // clamped

    // A tile number past the end gives a blank 64 x 64 picture, unlike a missing entry, which
    // leaves the bitmap empty.
    EXPECT_EQ(loadTexture(data.archive, bitmap, "WALLB.SET", 9, true).reason, "WALLB.SET: no tile 9: it holds 5 whole tiles");
    EXPECT_EQ(visiblePixels(bitmap), Bytes(4096, 0));
    // The end offset of this tile would wrap round to 0 in 32-bit arithmetic and seem to lie
    // inside the entry.
    EXPECT_EQ(loadTexture(data.archive, bitmap, "WALLB.SET", 0xFFFFFFFF, true).reason,
              "WALLB.SET: no tile 4294967295: it holds 5 whole tiles");
    EXPECT_EQ(visiblePixels(bitmap), Bytes(4096, 0));

    EXPECT_EQ(loadTexture(data.archive, bitmap, "NOPE.SET", 0, true).reason, "NOPE.SET: no such entry");
    EXPECT_TRUE(bitmap.empty());
}

TEST(LoadAnimatedTexture, FiveFramesOfWholeRows)
{
    DataSet data;
    test::TempFolder folder;
    std::vector<Bytes> frames;
    for (uint32_t n = 0; n < 5; ++n)
        frames.push_back(test::pattern(32000, n + 40));
    // The file has a lower-case name and must still be found. Its five frames are 320 x 100 =
    // 32000 bytes each, one after the other.
    test::writeFile(folder.file("waterani.rci"), demo::encodeRci(frames));
    data = loadDataSet(folder.path());

    AnimationSet set;
    EXPECT_TRUE(loadAnimatedTexture(data, set, false));
    ASSERT_EQ(set.frameCount, 5u);
    EXPECT_EQ(set.width, 320u);
    EXPECT_EQ(set.height, 100u);
    for (uint32_t n = 0; n < 5; ++n) {
        const Bitmap& frame = set.frames[n];
        // The file's rows are already 320 bytes long, so the last column serves as the extra one
        // and the width is 319, while the set says 320. With a stride of 320 the frame's bytes can
        // be compared in one piece.
        EXPECT_EQ(frame.width, 319u);
        EXPECT_EQ(frame.stride, 320);
        EXPECT_EQ(frame.height, 100u);
        EXPECT_TRUE(std::equal(frames[n].begin(), frames[n].end(), frame.pixels.get())) << n;
    }

    // No lava file: frames of colour 0.
    EXPECT_EQ(loadAnimatedTexture(data, set, true).reason, "LAVAANI.RCI: cannot be opened: No such file or directory");
    ASSERT_EQ(set.frameCount, 5u);
    EXPECT_EQ(set.frames[4].at(319, 99), 0);

    // A short file: what it lacks is 0.
    test::writeFile(folder.file("LAVAANI.RCI"), Bytes(32000 + 10, 9));
    EXPECT_EQ(loadAnimatedTexture(data, set, true).reason, "LAVAANI.RCI: cut short: 32010 of its 160000 pixel bytes");
    EXPECT_EQ(set.frames[0].at(319, 99), 9);
    EXPECT_EQ(set.frames[1].at(9, 0), 9);
    EXPECT_EQ(set.frames[1].at(10, 0), 0);
    EXPECT_EQ(set.frames[2].at(0, 0), 0);
}

} // namespace
} // namespace qm
