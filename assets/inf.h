#pragma once
// Descrambling of the game's INF text records: every byte is substituted
// nibble by nibble, by tables chosen by the byte's position in the file.

#include <array>
#include <cstddef>
#include <cstdint>

namespace qm {

// Row r (16 hexadecimal digit characters, a permutation of the 16 digits)
// describes the low-nibble substitution for positions p with p & 15 == r;
// descrambling applies its inverse.
inline constexpr char infLowDigits[16][17] = {
    "39CD0E62A5F8471B",
    "9052ED476CAF8B31",
    "E5DFC08A267439B1",
    "43E80BD9CAF61527",
    "529FE36DAC7140B8",
    "6A9FEB0D1C354728",
    "37A4FCE906218B5D",
    "3BA0D48CE175629F",
    "BEF03215C7AD8694",
    "5918BFC62A74ED03",
    "E9C67A042BD15F38",
    "AC209DF3718E546B",
    "46F3B7C1A29DE805",
    "360AFE4D2B81C579",
    "25C71DFB496A038E",
    "5C087E9B1AF6D423",
};

// Row t gives the new high nibble: the digit at column "old high nibble".
// Each row is a permutation too, so descrambling is a bijection.
inline constexpr char infHighDigits[16][17] = {
    "795F0BE14A268DC3",
    "0E256A849DBF1C37",
    "C4B867E9231F0DA5",
    "A51B68F97ED043C2",
    "364AF7ED8B590C21",
    "5F4CA69273DE80B1",
    "7024DF18E6A39B5C",
    "258C6DABF734E091",
    "4960D2A83E7B5CF1",
    "5BFC683472901AED",
    "3AFBD9C520187E64",
    "3A2BFD795810CE64",
    "D1F583EC2A4906B7",
    "48ED1B2AFC576039",
    "9E815ACD270F364B",
    "13AFE502C798B6D4",
};

// Picks the row of infHighDigits: (infRowShift[p & 15] + ((p >> 4) & 15)) & 15.
inline constexpr int32_t infRowShift[16] = { 2, -12, 2, -6, -15, 13, 2, -8, -5, -5, -10, 7, 7, -5, 2, -7 };

// "A".."F" give 10..15; any other character its code minus that of "0".
constexpr int32_t infDigitValue(char digit)
{
    if (digit >= 'A' && digit <= 'F')
        return digit - 'A' + 10;
    return digit - '0';
}

using InfInverseTable = std::array<std::array<int32_t, 16>, 16>;

// The inverse of each infLowDigits row: column j of a row holds the digit
// value that row maps to j.
constexpr InfInverseTable makeInfLowInverse()
{
    InfInverseTable inverse {};
    for (int t = 0; t < 16; ++t) {
        for (int j = 0; j < 16; ++j) {
            // Only digit values 0..15 name an entry; the tables hold no others.
            const int32_t value = infDigitValue(infLowDigits[t][j]);
            if (value >= 0 && value < 16)
                inverse[static_cast<size_t>(t)][static_cast<size_t>(value)] = j;
        }
    }
    return inverse;
}

// Computed when the program is compiled: nothing has to build it first, and
// nothing can change it.
inline constexpr InfInverseTable infLowInverse = makeInfLowInverse();

// Descrambles `length` bytes in place; buffer[0] is file position 0.
void descrambleInf(uint8_t* buffer, size_t length);

} // namespace qm
