#pragma once
// FNV-1a, 64 bits: a quick fingerprint of bytes, for telling frames and
// paths apart (not for anything that must resist a chosen input).

#include <cstdint>
#include <string_view>

namespace qm {

struct Fnv1a {
    uint64_t value = 14695981039346656037ull;

    void add(uint8_t byte) { value = (value ^ byte) * 1099511628211ull; }
    void add(std::string_view bytes)
    {
        for (const char c : bytes)
            add(static_cast<uint8_t>(c));
    }
};

} // namespace qm
