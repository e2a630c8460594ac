// The loose files beside the archive: palettes, fonts, light files and the
// animated water frames.

#include "tools/demodata/art_math.h"
#include "tools/demodata/demo_palette.h"
#include "tools/demodata/families.h"
#include "tools/demodata/pixel_fonts.h"
#include "tools/demodata/random.h"

namespace qm::demo {

namespace {

constexpr Rgb kFogColour { 96, 104, 112 };

// Five frames of water seen at a slant: row 0 is the far edge, row 99 the
// near one, so the waves grow toward the bottom. Each frame moves every wave
// on by a fifth of its cycle, so the five frames loop.
Bytes waterFrames()
{
    std::vector<Bytes> frames;
    for (int f = 0; f < 5; ++f) {
        Bytes frame(kRciFrameSize);
        for (int y = 0; y < 100; ++y) {
            const int depth = 6000 / (y + 12); // far rows are deep
            for (int x = 0; x < 320; ++x) {
                const int wx = ((x - 160) * depth) / 64;
                const int phase = f * (kTurn / 5);
                int v = isin(wx * 3 + depth * 9 + phase) + isin(depth * 14 - wx + 2 * phase) / 2
                    + isin(wx * 7 - depth * 5 - phase) / 3;
                v += (hashNoise(x, y, 77u + static_cast<uint32_t>(f)) - 128) * 2;
                // -1900..1900 onto the teal and blue ramps; crests catch light.
                int level = 6 + v / 380 + y / 40;
                uint8_t colour;
                if (v > 1350)
                    colour = shade(Ice, 12 + (v - 1350) / 200);
                else if ((x + y) % 2 == 0)
                    colour = shade(Teal, clampInt(level, 2, 11));
                else
                    colour = shade(Blue, clampInt(level - 1, 2, 10));
                frame[static_cast<size_t>(y * 320 + x)] = colour;
            }
        }
        frames.push_back(std::move(frame));
    }
    return encodeRci(frames);
}

} // namespace

void addLooseFiles(std::vector<DemoFile>& files)
{
    const PaletteBytes main = mainPaletteColours();
    files.push_back({ "Pal.col", encodePalette(main) });
    files.push_back({ "Charsht.col", encodePalette(sheetPaletteColours()) });
    for (const FontFile& font : fontFiles())
        files.push_back({ font.fileName, encodeFont(font.font.glyphs, font.font.height) });
    files.push_back({ "NORMAL.LGT", encodeLightFile(lightFileRows(main, Rgb { 0, 0, 0 }, 0)) });
    files.push_back({ "FOG.LGT", encodeLightFile(lightFileRows(main, kFogColour, 4)) });
    files.push_back({ "WATERANI.RCI", waterFrames() });
}

} // namespace qm::demo
