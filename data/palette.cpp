/*
 * Reads colour files into 32-bit palettes, keeping the raw bytes of "Pal.col" beside its converted
 * colours and dropping those of "Charsht.col".
 */
#include "data/palette.h"

#include "platform/files.h"

#include <cstdio>
#include <cstring>

namespace qm {


void loadPalette(const std::string& folder, const char* fileName, uint8_t* rawOut, Palette& paletteOut)
{
    FILE* file = std::fopen(resolvePath(folder, fileName).c_str(), "rb");
    if (file == nullptr)
        return;
    // Zeroed first, since neither a failed seek nor a short read is treated as an error.
    uint8_t raw[768] {};
    if (std::fseek(file, 8, SEEK_SET) == 0)
        (void)std::fread(raw, 1, sizeof raw, file);
    std::fclose(file);

    std::memcpy(rawOut, raw, sizeof raw);
    for (int i = 0; i < 256; ++i) {
        uint32_t value = (static_cast<uint32_t>(raw[3 * i]) << 16) | (static_cast<uint32_t>(raw[3 * i + 1]) << 8) | raw[3 * i + 2];
        // Stored bytes 10 20 30 (hex) become 0xFF102030, or 0x00102030 in entry 0.
        if (i > 0)
            value |= 0xFF000000u;
        paletteOut[static_cast<size_t>(i)] = value;
    }
}

void loadPalettes(const std::string& folder, Palettes& palettes)
{
    uint8_t scratch[768];
    loadPalette(folder, "Charsht.col", scratch, palettes.sheet);
    loadPalette(folder, "Pal.col", palettes.mainRgb.data(), palettes.main);
}

} // namespace qm
