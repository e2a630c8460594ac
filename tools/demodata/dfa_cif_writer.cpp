/*
 * Encodes pixel frames into DFA animations and CIF picture sequences as byte buffers. For a DFA,
 * the first frame is stored whole and run-length encoded, and each later frame becomes a list of
 * patches against that first frame, not against the one before it. Callers can hand over full
 * frames and have them diffed, or supply ready-made patches to the lower-level encoder. A CIF has
 * no such dependency: its frames are written one after another, each with its own header. Input
 * that breaks a size rule is rejected through require.
 */
#include "tools/demodata/dfa_cif_writer.h"

#include "tools/demodata/rle.h"

#include <algorithm>

namespace qm::demo {

namespace {

// A patch costs four bytes of position and length, so carrying up to four unchanged pixels along
// is no larger than starting a new patch.
constexpr size_t kJoinGap = 4;

std::string sizeText(uint32_t width, uint32_t height) { return std::to_string(width) + "x" + std::to_string(height); }

} // namespace

// Patches come out in ascending order without overlap; identical frames give an empty list.
std::vector<DfaPatch> diffDfaFrame(const Bytes& base, const Bytes& frame)
{
    require(base.size() == frame.size(), "DFA: a frame differs in size from the base frame");
    std::vector<DfaPatch> patches;
    size_t i = 0;
    const size_t n = base.size();
    while (i < n) {
        if (base[i] == frame[i]) {
            ++i;
            continue;
        }
        size_t end = i + 1; // one past the last differing byte of this patch
        size_t scan = end;
        // scan - end counts the equal bytes since the last difference. A gap of four followed by a
        // change is absorbed, while a fifth equal byte ends the patch. Since end moves only on a
        // difference, trailing equal bytes stay out.
        while (scan < n) {
            if (base[scan] != frame[scan]) {
                end = ++scan;
            } else if (scan - end >= kJoinGap) {
                break;
            } else {
                ++scan;
            }
        }
        // Patch lengths are 16-bit: split very long runs.
        for (size_t start = i; start < end; start += 0xFFFF) {
            const size_t stop = std::min(end, start + 0xFFFF);
            patches.push_back(DfaPatch { static_cast<uint32_t>(start),
                Bytes(frame.begin() + static_cast<std::ptrdiff_t>(start), frame.begin() + static_cast<std::ptrdiff_t>(stop)) });
        }
        i = end;
    }
    return patches;
}

// chunks[k] describes frame k + 1, as the base frame is not in the list; the stored frame count is
// therefore one higher than the number of chunks.
Bytes encodeDfaPatches(uint32_t width, uint32_t height, const Bytes& base, const std::vector<std::vector<DfaPatch>>& chunks)
{
    const std::string what = "DFA " + sizeText(width, height);
    require(width >= 1 && height >= 1 && width <= 0xFFFF && height <= 0xFFFF, what + ": bad frame size");
    require(base.size() == static_cast<size_t>(width) * height, what + ": the base frame has " + std::to_string(base.size()) + " pixels");
    require(chunks.size() + 1 <= 0xFFFF, what + ": too many frames");

    const Bytes encodedBase = encodeRle(base);
    Bytes out;
    put16(out, static_cast<uint32_t>(chunks.size() + 1), "DFA frame count");
    put16(out, 0);
    put16(out, 0);
    put16(out, width, "DFA width");
    put16(out, height, "DFA height");
    put16(out, static_cast<uint32_t>(encodedBase.size()), (what + ": compressed base frame size").c_str());
    append(out, encodedBase);

    for (size_t k = 0; k < chunks.size(); ++k) {
        // Built apart from the output because its byte size is written ahead of it. One patch of 3
        // pixels takes 2 + 4 + 3 = 9 bytes; a frame equal to the base still takes 2 for its zero
        // count.
        Bytes body;
        put16(body, static_cast<uint32_t>(chunks[k].size()), "DFA patch count");
        for (const DfaPatch& patch : chunks[k]) {
            require(patch.position + patch.pixels.size() <= base.size(),
                what + ": a patch of frame " + std::to_string(k + 1) + " reaches past the picture");
            put16(body, patch.position, (what + ": patch position (the picture is too large for DFA)").c_str());
            put16(body, static_cast<uint32_t>(patch.pixels.size()), "DFA patch length");
            append(body, patch.pixels);
        }
        put16(out, static_cast<uint32_t>(body.size()), (what + ": patch chunk of frame " + std::to_string(k + 1)).c_str());
        append(out, body);
    }
    return out;
}

// A single frame is valid and yields just the base picture with no patch chunks.
Bytes encodeDfa(uint32_t width, uint32_t height, const std::vector<Bytes>& frames)
{
    require(!frames.empty(), "DFA without frames");
    std::vector<std::vector<DfaPatch>> chunks;
    for (size_t k = 1; k < frames.size(); ++k) {
        // Checked here as well as in diffDfaFrame so that the error can name the frame.
        require(frames[k].size() == frames[0].size(), "DFA " + sizeText(width, height) + ": frame " + std::to_string(k) + " differs in size");
        chunks.push_back(diffDfaFrame(frames[0], frames[k]));
    }
    return encodeDfaPatches(width, height, frames[0], chunks);
}

// No frame count is written, so the data length in each header is what leads to the next frame.
Bytes encodeCif(const std::vector<CifFrame>& frames)
{
    require(!frames.empty(), "CIF without frames");
    Bytes out;
    for (size_t i = 0; i < frames.size(); ++i) {
        const CifFrame& frame = frames[i];
        const std::string what = "CIF frame " + std::to_string(i) + " (" + sizeText(frame.width, frame.height) + ")";
        require(frame.width >= 1 && frame.height >= 1, what + ": empty frame");
        require(frame.pixels.size() == static_cast<size_t>(frame.width) * frame.height,
            what + ": " + std::to_string(frame.pixels.size()) + " pixels given");
        // Any encoding other than kCifRle stores the pixels unchanged. The length field below
        // counts these stored bytes, not the pixels.
        const Bytes data = frame.encoding == kCifRle ? encodeRle(frame.pixels) : frame.pixels;
        put16(out, frame.offsetX, "CIF offset X");
        put16(out, frame.offsetY, "CIF offset Y");
        put16(out, frame.width, "CIF width");
        put16(out, frame.height, "CIF height");
        put16(out, frame.encoding);
        put16(out, static_cast<uint32_t>(data.size()), (what + ": data length").c_str());
        append(out, data);
    }
    return out;
}

} // namespace qm::demo
