#pragma once
// Where the LZW encoder's output goes. The one class hierarchy with virtual
// operations in the program: the encoder knows only ByteSink, and the GIF
// writer supplies a SubBlockSink that packs the bytes into GIF data
// sub-blocks straight into the output file's mapping.

#include <cstdint>

namespace qm {

class GifFile;

class ByteSink {
public:
    virtual ~ByteSink() = default;
    // Each returns 0 on success, else a GIF result code.
    virtual int begin() = 0;
    virtual int write(const uint8_t* data, int32_t count) = 0;
    virtual int end() = 0;
};

// Packs bytes as data sub-blocks (a length byte 1..255 and that many bytes)
// at `out`, and ends them with the block terminator 0x00. When `room` runs
// out it asks `owner` (if any) for a larger output area; without one, or
// when the area cannot grow, the write fails with 9.
class SubBlockSink final : public ByteSink {
public:
    uint8_t* out = nullptr;
    uint32_t length = 0; // bytes produced so far
    uint32_t room = 0;   // bytes available at out
    GifFile* owner = nullptr;

    int begin() override;
    int write(const uint8_t* data, int32_t count) override;
    int end() override;

private:
    bool makeRoom(uint32_t needed);
};

} // namespace qm
