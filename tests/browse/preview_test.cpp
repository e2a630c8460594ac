/*
 * Makes a preview of each catalogue row and holds it against a second source for the same content:
 * the files the dumps write, or the sounds, palette and fonts the program itself loads. The result
 * is a variant, so the tests first find which alternative a kind gives and then compare its
 * pixels, text or samples. Smaller archives built on the spot cover unknown kinds and entries that
 * must be refused with a reason. The last test runs over damaged copies of the demo data, where a
 * preview or a reason naming the row is accepted.
 */
#include "browse/entry_catalogue.h"
#include "browse/preview.h"
#include "export/dumps.h"
#include "export/output_folder.h"
#include "sound/sound_table.h"
#include "sound/voc.h"
#include "tests/support/damaged_demo.h"
#include "tests/support/demo_data.h"
#include "tests/support/test_support.h"
#include "tests/writers/gif_read_back.h"
#include "tools/demodata/writers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace qm {
namespace {

// The demo data, and the dumps of it written into a folder of
// their own.
struct DumpedDemo {
    // The order of these members matters: each initialiser uses the ones above it, the catalogue
    // needing the data and the output folder needing both the data's folder and the temporary one.
    DataSet data = loadDataSet(test::demoDataFolder());
    EntryCatalogue catalogue = buildCatalogue(data);
    test::TempFolder out;
    OutputFolder output { data.folder, out.path() };

