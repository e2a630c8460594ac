#include "data/archive.h"
#include "export/dump_entries.h"
#include "export/dumps.h"
#include "export/output_folder.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace qm {

namespace {

constexpr size_t kChunkHeaderSize = 6; // four tag characters and a 16-bit size

// One line per 16 bytes: offset, the bytes in hex (a wider gap after the
// eighth), then the printable ones as characters. Lines end in CR LF.
void hexDump(FILE* file, const uint8_t* data, size_t count)
{
    for (size_t line = 0; line < count; line += 16) {
        const size_t n = std::min<size_t>(16, count - line);
        std::fprintf(file, "    %04x:", static_cast<unsigned>(line));
        for (size_t k = 0; k < 16; ++k) {
            if (k < n)
                std::fprintf(file, " %02X", data[line + k]);
            else
                std::fputs("   ", file);
            if (k == 7)
                std::fputc(' ', file);
        }
        std::fputs("   ", file);
        for (size_t k = 0; k < n; ++k) {
            const uint8_t c = data[line + k];
            std::fputc(c >= 0x20 && c <= 0x7E ? c : '.', file);
        }
        std::fputs("\r\n", file);
    }
}

void listMap(FILE* file, const uint8_t* bytes, size_t length)
{
    size_t position = 0;
    while (position < length) {
        if (length - position < kChunkHeaderSize) {
            std::fprintf(file, "  (%u bytes, too short for a chunk header)\r\n", static_cast<unsigned>(length - position));
            hexDump(file, bytes + position, length - position);
            return;
        }
        char tag[5] {};
        std::memcpy(tag, bytes + position, 4);
        const uint32_t size = static_cast<uint32_t>(bytes[position + 4] | (bytes[position + 5] << 8));
        const size_t start = position + kChunkHeaderSize;
        const uint8_t* data = bytes + start;
        // What lies both inside the chunk and inside the file; bytes a short
        // chunk lacks count as 0, never as the next chunk's bytes.
        const size_t available = std::min<size_t>(size, length - start);
        auto dataByte = [&](size_t at) -> unsigned { return at < available ? data[at] : 0u; };

        if (std::strcmp(tag, "LEVL") == 0) {
            std::fprintf(file, "LEVL: %u bytes\r\n", size);
            position = start; // its data is further chunks
            continue;
        }
        if (std::strcmp(tag, "MHDR") == 0) {
            std::fprintf(file, "MHDR: %u bytes (%ux%u)\r\n", size, dataByte(21), dataByte(23));
            hexDump(file, data, available);
        } else if (std::strcmp(tag, "NAME") == 0 || std::strcmp(tag, "INFO") == 0) {
            const size_t n = std::min<size_t>(available, 255);
            const uint8_t* zero = static_cast<const uint8_t*>(std::memchr(data, 0, n));
            const size_t textLength = zero != nullptr ? static_cast<size_t>(zero - data) : n;
            std::fprintf(file, "  %s: \"", tag);
            std::fwrite(data, 1, textLength, file);
            std::fputs("\"\r\n", file);
        } else if (std::strcmp(tag, "NUMF") == 0) {
            std::fprintf(file, "  NUMF: #%u, %u bytes\r\n", dataByte(0), size);
        } else {
            std::fprintf(file, "  %s: %u bytes\r\n", tag, size);
            hexDump(file, data, available);
        }
        if (available < size) {
            std::fprintf(file, "  (the file ends %u bytes into this chunk)\r\n", static_cast<unsigned>(available));
            return;
        }
        position = start + size;
    }
}

} // namespace

uint32_t dumpMaps()
{
    makeOutputFolder("Maps");
    uint32_t written = 0;
    for (uint32_t i = 0; i < archiveCount; ++i) {
        const ArchiveEntry& entry = archiveIndex[i];
        if (!hasExtension(entry, ".MIF") || !isUsableEntryName(entry, "Maps"))
            continue;
        // A loose file of that name comes first; copy it out of the shared buffer.
        uint32_t length = 0;
        const uint8_t* bytes = readEntry(entry.name, length);
        const std::vector<uint8_t> map(bytes, bytes + (bytes != nullptr ? length : 0));
        FILE* file = std::fopen(dumpPath("Maps", entryBaseName(entry) + ".txt").c_str(), "wb");
        if (file == nullptr)
            continue;
        listMap(file, map.data(), map.size());
        std::fclose(file);
        ++written;
    }
    return written;
}

} // namespace qm
