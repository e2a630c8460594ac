#include "data/archive.h"
#include "export/dump_entries.h"
#include "export/dumps.h"
#include "export/entry_writers.h"
#include "export/output_folder.h"
#include "writers/whole_file.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace qm {

namespace {

constexpr size_t kChunkHeaderSize = 6; // four tag characters and a 16-bit size

// One line per 16 bytes: offset, the bytes in hex (a wider gap after the
// eighth), then the printable ones as characters. Lines end in CR LF.
void hexDump(std::string& out, const uint8_t* data, size_t count)
{
    for (size_t line = 0; line < count; line += 16) {
        const size_t n = std::min<size_t>(16, count - line);
        appendFormatted(out, "    %04x:", static_cast<unsigned>(line));
        for (size_t k = 0; k < 16; ++k) {
            if (k < n)
                appendFormatted(out, " %02X", data[line + k]);
            else
                out += "   ";
            if (k == 7)
                out += ' ';
        }
        out += "   ";
        for (size_t k = 0; k < n; ++k) {
            const uint8_t c = data[line + k];
            out += static_cast<char>(c >= 0x20 && c <= 0x7E ? c : '.');
        }
        out += "\r\n";
    }
}

void listMap(std::string& out, const uint8_t* bytes, size_t length)
{
    size_t position = 0;
    while (position < length) {
        if (length - position < kChunkHeaderSize) {
            appendFormatted(out, "  (%u bytes, too short for a chunk header)\r\n", static_cast<unsigned>(length - position));
            hexDump(out, bytes + position, length - position);
            return;
        }
        char tag[5] {};
        std::memcpy(tag, bytes + position, 4);
        const uint32_t size = static_cast<uint32_t>(bytes[position + 4] | (bytes[position + 5] << 8));
        const size_t start = position + kChunkHeaderSize;
        const uint8_t* data = bytes + start;
        // What lies both inside the chunk and inside the out; bytes a short
        // chunk lacks count as 0, never as the next chunk's bytes.
        const size_t available = std::min<size_t>(size, length - start);
        auto dataByte = [&](size_t at) -> unsigned { return at < available ? data[at] : 0u; };

        if (std::strcmp(tag, "LEVL") == 0) {
            appendFormatted(out, "LEVL: %u bytes\r\n", size);
            position = start; // its data is further chunks
            continue;
        }
        if (std::strcmp(tag, "MHDR") == 0) {
            appendFormatted(out, "MHDR: %u bytes (%ux%u)\r\n", size, dataByte(21), dataByte(23));
            hexDump(out, data, available);
        } else if (std::strcmp(tag, "NAME") == 0 || std::strcmp(tag, "INFO") == 0) {
            const size_t n = std::min<size_t>(available, 255);
            const uint8_t* zero = static_cast<const uint8_t*>(std::memchr(data, 0, n));
            const size_t textLength = zero != nullptr ? static_cast<size_t>(zero - data) : n;
            appendFormatted(out, "  %s: \"", tag);
            out.append(reinterpret_cast<const char*>(data), textLength);
            out += "\"\r\n";
        } else if (std::strcmp(tag, "NUMF") == 0) {
            appendFormatted(out, "  NUMF: #%u, %u bytes\r\n", dataByte(0), size);
        } else {
            appendFormatted(out, "  %s: %u bytes\r\n", tag, size);
            hexDump(out, data, available);
        }
        if (available < size) {
            appendFormatted(out, "  (the file ends %u bytes into this chunk)\r\n", static_cast<unsigned>(available));
            return;
        }
        position = start + size;
    }
}

} // namespace

void writeMapText(const DataSet& data, const ArchiveEntry& entry, EntryOutput& out)
{
    // A loose file of that name comes first.
    const EntryBytes map = data.read(entry.name);
    std::string text;
    listMap(text, map.data(), map.size());
    out.add(writeWholeFile(out.path(entryBaseName(entry) + ".txt"), text));
}

DumpTally dumpMaps(const DataSet& data, const OutputFolder& output)
{
    makeOutputFolder(output, "Maps");
    EntryOutput out { output, "Maps", PictureFormat::AsDumped, "Maps" };
    for (uint32_t i = 0; i < data.archive.count() && !out.stopped(); ++i) {
        const ArchiveEntry& entry = data.archive.index[i];
        if (hasExtension(entry, ".MIF") && isUsableEntryName(entry, "Maps"))
            writeMapText(data, entry, out);
    }
    return out.tally;
}

} // namespace qm
