#pragma once
// The input language of the rasterizer fuzz target, shared with the seed
// writer so that both always agree on it.
//
// An input is a list of operations read from the front; the bulk bytes of
// textures, bitmaps and glyphs are taken from the back, so that a large
// picture does not push the operations after it out of the mutator's reach.
// Bytes read past the end are 0.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace qm::fuzz::raster {

// The first byte picks the render size: 320x200, 640x400 or 960x600.
inline constexpr uint32_t kRenderSizes[3][2] = { { 320, 200 }, { 640, 400 }, { 960, 600 } };

enum Op : uint8_t {
    // State.
    MakeBitmap,      // becomes the texture and the source of the blits
    SetEye,          // eye position and heading
    SetLight,        // one of the 32 lights
    SetProjectile,   // one of the 16 projectiles
    SetFlags,        // illuminate, light spell, light table present
    FlickerLights,   // at a clock time
    // 3D.
    FillPerspective,
    FillKeyed,
    FillAffine,
    FillSprite,
    FillSpriteMirrored,
    FillSpriteShadow,
    FillSpriteShadowMirrored,
    DrawQuad,
    // 2D.
    DrawImage,
    DrawImageRegion,
    DrawSprite,
    DrawSpriteMirrored,
    DrawRectOutline,
    DrawText,
    DrawNumber,
    DrawSignedNumber,
    kOpCount
};

// Operations after this many are ignored: a run stays short whatever the
// input's length.
inline constexpr uint32_t kMaxOps = 16;

// Values a tag byte can name directly: the ends of the ranges and the
// thresholds of the renderer (near plane, affine depth, full light).
inline constexpr int32_t kSpecialNumbers[] = {
    INT32_MIN, INT32_MIN + 1, -(1 << 30), -32768, -1, 0, 1, 8191, 8192, 8193, 24576, 24577,
    32767, 32768, 0x16000, 0x4FFFF, 0x50000, 1 << 30, INT32_MAX - 32767, INT32_MAX,
};
inline constexpr uint32_t kSpecialCount = sizeof kSpecialNumbers / sizeof kSpecialNumbers[0];

class Reader {
public:
    Reader(const uint8_t* data, size_t size) : data_(data), front_(0), back_(size) {}

    bool done() const { return front_ >= back_; }
    uint8_t byte() { return front_ < back_ ? data_[front_++] : 0; }
    uint8_t bulk() { return front_ < back_ ? data_[--back_] : 0; }
    uint16_t u16()
    {
        const uint16_t low = byte();
        return static_cast<uint16_t>(low | byte() << 8);
    }
    uint32_t u32()
    {
        const uint32_t low = u16();
        return low | static_cast<uint32_t>(u16()) << 16;
    }

    // A tagged number: tag % 4 is 0 for four raw bytes, 1 for a 16-bit value
    // shifted left by (tag >> 2) % 32, 2 for kSpecialNumbers[(tag >> 2) %
    // kSpecialCount], 3 for one signed byte.
    int32_t number()
    {
        const uint8_t tag = byte();
        switch (tag % 4) {
        case 0: return static_cast<int32_t>(u32());
        case 1: {
            const int32_t small = static_cast<int16_t>(u16());
            return static_cast<int32_t>(static_cast<uint32_t>(small) << ((tag >> 2) % 32));
        }
        case 2: return kSpecialNumbers[(tag >> 2) % kSpecialCount];
        default: return static_cast<int8_t>(byte());
        }
    }

private:
    const uint8_t* data_;
    size_t front_;
    size_t back_;
};

// Builds inputs for the seed corpus.
class Writer {
public:
    Writer& byte(uint8_t value)
    {
        ops_.push_back(value);
        return *this;
    }
    Writer& u16(uint16_t value) { return byte(static_cast<uint8_t>(value)).byte(static_cast<uint8_t>(value >> 8)); }
    Writer& raw(int32_t value)
    {
        const uint32_t bits = static_cast<uint32_t>(value);
        return byte(0).u16(static_cast<uint16_t>(bits)).u16(static_cast<uint16_t>(bits >> 16));
    }
    // A 17.15 number of whole pixels (or cells): value << 15.
    Writer& whole(int16_t value) { return byte(1 | 15 << 2).u16(static_cast<uint16_t>(value)); }
    Writer& small(int8_t value) { return byte(3).byte(static_cast<uint8_t>(value)); }
    // Bulk bytes in the order they are read.
    Writer& bulk(uint8_t value)
    {
        bulk_.push_back(value);
        return *this;
    }

    std::vector<uint8_t> bytes() const
    {
        std::vector<uint8_t> out = ops_;
        out.insert(out.end(), bulk_.rbegin(), bulk_.rend());
        return out;
    }

private:
    std::vector<uint8_t> ops_;
    std::vector<uint8_t> bulk_;
};

} // namespace qm::fuzz::raster
