/*
 * Runs descrambleInf on small buffers and compares the outcome with the digit tables it
 * substitutes by. The fixture's helper scrambles nothing itself: it puts one value at a chosen
 * position and reads back what that position became. The tables are checked first as permutations,
 * then against their inverse, and the later tests build their expected bytes from them. The last
 * tests need no table: they look at the mapping as a whole and at the empty buffer.
 */
#include "assets/inf.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace qm {
namespace {

class Inf : public testing::Test {
protected:
    // The bytes before the position are zeros that give the value its place; the result is the
    // buffer's last byte.
    static uint8_t at(size_t position, uint8_t value)
    {
        std::vector<uint8_t> buffer(position + 1, 0);
        buffer[position] = value;
        descrambleInf(buffer.data(), buffer.size());
        return buffer[position];
    }
};

TEST_F(Inf, TablesAreRowsOfHexDigitPermutations)
{
    for (const auto* table : { infLowDigits, infHighDigits }) {
        for (int row = 0; row < 16; ++row) {
            std::set<int32_t> values;
            for (int column = 0; column < 16; ++column) {
                const char digit = table[row][column];
                EXPECT_TRUE((digit >= '0' && digit <= '9') || (digit >= 'A' && digit <= 'F')) << digit;
                values.insert(infDigitValue(digit));
            }
            // Sixteen valid digits with sixteen different values mean that none repeats, so each
            // row can be inverted.
            EXPECT_EQ(values.size(), 16u) << "row " << row;
            EXPECT_EQ(table[row][16], '\0');
        }
    }
    EXPECT_EQ(infDigitValue('A'), 10);
    EXPECT_EQ(infDigitValue('F'), 15);
    EXPECT_EQ(infDigitValue('7'), 7);
}

TEST_F(Inf, InverseUndoesEachLowRow)
{
    for (int row = 0; row < 16; ++row)
        for (int column = 0; column < 16; ++column)
            EXPECT_EQ(infLowInverse[row][infDigitValue(infLowDigits[row][column])], column);
}

// The position's low nibble r picks the low row and the shift; its high nibble q is added to that
// shift. For 0xA7 at 0x35, the 7 goes through inverse row 5, and the A is the column in the high
// row.
TEST_F(Inf, SubstitutesByTheTablesAtTheBytesPosition)
{
    // Position 0: low nibble 3 is column 0 of low row 0 ("3..."); the high
    // row is (shift[0] + 0) & 15; its column 0 gives the new high nibble.
    const int highRow = (infRowShift[0] + 0) & 15;
    EXPECT_EQ(at(0, 0x03), (infDigitValue(infHighDigits[highRow][0]) << 4) | 0);

    // Position 0x35: r = 5, q = 3.
    const uint8_t value = 0xA7;
    const int32_t low = infLowInverse[5][7];
    const int row = (infRowShift[5] + 3) & 15;
    EXPECT_EQ(at(0x35, value), (infDigitValue(infHighDigits[row][0xA]) << 4) | low);
}

TEST_F(Inf, IsABijectionAtEveryPositionAndRepeatsEvery256)
{
    for (size_t position = 0; position < 256; ++position) {
        std::set<int> outputs;
        for (int value = 0; value < 256; ++value) {
            const uint8_t out = at(position, static_cast<uint8_t>(value));
            outputs.insert(out);
            ASSERT_EQ(at(position + 256, static_cast<uint8_t>(value)), out);
        }
        ASSERT_EQ(outputs.size(), 256u) << "position " << position;
    }
}

TEST_F(Inf, NibblesAreIndependent)
{
    // These positions have different r and q: 17 is r = 1, q = 1, and 250 is r = 10, q = 15.
    for (size_t position : { size_t { 0 }, size_t { 17 }, size_t { 250 } }) {
        for (int high = 0; high < 16; ++high) {
            for (int low = 0; low < 16; ++low) {
                const uint8_t out = at(position, static_cast<uint8_t>((high << 4) | low));
                EXPECT_EQ(out & 0x0F, at(position, static_cast<uint8_t>(low)) & 0x0F);
                EXPECT_EQ(out & 0xF0, at(position, static_cast<uint8_t>(high << 4)) & 0xF0);
            }
        }
    }
}

TEST_F(Inf, EmptyBufferIsLeftAlone)
{
    uint8_t byte = 0x5C;
    descrambleInf(&byte, 0);
    EXPECT_EQ(byte, 0x5C);
    descrambleInf(nullptr, 0);
}

} // namespace
} // namespace qm
