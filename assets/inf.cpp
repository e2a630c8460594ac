#include "assets/inf.h"

namespace qm {

const char infLowDigits[16][17] = {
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

const char infHighDigits[16][17] = {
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

const int32_t infRowShift[16] = { 2, -12, 2, -6, -15, 13, 2, -8, -5, -5, -10, 7, 7, -5, 2, -7 };

int32_t infLowInverse[16][16] = {};

int32_t infDigitValue(char digit)
{
    if (digit >= 'A' && digit <= 'F')
        return digit - 'A' + 10;
    return digit - '0';
}

void initInfTables()
{
    for (int t = 0; t < 16; ++t) {
        for (int j = 0; j < 16; ++j) {
            // Only digit values 0..15 name an entry; the tables hold no others.
            const int32_t value = infDigitValue(infLowDigits[t][j]);
            if (value >= 0 && value < 16)
                infLowInverse[t][value] = j;
        }
    }
}

namespace {
// The inverse tables are ready before anything descrambles, whatever is
// loaded and in which order.
[[maybe_unused]] const bool kInfTablesBuilt = (initInfTables(), true);
} // namespace

void descrambleInf(uint8_t* buffer, size_t length)
{
    for (size_t p = 0; p < length; ++p) {
        const uint32_t value = buffer[p];
        const uint32_t r = p & 0x0F;
        const uint32_t q = (p >> 4) & 0x0F;
        const uint32_t low = static_cast<uint32_t>(infLowInverse[r][value & 0x0F]);
        const uint32_t row = static_cast<uint32_t>(infRowShift[r] + static_cast<int32_t>(q)) & 0x0F;
        const uint32_t high = static_cast<uint32_t>(infDigitValue(infHighDigits[row][value >> 4]));
        buffer[p] = static_cast<uint8_t>(((high << 4) | low) & 0xFF);
    }
}

} // namespace qm
