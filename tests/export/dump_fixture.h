#pragma once
// A data folder for the dump tests: the main palette, the caption font, the
// two light files and an archive of the test's entries, loaded as the
// program loads them. The dumps then write below the folder.

#include "data/data_set.h"
#include "export/dumps.h"
#include "export/output_folder.h"
#include "tests/support/test_support.h"
#include "tools/demodata/writers.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace qm::test {

using demo::Bytes;
using Entries = std::vector<std::pair<std::string, Bytes>>;

// The files a dump wrote; in a fixture folder every file can be written.
inline uint32_t written(const DumpTally& tally)
{
    EXPECT_TRUE(tally.failure) << tally.failure.reason;
    return tally.files;
}

inline demo::PaletteBytes fixturePalette()
{
    demo::PaletteBytes rgb {};
    for (size_t i = 0; i < 256; ++i) {
        rgb[3 * i] = static_cast<uint8_t>(i);
        rgb[3 * i + 1] = static_cast<uint8_t>(255 - i);
        rgb[3 * i + 2] = static_cast<uint8_t>(i * 3);
    }
    return rgb;
}

inline constexpr int kFixtureFontHeight = 7; // FONT4.DAT

// Glyph of character c (33..127): a few columns of ink on the left; "~" has
// ink in its rightmost bit, so it is 17 columns wide.
inline std::vector<demo::GlyphRows> fixtureGlyphs()
{
    std::vector<demo::GlyphRows> glyphs;
    for (int c = 33; c <= 127; ++c) {
        demo::GlyphRows rows;
        for (int r = 0; r < kFixtureFontHeight; ++r)
            rows.push_back(static_cast<uint16_t>(((c * 37 + r * 11) & 0x3F) << 10));
        if (c == '~')
            rows[0] = 0x8001;
        glyphs.push_back(rows);
    }
    return glyphs;
}

inline Bytes lightRows(uint32_t seed)
{
    Bytes rows(13 * 256);
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i] = static_cast<uint8_t>((i * (seed + 3) / 7) & 0xFF);
    return rows;
}

inline Bytes pixelPattern(size_t count, uint32_t seed, uint32_t modulo = 256)
{
    Bytes bytes(count);
    uint32_t state = seed * 2654435761u + 7u;
    for (uint8_t& b : bytes) {
        state = state * 1664525u + 1013904223u;
        b = static_cast<uint8_t>((state >> 16) % modulo);
    }
    return bytes;
}

struct DumpFolder {
    TempFolder folder;
    // The dumps write below the data folder, as without --output.
    OutputFolder output { folder.path(), "" };
    DataSet data; // the folder's, as the program loads it

    // Entries in the order given; `sorted` puts them in name order first.
    explicit DumpFolder(const Entries& entries, bool sorted = true)
    {
        demo::writeBytes(folder.file("Pal.col"), demo::encodePalette(fixturePalette()));
        demo::writeBytes(folder.file("FONT4.DAT"), demo::encodeFont(fixtureGlyphs(), kFixtureFontHeight));
        demo::writeBytes(folder.file("FOG.LGT"), demo::encodeLightFile(lightRows(1)));
        demo::writeBytes(folder.file("NORMAL.LGT"), demo::encodeLightFile(lightRows(2)));
        demo::ArchiveBuilder builder;
        for (const auto& [name, bytes] : entries)
            builder.add(name, bytes);
        if (sorted)
            builder.sortByName();
        builder.writeTo(folder.file("Global.BSA"));
        data = loadDataSet(folder.path());
        EXPECT_TRUE(data.archiveRead);
    }

    std::string file(const std::string& name) const { return folder.file(name); }
    std::string text(const std::string& name) const
    {
        const auto bytes = readFile(folder.file(name));
        return std::string(bytes.begin(), bytes.end());
    }
};

inline Bytes concatBytes(std::initializer_list<Bytes> parts) { return demo::concat(parts); }

} // namespace qm::test
