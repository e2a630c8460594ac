#pragma once
// Descrambling of the game's INF text records: every byte is substituted
// nibble by nibble, by tables chosen by the byte's position in the file.

#include <cstddef>
#include <cstdint>

namespace qm {

// Row r (16 hexadecimal digit characters, a permutation of the 16 digits)
// describes the low-nibble substitution for positions p with p & 15 == r;
// descrambling applies its inverse.
extern const char infLowDigits[16][17];
// Row t gives the new high nibble: the digit at column "old high nibble".
// Each row is a permutation too, so descrambling is a bijection.
extern const char infHighDigits[16][17];
// Picks the row of infHighDigits: (infRowShift[p & 15] + ((p >> 4) & 15)) & 15.
extern const int32_t infRowShift[16];
// The inverse of each infLowDigits row, built when the program starts.
extern int32_t infLowInverse[16][16];

// "A".."F" give 10..15; any other character its code minus that of "0".
int32_t infDigitValue(char digit);

// Builds infLowInverse (done once at start-up); safe to repeat.
void initInfTables();

// Descrambles `length` bytes in place; buffer[0] is file position 0.
void descrambleInf(uint8_t* buffer, size_t length);

} // namespace qm
