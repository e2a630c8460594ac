#pragma once
// A small seeded random source for the generated art and sounds. Every
// picture and sound seeds its own generator from its name, so the output
// does not depend on the order in which things are made.

#include <cstdint>
#include <string_view>

namespace qm::demo {

// FNV-1a hash of a name, the seed of its art.
inline uint32_t seedOf(std::string_view name)
{
    uint32_t hash = 2166136261u;
    for (char c : name) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return hash;
}

class Random {
public:
    explicit Random(uint32_t seed) : state(seed ^ 0x9E3779B9u) {}
    explicit Random(std::string_view name) : Random(seedOf(name)) {}

    uint32_t next()
    {
        // xorshift32 followed by a multiply to spread the bits.
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        if (state == 0)
            state = 0x6D2B79F5u;
        return state * 0x2545F491u;
    }
    // 0 .. n - 1 (n > 0).
    int below(int n) { return static_cast<int>((next() >> 8) % static_cast<uint32_t>(n)); }
    // lo .. hi inclusive.
    int range(int lo, int hi) { return lo + below(hi - lo + 1); }
    bool chance(int percent) { return below(100) < percent; }

private:
    uint32_t state;
};

// A hash of integer coordinates for value noise: the same inputs always
// give the same 0..255 value.
inline int hashNoise(int x, int y, uint32_t seed)
{
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<int>(h & 0xFF);
}

// Smooth value noise 0..255 over cells of `cell` pixels (bilinear, integer).
inline int valueNoise(int x, int y, int cell, uint32_t seed)
{
    const int cx = x >= 0 ? x / cell : (x - cell + 1) / cell;
    const int cy = y >= 0 ? y / cell : (y - cell + 1) / cell;
    const int fx = x - cx * cell;
    const int fy = y - cy * cell;
    const int a = hashNoise(cx, cy, seed);
    const int b = hashNoise(cx + 1, cy, seed);
    const int c = hashNoise(cx, cy + 1, seed);
    const int d = hashNoise(cx + 1, cy + 1, seed);
    const int top = a * (cell - fx) + b * fx;
    const int bottom = c * (cell - fx) + d * fx;
    return (top * (cell - fy) + bottom * fy) / (cell * cell);
}

// Value noise that repeats every `period` pixels (period a multiple of cell),
// for textures that tile.
inline int tiledNoise(int x, int y, int cell, int period, uint32_t seed)
{
    const int cells = period / cell;
    auto wrap = [cells](int v) { return ((v % cells) + cells) % cells; };
    const int cx = x / cell;
    const int cy = y / cell;
    const int fx = x - cx * cell;
    const int fy = y - cy * cell;
    const int a = hashNoise(wrap(cx), wrap(cy), seed);
    const int b = hashNoise(wrap(cx + 1), wrap(cy), seed);
    const int c = hashNoise(wrap(cx), wrap(cy + 1), seed);
    const int d = hashNoise(wrap(cx + 1), wrap(cy + 1), seed);
    const int top = a * (cell - fx) + b * fx;
    const int bottom = c * (cell - fx) + d * fx;
    return (top * (cell - fy) + bottom * fy) / (cell * cell);
}

} // namespace qm::demo
