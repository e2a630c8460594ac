/*
 * Builds map chunks as tag, 16-bit size and data; mifTextChunk adds the closing zero and passes
 * the result to mifChunk, so a text can have at most 65,534 bytes.
 */
#include "tools/demodata/mif_writer.h"

namespace qm::demo {

Bytes mifChunk(std::string_view tag, const Bytes& data)
{
    const std::string what = "MIF chunk \"" + std::string(tag) + "\"";
    require(tag.size() == 4, what + ": a tag has four characters");
    require(data.size() <= 0xFFFF, what + ": " + std::to_string(data.size()) + " bytes do not fit its 16-bit size");
    Bytes out(tag.begin(), tag.end());
    put16(out, static_cast<uint32_t>(data.size()));
    append(out, data);
    return out;
}

Bytes mifTextChunk(std::string_view tag, std::string_view text)
{
    Bytes data(text.begin(), text.end());
    data.push_back(0);
    return mifChunk(tag, data);
}

} // namespace qm::demo
