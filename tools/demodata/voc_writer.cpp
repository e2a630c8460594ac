/*
 * Builds a complete sound file in memory by appending each field in file order to one byte buffer,
 * which it then returns. Nothing is patched afterwards, so the block length is worked out before
 * the samples go in, and the order of the calls is the layout of the file. The size check comes
 * first, so oversized input fails before a byte is built. For n samples the result is n + 33
 * bytes, or n + 43 with the repeat pair.
 */
#include "tools/demodata/voc_writer.h"

#include <cstring>

namespace qm::demo {

Bytes encodeVoc(const Bytes& samples, uint8_t timeConstant, bool repeatBlock)
{
    // The + 2 counts the time constant and packing bytes, which share the block length with the
    // samples. 65,533 samples give exactly 0xFFFF and pass; one more gives 0x10000 and throws. No
    // samples at all is accepted and gives a block of length 2.
    require(samples.size() + 2 <= 0xFFFF,
        "VOC: " + std::to_string(samples.size()) + " samples do not fit one block (at most 65533)");
    static const char kSignature[] = "Creative Voice File\x1A";
    // The text is 19 characters plus the 0x1A byte, 20 in all. The array also holds a closing NUL,
    // so using its sizeof here would add a byte and push the first block past the offset written
    // next.
    Bytes out(kSignature, kSignature + 20);
    // This offset is true only while exactly 26 bytes precede the first block: 20 of signature and
    // three 16-bit fields.
    put16(out, static_cast<uint32_t>(kVocHeaderSize)); // first block
    put16(out, 0x010A);                                 // version 1.10
    // Derived from the version above and must change with it: ~0x010A is 0xFEF5 in 16 bits, and
    // adding 0x1234 gives 0x11129, of which the low 16 bits are kept.
    put16(out, 0x1129);                                 // ~version + 0x1234
    if (repeatBlock) {
        // The type byte, a three-byte length of 2 with the low byte first, then the two bytes of
        // the count that this length covers.
        const uint8_t repeat[] = { 0x06, 0x02, 0x00, 0x00, 0x00, 0x00 }; // repeat once more
        append(out, repeat, sizeof repeat);
    }
    // Leaves out the type byte and the length field itself. 300 samples give 302, or 0x12E, stored
    // as 2E 01 00.
    const uint32_t length = static_cast<uint32_t>(samples.size()) + 2;
    put8(out, 0x01);
    put8(out, length & 0xFF);
    put8(out, (length >> 8) & 0xFF);
    // The check at the top keeps this byte at 0, but it must still be written because the length
    // field is three bytes wide.
    put8(out, length >> 16);
    // One byte stands for the rate: 0xA6 is 166, and 1,000,000 / (256 - 166) gives 11,111 Hz.
    put8(out, timeConstant);
    put8(out, 0x00); // 8-bit unsigned, no packing
    append(out, samples);
    // Tested with the same flag as the opening block, so the two appear as a pair and enclose the
    // sound block. This one has a length of 0 and no body.
    if (repeatBlock) {
        const uint8_t endRepeat[] = { 0x07, 0x00, 0x00, 0x00 };
        append(out, endRepeat, sizeof endRepeat);
    }
    // The terminator is a lone type byte; unlike the other blocks it carries no length.
    put8(out, 0x00); // terminator
    return out;
}

} // namespace qm::demo
