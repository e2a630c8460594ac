/*
 * Feeds hand-written control bytes to unpackRle and checks both what it writes and how many input
 * bytes it says it read. Every decode goes through one helper, which copies the input to its own
 * allocation and puts a guard byte after the output. The cases go from single runs to full output,
 * output too small, input too short, and last a round trip through the demo encoder.
 */
#include "assets/rle.h"
#include "tools/demodata/rle.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace qm {
namespace {

using Bytes = std::vector<uint8_t>;

// Decodes into a buffer of exactly n bytes on the heap, so that any write
// past n (or read past the input) is caught by the sanitizers.
struct Decoded {
    Bytes output;
    size_t consumed;
};

Decoded decode(const Bytes& input, size_t n)
{
    std::unique_ptr<uint8_t[]> source(new uint8_t[input.size()]);
    std::copy(input.begin(), input.end(), source.get());
    std::unique_ptr<uint8_t[]> out(new uint8_t[n + 1]);
    // The fill is not zero, so zeros in a result were written by unpackRle. The byte after n lies
    // inside the allocation, where a sanitizer would not complain of a write, so it is compared by
    // hand below.
    std::fill(out.get(), out.get() + n + 1, 0xEE);
    const size_t consumed = unpackRle(source.get(), input.size(), out.get(), n);
    EXPECT_EQ(out[n], 0xEE) << "wrote past n";
    return { Bytes(out.get(), out.get() + n), consumed };
}

// A control below 0x80 copies the next control + 1 bytes: 0x7F copies 128. From 0x80 on, the next
// byte is repeated control - 0x7F times: 0x80 gives 1 and 0xFF gives 128.
TEST(UnpackRle, ControlBytesAtTheEndsOfTheirRanges)
{
    struct Case {
        uint8_t control;
        size_t produced;
        bool literal;
    };
    for (const Case c : { Case { 0x00, 1, true }, Case { 0x7F, 128, true }, Case { 0x80, 1, false }, Case { 0xFF, 128, false } }) {
        Bytes input { c.control };
        if (c.literal) {
            for (size_t i = 0; i < c.produced; ++i)
                input.push_back(static_cast<uint8_t>(i + 1));
        } else {
            input.push_back(0x5A);
        }
        // If the run before it took a byte too many or too few, this one would not decode to 0x77.
        input.push_back(0x80); // a following run: one 0x77
        input.push_back(0x77);
        const Decoded d = decode(input, c.produced + 1);
        for (size_t i = 0; i < c.produced; ++i)
            ASSERT_EQ(d.output[i], c.literal ? static_cast<uint8_t>(i + 1) : 0x5A) << "control " << int(c.control);
        EXPECT_EQ(d.output[c.produced], 0x77) << "control " << int(c.control);
        EXPECT_EQ(d.consumed, input.size());
    }
}

TEST(UnpackRle, StopsBetweenRunsAndCountsEveryByteRead)
{
    // 0x83 gives four fives and 0x85 six sixes, which fills the 10 bytes. The last pair is not
    // read, so 4 bytes are counted.
    const Decoded d = decode({ 0x83, 0x05, 0x85, 0x06, 0x80, 0x09 }, 10);
    EXPECT_EQ(d.output, (Bytes { 5, 5, 5, 5, 6, 6, 6, 6, 6, 6 }));
    EXPECT_EQ(d.consumed, 4u);
}

TEST(UnpackRle, NeverWritesPastN)
{
    // A repeat run of 128 and a literal run of 128 into n = 3: the rest of
    // each run is dropped, but its bytes still count as read.
    Decoded repeat = decode({ 0xFF, 0x11 }, 3);
    EXPECT_EQ(repeat.output, (Bytes { 0x11, 0x11, 0x11 }));
    EXPECT_EQ(repeat.consumed, 2u);

    Bytes literal { 0x7F };
    for (int i = 0; i < 128; ++i)
        literal.push_back(static_cast<uint8_t>(i));
    Decoded copy = decode(literal, 3);
    EXPECT_EQ(copy.output, (Bytes { 0, 1, 2 }));
    EXPECT_EQ(copy.consumed, 129u);

    // With no room at all, not even the control byte is read.
    EXPECT_EQ(decode({ 0x81, 0x11 }, 0).consumed, 0u);
}

TEST(UnpackRle, StreamEndingEarlyLeavesTheRestZero)
{
    struct Case {
        const char* what;
        Bytes input;
        Bytes expected;
        size_t consumed;
    };
    // A control byte counts as read even when its value is missing: the lone 0x85 is the third
    // byte. 0x04 promises five bytes, but the two present are still copied.
    const Case cases[] = {
        { "empty input", {}, { 0, 0, 0, 0, 0 }, 0 },
        { "after a whole run", { 0x81, 0x07 }, { 7, 7, 0, 0, 0 }, 2 },
        { "repeat without its value", { 0x80, 0x07, 0x85 }, { 7, 0, 0, 0, 0 }, 3 },
        { "literal cut short", { 0x04, 0x01, 0x02 }, { 1, 2, 0, 0, 0 }, 3 },
    };
    for (const Case& c : cases) {
        const Decoded d = decode(c.input, 5);
        EXPECT_EQ(d.output, c.expected) << c.what;
        EXPECT_EQ(d.consumed, c.consumed) << c.what;
    }
}

TEST(UnpackRle, DecodesWhatTheDemoEncoderWrites)
{
    // Stretches of 37 equal bytes alternate with 74 that change at every step, so both kinds of
    // run are needed.
    Bytes data;
    for (int i = 0; i < 5000; ++i)
        data.push_back(static_cast<uint8_t>((i / 37) % 3 == 0 ? 9 : (i * 7) & 0xFF));
    const Bytes encoded = demo::encodeRle(data);
    const Decoded d = decode(encoded, data.size());
    EXPECT_EQ(d.output, data);
    EXPECT_EQ(d.consumed, encoded.size());
    EXPECT_LE(data.size(), rleOutputBound(encoded.size()));
}

} // namespace
} // namespace qm
