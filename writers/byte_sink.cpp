/*
 * Cuts the encoder's output into GIF data sub-blocks, written straight into the output area, and
 * asks the owner for more space when it runs short. begin resets the count, write appends blocks
 * and end adds the terminator. Positions are kept as offsets from out, because growing can move
 * the whole area.
 */
#include "writers/byte_sink.h"

#include "writers/gif_file.h"

#include <algorithm>
#include <cstring>

namespace qm {

int SubBlockSink::begin()
{
    length = 0;
    return 0;
}

bool SubBlockSink::makeRoom(uint32_t needed)
{
    if (owner == nullptr)
        return false;
    // The area may move when it grows: find our place in it again.
    const uint8_t* oldBase = owner->outputBase();
    const uint64_t start = static_cast<uint64_t>(out - oldBase);
    if (!owner->growOutput(start + needed))
        return false;
    out = owner->outputBase() + start;
    room = static_cast<uint32_t>(owner->outputCapacity() - start);
    return true;
}

int SubBlockSink::write(const uint8_t* data, int32_t count)
{
    if (data == nullptr || count < 0 || out == nullptr)
        return 2;
    while (count > 0) {
        // A count of 300 becomes blocks of 255 and 45, which take 302 bytes with their length
        // bytes.
        const uint32_t k = static_cast<uint32_t>(std::min<int32_t>(count, 255));
        if (static_cast<uint64_t>(length) + k + 1 > room && !makeRoom(length + k + 1))
            return 9;
        out[length] = static_cast<uint8_t>(k);
        std::memcpy(out + length + 1, data, k);
        length += k + 1;
        data += k;
        count -= static_cast<int32_t>(k);
    }
    return 0;
}

int SubBlockSink::end()
{
    if (out == nullptr)
        return 2;
    if (static_cast<uint64_t>(length) + 1 > room && !makeRoom(length + 1))
        return 9;
    out[length++] = 0x00;
    return 0;
}

} // namespace qm