    DumpedDemo()
    {
        // EXPECT and not ASSERT, because a fatal assertion returns from its function and cannot be
        // used in a constructor.
        EXPECT_TRUE(data.archiveRead) << data.archiveRead.reason;
        for (auto dump : { dumpImages, dumpAnimations, dumpWeaponImages, dumpCreatures, dumpTextures, dumpInfoRecords, dumpMaps })
            EXPECT_TRUE(dump(data, output).failure.ok);
    }
    // Cuts at the first dot, as the kind does, and gives the stem the dumps use in their file
    // names.
    std::string base(const CatalogueRow& row) const { return row.name.substr(0, row.name.find('.')); }
};

std::vector<uint8_t> paletteBytes(const PaletteRgb& palette) { return std::vector<uint8_t>(palette.begin(), palette.end()); }

// The frames of `gif` are the preview's, in its palette.
void expectSameFrames(const test::DecodedGif& gif, const std::vector<PreviewPicture>& frames, const PaletteRgb& palette,
                      const std::string& what)
{
    // A fatal failure leaves this helper alone: the calling test goes on with its next row. It
    // also guards the loop below, which indexes both frame lists by the same number.
    ASSERT_TRUE(gif.ok) << what << ": " << gif.error;
    EXPECT_EQ(gif.globalPalette, paletteBytes(palette)) << what;
    ASSERT_EQ(gif.frames.size(), frames.size()) << what;
    for (size_t f = 0; f < frames.size(); ++f) {
        EXPECT_EQ(gif.frames[f].width, static_cast<int>(frames[f].width)) << what << " frame " << f;
        EXPECT_EQ(gif.frames[f].height, static_cast<int>(frames[f].height)) << what << " frame " << f;
        EXPECT_EQ(gif.frames[f].pixels, frames[f].pixels) << what << " frame " << f;
    }
}

TEST(Preview, PicturesAndTextsAreWhatTheDumpsWrite)
{
    const DumpedDemo demo;
    size_t texts = 0;
    size_t weaponImages = 0;
    std::vector<PreviewPicture> tiles; // in the order the texture sheets hold them
    size_t compared = 0;
    for (const CatalogueRow& row : demo.catalogue.rows) {
        const std::string kind = demo.catalogue.kinds[row.kind];
        // Only kinds that the dumps above write are compared here; the rest have a test of their
        // own.
        if (kind != "IMG" && kind != "SET" && kind != "DFA" && kind != "CFA" && kind != "LGT" && kind != "CIF" && kind != "INF"
            && kind != "MIF")
            continue;
        OutcomeOf<Preview> preview = makePreview(demo.data, row);
        ASSERT_TRUE(preview) << preview.reason;
        if (const auto* text = std::get_if<TextPreview>(&preview->content)) {
            // Compared byte for byte, so line ends and a final line break must agree as well.
            const std::vector<uint8_t> written = test::readFile(demo.out.file((kind == "INF" ? "Info/" : "Maps/") + demo.base(row) + ".txt"));
            EXPECT_EQ(text->text, std::string(written.begin(), written.end())) << row.name;
            ++texts;
            continue;
        }
        if (kind == "CIF") {
            // The TGA's pixels follow its 18-byte header and 768-byte colour map, rows top down.
            for (const PreviewPicture& image : std::get<AnimationPreview>(preview->content).frames) {
                // The caption holds the number the file name needs, but without padding: "image 3"
                // belongs to a file ending in 03.tga.
                const std::string imageNumber = image.caption.substr(6); // after "image "
                const std::string number = (imageNumber.size() < 2 ? "0" : "") + imageNumber;
                const std::vector<uint8_t> tga = test::readFile(demo.out.file("CIF/" + demo.base(row) + number + ".tga"));
                // 18 + 768 = 786. The check must come first, since the header bytes and the start
                // of the pixels are read without another test.
                ASSERT_GE(tga.size(), 786u) << row.name << " " << image.caption;
                // Width and height are 16-bit fields, low byte first. The shift binds tighter than
                // the OR, so no brackets are needed.
                EXPECT_EQ(tga[12] | tga[13] << 8, static_cast<int>(image.width)) << row.name << " " << image.caption;
                EXPECT_EQ(tga[14] | tga[15] << 8, static_cast<int>(image.height)) << row.name << " " << image.caption;
                EXPECT_EQ(std::vector<uint8_t>(tga.begin() + 786, tga.end()), image.pixels) << row.name << " " << image.caption;
                ++weaponImages;
            }
            continue;
        }
        if (const auto* pictures = std::get_if<PicturesPreview>(&preview->content)) {
            // LGT is asked for before the size is looked at, so such an entry is compared as one
            // GIF even if its size is a multiple of 4096.
            if (kind == "LGT") {
                expectSameFrames(test::decodeWithGiflib(demo.out.file("Images/" + demo.base(row) + ".gif")), pictures->pictures,
                                 pictures->palette, row.name);
            } else if (row.size % 4096 == 0) {
                ASSERT_EQ(pictures->pictures.size(), row.size / 4096u) << row.name;
                tiles.insert(tiles.end(), pictures->pictures.begin(), pictures->pictures.end());
                continue;
            } else {
                expectSameFrames(test::decodeWithGiflib(demo.out.file("Images/" + demo.base(row) + ".gif")), pictures->pictures,
                                 pictures->palette, row.name);
            }
        } else if (const auto* animation = std::get_if<AnimationPreview>(&preview->content)) {
            EXPECT_EQ(animation->frameDelay, 25u);
            expectSameFrames(test::decodeWithGiflib(demo.out.file("Anims/" + demo.base(row) + ".gif")), animation->frames,
                             animation->palette, row.name);
        } else {
            // The alternative left is the creature. std::get throws if the preview is of yet
            // another type, which fails the test.
            const auto& creature = std::get<CreaturePreview>(preview->content);
            ASSERT_LT(creature.shownDirection, creature.directions.size());
            // A creature's preview holds several directions, but the dump writes one GIF for each
            // entry, so the direction shown at first must be that of the row itself.
            const CreatureDirection& own = creature.directions[creature.shownDirection];
            EXPECT_EQ(own.name, row.name);
            expectSameFrames(test::decodeWithGiflib(demo.out.file("Creatures/" + demo.base(row) + ".gif")),
                             own.animation.frames, own.animation.palette, row.name);
        }
        // Texts, weapon images and tiles have left the loop body by now, so this counts the
        // entries compared with a GIF of their own. The minimums below keep the test from passing
        // when few rows or none were compared.
        ++compared;
    }
    EXPECT_GT(compared, 250u);
    EXPECT_EQ(texts, 6u);
    EXPECT_GT(weaponImages, 8u);

    // Each tile sits at (2, 2) of its 68 x 78 cell, 8 x 8 cells to a sheet.
    ASSERT_FALSE(tiles.empty());
    for (size_t t = 0; t < tiles.size(); ++t) {
        // For t = 75 the sheet is 75 / 64 + 1 = 2, so dump02.gif. The column is 75 % 8 = 3, giving
        // x = 206, and the row is 11 / 8 = 1, giving y = 80.
        const size_t sheetNumber = t / 64 + 1;
        const std::string sheetName = std::string("Walls/dump") + (sheetNumber < 10 ? "0" : "") + std::to_string(sheetNumber) + ".gif";
        const test::DecodedGif sheet = test::decodeWithGiflib(demo.out.file(sheetName));
        ASSERT_TRUE(sheet.ok) << sheetName;
        const size_t x = (t % 8) * 68 + 2;
        const size_t y = (t % 64 / 8) * 78 + 2;
        std::vector<uint8_t> cell;
        for (size_t r = 0; r < 64; ++r) {
            // A sheet is 544 pixels wide, 8 cells of 68, so that is the step from one pixel row to
            // the next.
            const auto* from = sheet.frames[0].pixels.data() + (y + r) * 544 + x;
            cell.insert(cell.end(), from, from + 64);
        }
        EXPECT_EQ(cell, tiles[t].pixels) << "tile " << t;
    }
}

TEST(Preview, EveryOtherKindShowsItsContent)
{
    const DataSet data = loadDataSet(test::demoDataFolder());
    const EntryCatalogue catalogue = buildCatalogue(data);
    size_t tableSounds = 0;
    int fonts = 0;
    for (const CatalogueRow& row : catalogue.rows) {
        const std::string kind = catalogue.kinds[row.kind];
        OutcomeOf<Preview> preview = makePreview(data, row);
        ASSERT_TRUE(preview) << preview.reason;
        const PreviewContent& content = preview->content;
        if (kind == "VOC") {
            const auto& sound = std::get<SoundPreview>(content);
            EXPECT_GT(sound.rate, 0u) << row.name;
            // Whole milliseconds, rounded down: 5000 samples at a rate of 8000 are 625.
            EXPECT_EQ(sound.milliseconds, sound.samples.size() * 1000 / sound.rate) << row.name;
            // As the sound cache converts it for the mixer.
            const std::string base = row.name.substr(0, row.name.find('.'));
            // The search goes on after a match, because a sound may stand in several table rows
            // with its own silence and smoothing in each.
            for (const SoundTableRow& table : soundTable)
                if (base == table.name) {
                    // A negative silence or smoothing counts as 0. Without the max, the cast would
                    // turn -1 into more than four thousand million.
                    EXPECT_EQ(sound.mixerSamples, convertVoc(data.archive, table.name, static_cast<uint32_t>(std::max(table.silence, 0)),
                                                             static_cast<uint32_t>(std::max(table.smoothing, 0))))
                        << row.name;
                    ++tableSounds;
                }
        } else if (row.name == "Pal.col")
            EXPECT_EQ(paletteBytes(std::get<PalettePreview>(content).colours), paletteBytes(data.palettes.mainRgb));
        else if (kind == "DAT") {
            // The font as the program loads it.
            const auto& font = std::get<FontPreview>(content);
            for (int f = 0; f < kFontCount; ++f)
                if (row.name == kFontFiles[f].fileName) {
                    EXPECT_EQ(font.glyphHeight, static_cast<uint32_t>(kFontFiles[f].glyphHeight));
                    // Compares the whole structure byte by byte, so every glyph and any other
                    // field must agree and not only those in use.
                    EXPECT_EQ(std::memcmp(&font.font, &data.fonts.font[f], sizeof(Font)), 0) << row.name;
                    ++fonts;
                }
        } else if (kind == "RCI")
            EXPECT_EQ(std::get<PicturesPreview>(content).pictures.size(), 5u) << row.name;
        else if (kind == "CFA") {
            const auto& creature = std::get<CreaturePreview>(content);
            // The kind is CFA, so the name has a dot to find. A digit from 1 to 6 before it marks
            // one of six views, and the preview must offer them all; any other ending stands alone
            // with one direction.
            const char last = row.name[row.name.find('.') - 1];
            EXPECT_EQ(creature.directions.size(), last >= '1' && last <= '6' ? 6u : 1u) << row.name;
        }
    }
    EXPECT_GT(tableSounds, 20u);
    // Each font file must have been met exactly once among the rows.
    EXPECT_EQ(fonts, kFontCount);
}

TEST(Preview, AnUnknownKindShowsItsBytesInHex)
{
    test::TempFolder folder;
    demo::ArchiveBuilder builder;
    // 17 bytes, one more than a line holds, so the second line shows how a short line is padded to
    // keep the text column in place. Bytes that are not printable appear as dots, and a wider
    // space parts the two groups of eight.
    builder.add("NOTES.XYZ", demo::Bytes { 'H', 'i', 0, 0xFF, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13 });
    builder.writeTo(folder.file("Global.BSA"));
    const DataSet data = loadDataSet(folder.path());
    const EntryCatalogue catalogue = buildCatalogue(data);
    ASSERT_EQ(catalogue.rows.size(), 1u);
    const OutcomeOf<Preview> preview = makePreview(data, catalogue.rows[0]);
    ASSERT_TRUE(preview) << preview.reason;
    EXPECT_EQ(std::get<TextPreview>(preview->content).text,
              "00000000: 48 69 00 FF 01 02 03 04  05 06 07 08 09 0A 0B 0C  Hi..............\n"
              "00000010: 0D                                                .\n");
}

TEST(Preview, ZoomedPicturesAndThePaletteIndexUnderThePoint)
{
    const PreviewPicture picture { 3, 2, { 0, 1, 2, 3, 4, 255 }, {} };
    PaletteRgb palette {};
    // Red rises with the index, blue falls and green stays at 7, so swapped channels would show.
    // Index 4 must come out as 0xFF0407FB.
    for (size_t i = 0; i < 256; ++i)
        palette[3 * i] = static_cast<uint8_t>(i), palette[3 * i + 1] = 7, palette[3 * i + 2] = static_cast<uint8_t>(255 - i);
    const PreviewColours colours = previewColours(palette);
    for (uint32_t zoom = 1; zoom <= 8; ++zoom) {
        const size_t stride = 3 * zoom + 5; // wider than the picture: the rest stays as it was
        // The fill is a value that the palette cannot give, since its top byte is not FF, so a
        // pixel written beyond the picture's width is noticed.
        std::vector<uint32_t> out(stride * 2 * zoom, 0x12345678u);
        drawZoomed(picture, colours, zoom, out.data(), stride);
        for (size_t y = 0; y < 2 * zoom; ++y)
            for (size_t x = 0; x < stride; ++x) {
                const std::optional<uint8_t> index = paletteIndexAt(picture, zoom, static_cast<int64_t>(x), static_cast<int64_t>(y));
                if (x >= 3 * zoom) {
                    EXPECT_FALSE(index.has_value());
                    EXPECT_EQ(out[y * stride + x], 0x12345678u);
                    continue;
                }
                ASSERT_TRUE(index.has_value());
                // Division undoes the zoom: at zoom 4 the point (9, 5) lies on column 2 of row 1,
                // which is pixel 5 and holds 255.
                EXPECT_EQ(*index, picture.pixels[y / zoom * 3 + x / zoom]) << zoom << " " << x << "," << y;
                EXPECT_EQ(out[y * stride + x], 0xFF000000u | (uint32_t { *index } << 16) | 0x700u | (255u - *index)) << zoom;
            }
        // Coordinates are signed so that a pointer left of the picture can be asked about. The
        // second point is the first row below it.
        EXPECT_FALSE(paletteIndexAt(picture, zoom, -1, 0).has_value());
        EXPECT_FALSE(paletteIndexAt(picture, zoom, 0, 2 * zoom).has_value());
    }
}

// Five 16-bit fields take 10 bytes, with the width at offset 6 and the height at offset 8; zeros
// fill the header up to 64 bytes. No frame data follows, so a refusal has to come from the
// header's figures.
demo::Bytes animationHeader(uint16_t frames, uint16_t width, uint16_t height)
{
    demo::Bytes header;
    for (uint16_t value : { frames, uint16_t { 0 }, uint16_t { 0 }, width, height })
        demo::put16(header, value);
    header.resize(64, 0);
    return header;
}

TEST(Preview, AnEntryThatCannotBeShownGivesTheReasonNamingIt)
{
    struct Case {
        const char* name;
        demo::Bytes bytes;
        const char* reason;
    };
    // LONG.DFA is refused for what all its frames hold together, WIDE.DFA for its one frame of
    // 2000 x 2000. PACKED.IMG states 9 bytes of data where 4 x 4 raw pixels need 16. ODD.SET has
    // 100 bytes, less than one tile of 4096.
    const Case cases[] = {
        { "EMPTY.CFA", demo::Bytes(64, 0), "EMPTY.CFA: damaged: its header gives 0 x 0 pixels in 0 frames" },
        { "LONG.DFA", animationHeader(65535, 1024, 1024), "LONG.DFA: damaged: its header gives 65535 frames of 1024 x 1024 pixels, more than an animation may hold" },
        { "WIDE.DFA", animationHeader(1, 2000, 2000), "WIDE.DFA: 4000000 pixels are more than a frame can hold" },
        { "PACKED.IMG", demo::encodeImg(4, 4, demo::Bytes(16, 1), { .dataSize = 9 }), "PACKED.IMG: compressed (9 bytes of data): the Images dump passes it over" },
        { "SILENT.VOC", demo::Bytes(40, 0), "SILENT.VOC: holds no sound block" },
        { "ODD.SET", demo::Bytes(100, 3), "ODD.SET: 100 bytes, not whole 64 x 64 tiles" },
        { "NONE.CIF", demo::Bytes(5, 3), "NONE.CIF: holds no image" },
    };
    test::TempFolder folder;
    demo::ArchiveBuilder builder;
    for (const Case& c : cases)
        builder.add(c.name, c.bytes);
    // The stored order now differs from the order of the cases, so the loop below finds each row
    // by its name.
    builder.sortByName();
    builder.writeTo(folder.file("Global.BSA"));
    const DataSet data = loadDataSet(folder.path());
    const EntryCatalogue catalogue = buildCatalogue(data);
    for (const Case& c : cases) {
        const auto row = std::find_if(catalogue.rows.begin(), catalogue.rows.end(), [&](const CatalogueRow& r) { return r.name == c.name; });
        // Stops before the iterator is used: the end iterator must not be dereferenced.
        ASSERT_NE(row, catalogue.rows.end()) << c.name;
        const OutcomeOf<Preview> preview = makePreview(data, *row);
        EXPECT_FALSE(preview) << c.name;
        EXPECT_EQ(preview.reason, c.reason);
    }
}

// The demo data with parts of its archive overwritten by noise: every row
// gives a preview or a reason naming it, and nothing reads outside the data.
TEST(Preview, ADamagedArchiveGivesPreviewsOrReasons)
{
    struct Damage {
        const char* what;
        test::ArchiveDamage damage;
    };
    // The first two numbers are the start and end of the damaged part, as fractions of the
    // archive. The last case damages no stretch but gives a fourth number for the cut.
    const Damage damages[] = {
        { "the data", { 0.001, 0.95, 1 } },
        { "the first half", { 0.0, 0.5, 2 } },
        { "the index", { 0.97, 1.0, 3 } },
        { "every byte", { 0.0, 1.0, 4 } },
        { "cut short", { 0.0, 0.0, 5, 0.6 } },
    };
    for (const auto& [what, damage] : damages) {
        test::TempFolder folder;
        test::copyDemoWithDamagedArchive(folder.path(), damage);

        const DataSet data = loadDataSet(folder.path());
        const EntryCatalogue catalogue = buildCatalogue(data);
        // Holds even when the index is ruined, because the loose files are listed without it.
        EXPECT_GE(catalogue.rows.size(), 10u) << what; // the loose files at least
        size_t failed = 0;
        for (const CatalogueRow& row : catalogue.rows) {
            const OutcomeOf<Preview> preview = makePreview(data, row);
            if (!preview) {
                ++failed;
                // Searching backwards from position 0 can match only at the start, so this asks
                // whether the reason begins with the row's name.
                EXPECT_EQ(preview.reason.rfind(row.displayName + ": ", 0), 0u) << what << ": " << preview.reason;
            }
        }
        // Of the five cases, this holds for "the data" alone, with 0.001 and 0.95. There the
        // damage lies before the index, so the rows stay listed while their contents are noise,
        // and some must fail. The other cases need not have a failing row.
        if (damage.from > 0.0 && damage.to < 0.96) {
            EXPECT_GT(failed, 0u) << what;
        }
    }
}

} // namespace
} // namespace qm
