#include "tools/demodata/inf_writer.h"

#include "assets/inf.h"

#include <array>

namespace qm::demo {

namespace {

// For each position class: the scrambled low nibble of every plain low
// nibble, and the scrambled high nibble of every plain high nibble.
struct InfScrambleTables {
    std::array<std::array<uint8_t, 16>, 16> low {};  // [p & 15][plain low]
    std::array<std::array<uint8_t, 16>, 16> high {}; // [table row][plain high]
};

InfScrambleTables buildTables()
{
    InfScrambleTables tables;
    for (int r = 0; r < 16; ++r) {
        // The descrambler maps low nibble L to the column j whose digit is L,
        // so plain j scrambles to that digit.
        std::array<bool, 16> seen {};
        for (int j = 0; j < 16; ++j) {
            const int32_t digit = infDigitValue(infLowDigits[r][j]);
            require(digit >= 0 && digit < 16 && !seen[static_cast<size_t>(digit)], "INF: a low-digit row is not a permutation");
            seen[static_cast<size_t>(digit)] = true;
            tables.low[static_cast<size_t>(r)][static_cast<size_t>(j)] = static_cast<uint8_t>(digit);
        }
    }
    for (int row = 0; row < 16; ++row) {
        // The descrambler maps high nibble c to the digit at column c.
        std::array<bool, 16> seen {};
        for (int c = 0; c < 16; ++c) {
            const int32_t digit = infDigitValue(infHighDigits[row][c]);
            require(digit >= 0 && digit < 16 && !seen[static_cast<size_t>(digit)], "INF: a high-digit row is not a permutation");
            seen[static_cast<size_t>(digit)] = true;
            tables.high[static_cast<size_t>(row)][static_cast<size_t>(digit)] = static_cast<uint8_t>(c);
        }
    }
    return tables;
}

} // namespace

Bytes scrambleInf(const Bytes& plain)
{
    static const InfScrambleTables tables = buildTables();
    Bytes out(plain.size());
    for (size_t p = 0; p < plain.size(); ++p) {
        const uint32_t r = p & 0x0F;
        const uint32_t q = (p >> 4) & 0x0F;
        const uint32_t row = static_cast<uint32_t>(infRowShift[r] + static_cast<int32_t>(q)) & 0x0F;
        const uint8_t low = tables.low[r][plain[p] & 0x0F];
        const uint8_t high = tables.high[row][plain[p] >> 4];
        out[p] = static_cast<uint8_t>((high << 4) | low);
    }
    return out;
}

Bytes scrambleInf(std::string_view text) { return scrambleInf(Bytes(text.begin(), text.end())); }

} // namespace qm::demo
