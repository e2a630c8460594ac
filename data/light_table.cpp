#include "data/light_table.h"

#include "data/archive.h"
#include "data/palette.h"
#include "export/gif_file.h"
#include "export/output_folder.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace qm {

void loadLightTable(const char* baseName, uint8_t* table, bool writePicture)
{
    // Identity rows stand in for whatever a missing or short file lacks.
    uint8_t image[kLightFileBytes];
    for (uint32_t i = 0; i < kLightFileBytes; ++i)
        image[i] = static_cast<uint8_t>(i & 0xFF);

    const std::string name = std::string(baseName) + ".LGT";
    if (FILE* file = std::fopen(dataPath(name).c_str(), "rb")) {
        (void)std::fread(image, 1, sizeof image, file);
        std::fclose(file);
    }

    auto fileRow = [&](int row) { return image + row * 256; };
    for (int r = 1; r <= 13; ++r)
        std::memcpy(table + r * 256, fileRow(13 - r), 256);
    std::memcpy(table + 0 * 256, fileRow(12), 256);
    std::memcpy(table + 13 * 256, fileRow(0), 256);
    std::memcpy(table + 14 * 256, fileRow(0), 256);
    std::memcpy(table + 15 * 256, fileRow(0), 256);

    if (writePicture) {
        // The 13 file rows in file order, one palette index per pixel.
        GifImage picture;
        picture.width = 256;
        picture.height = 13;
        picture.stride = 256;
        picture.pixelCount = static_cast<int32_t>(kLightFileBytes);
        picture.pixels = image;
        std::memcpy(picture.palette, mainPaletteRgb.data(), sizeof picture.palette);
        picture.paletteCount = 256;
        GifFile gif;
        gif.open(outputPath("Images/" + std::string(baseName) + ".gif").c_str());
        gif.setCodeSize(8);
        gif.setGlobalPalette(256, mainPaletteRgb.data());
        gif.writeHeader(256, 13);
        gif.writeImage(picture, 0, 0);
        gif.finish();
        gif.close();
    }
}

} // namespace qm
