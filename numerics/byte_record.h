#pragma once
// Records of fixed-width little-endian integers, written to a growing byte
// string and read back from one. The reader never looks outside the bytes
// it is given, whatever they say: a read past their end yields 0 and marks
// the reader cut short, and every later read then yields 0 too.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace qm {

struct ByteWriter {
    std::vector<uint8_t> bytes;

    void u8(uint8_t value) { bytes.push_back(value); }
    void u16(uint16_t value)
    {
        u8(static_cast<uint8_t>(value));
        u8(static_cast<uint8_t>(value >> 8));
    }
    void u32(uint32_t value)
    {
        u16(static_cast<uint16_t>(value));
        u16(static_cast<uint16_t>(value >> 16));
    }
    void u64(uint64_t value)
    {
        u32(static_cast<uint32_t>(value));
        u32(static_cast<uint32_t>(value >> 32));
    }
    void i32(int32_t value) { u32(static_cast<uint32_t>(value)); }
    void raw(const void* data, size_t size)
    {
        const auto* from = static_cast<const uint8_t*>(data);
        for (size_t i = 0; i < size; ++i)
            bytes.push_back(from[i]);
    }
    // Puts `value` at `at`, over bytes written before (a length known only later).
    void patchU32(size_t at, uint32_t value)
    {
        for (size_t i = 0; i < 4; ++i)
            bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
    }
};

struct ByteReader {
    std::span<const uint8_t> bytes;
    size_t at = 0;
    bool cutShort = false;

    explicit ByteReader(std::span<const uint8_t> from) : bytes(from) {}

    size_t left() const { return bytes.size() - at; }
    bool take(size_t count)
    {
        if (cutShort || count > left()) {
            cutShort = true;
            return false;
        }
        at += count;
        return true;
    }
    uint8_t u8() { return take(1) ? bytes[at - 1] : 0; }
    uint16_t u16()
    {
        const uint16_t low = u8();
        return static_cast<uint16_t>(low | (u8() << 8));
    }
    uint32_t u32()
    {
        const uint32_t low = u16();
        return low | (uint32_t {u16()} << 16);
    }
    uint64_t u64()
    {
        const uint64_t low = u32();
        return low | (uint64_t {u32()} << 32);
    }
    int32_t i32() { return static_cast<int32_t>(u32()); }
    // `size` bytes into `data`; zeros when cut short.
    void raw(void* data, size_t size)
    {
        auto* to = static_cast<uint8_t*>(data);
        const bool inside = take(size);
        for (size_t i = 0; i < size; ++i)
            to[i] = inside ? bytes[at - size + i] : uint8_t {0};
    }
};

} // namespace qm
