/*
 * Packs bytes in one forward scan: the length of the equal run at the current position decides
 * whether it goes out as a repeat or joins a pending literal, which is only a start and a count
 * into the input. The pending literal is written before a repeat and once more at the end, so the
 * output keeps input order.
 */
#include "tools/demodata/rle.h"

namespace qm::demo {

namespace {

constexpr size_t kMaxRun = 128;

void flushLiteral(Bytes& out, const uint8_t* start, size_t count)
{
    if (count == 0)
        return;
    out.push_back(static_cast<uint8_t>(count - 1));
    out.insert(out.end(), start, start + count);
}

} // namespace

Bytes encodeRle(const uint8_t* data, size_t length)
{
    Bytes out;
    size_t literalStart = 0;
    size_t literalCount = 0;
    size_t i = 0;
    while (i < length) {
        size_t run = 1;
        while (i + run < length && run < kMaxRun && data[i + run] == data[i])
            ++run;
        // A pair is worth a repeat run only when no literal is open: inside a
        // literal it costs the same two bytes and would split the literal.
        if (run >= 3 || (run == 2 && literalCount == 0)) {
            // For 7 9 9 9 this writes 00 07 for the literal, then 82 09 for the run.
            flushLiteral(out, data + literalStart, literalCount);
            literalCount = 0;
            out.push_back(static_cast<uint8_t>(0x80 + run - 1));
            out.push_back(data[i]);
            i += run;
            continue;
        }
        if (literalCount == 0)
            literalStart = i;
        ++literalCount;
        ++i;
        // A longer literal would push count - 1 past 0x7F and read as a repeat.
        if (literalCount == kMaxRun) {
            flushLiteral(out, data + literalStart, literalCount);
            literalCount = 0;
        }
    }
    flushLiteral(out, data + literalStart, literalCount);
    return out;
}

Bytes encodeRle(const Bytes& data) { return encodeRle(data.data(), data.size()); }

Bytes rleLiteral(const Bytes& bytes)
{
    require(!bytes.empty() && bytes.size() <= kMaxRun, "a literal run holds 1 to 128 bytes");
    Bytes out { static_cast<uint8_t>(bytes.size() - 1) };
    append(out, bytes);
    return out;
}

Bytes rleRepeat(uint8_t value, uint32_t count)
{
    require(count >= 1 && count <= kMaxRun, "a repeat run holds 1 to 128 bytes");
    return Bytes { static_cast<uint8_t>(0x80 + count - 1), value };
}

} // namespace qm::demo
