/*
 * Appends little-endian values to a growing byte vector, reads them back and writes the result to
 * disk. Checks go through require, so a value too large for its field, a read past the end or a
 * failed write throws DemoDataError instead of producing wrong bytes.
 */
#include "tools/demodata/bytes.h"

#include <cstdio>

namespace qm::demo {

void require(bool condition, const std::string& what)
{
    if (!condition)
        throw DemoDataError(what);
}

void put8(Bytes& out, uint32_t value)
{
    require(value <= 0xFF, "value " + std::to_string(value) + " does not fit one byte");
    out.push_back(static_cast<uint8_t>(value));
}

void put16(Bytes& out, uint32_t value, const char* field)
{
    require(value <= 0xFFFF, std::string(field) + " " + std::to_string(value) + " does not fit 16 bits");
    out.push_back(static_cast<uint8_t>(value & 0xFF));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

// Every 32-bit value fits, so no check is needed: 0x12345678 is stored as 78 56 34 12.
void put32(Bytes& out, uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<uint8_t>((value >> shift) & 0xFF));
}

void append(Bytes& out, const Bytes& tail) { out.insert(out.end(), tail.begin(), tail.end()); }

void append(Bytes& out, const uint8_t* data, size_t length) { out.insert(out.end(), data, data + length); }

uint16_t get16(const Bytes& bytes, size_t offset)
{
    require(offset + 2 <= bytes.size(), "16-bit read past the end of the bytes");
    return static_cast<uint16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}

uint32_t get32(const Bytes& bytes, size_t offset)
{
    require(offset + 4 <= bytes.size(), "32-bit read past the end of the bytes");
    // The casts come before the shifts because a byte promoted to int could reach the sign bit
    // when shifted by 24.
    return static_cast<uint32_t>(bytes[offset]) | (static_cast<uint32_t>(bytes[offset + 1]) << 8)
        | (static_cast<uint32_t>(bytes[offset + 2]) << 16) | (static_cast<uint32_t>(bytes[offset + 3]) << 24);
}

Bytes concat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& part : parts)
        append(out, part);
    return out;
}

void writeBytes(const std::string& path, const Bytes& bytes)
{
    // Opening with "wb" empties an existing file, so its old content is lost even if the write
    // then fails.
    FILE* file = std::fopen(path.c_str(), "wb");
    require(file != nullptr, "cannot create " + path);
    const size_t written = bytes.empty() ? 0 : std::fwrite(bytes.data(), 1, bytes.size(), file);
    // Buffered data may reach the disk only at fclose, so its result counts too. Closing before
    // the check also releases the handle when require throws.
    const bool closed = std::fclose(file) == 0;
    require(written == bytes.size() && closed, "cannot write " + path);
}

} // namespace qm::demo
