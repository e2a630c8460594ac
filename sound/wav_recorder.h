#pragma once
// Records the mixer's output as it goes: a 16-bit mono WAV file that blocks
// of samples are appended to. The header's sizes are rewritten after every
// block, so the file is a whole, playable WAV at every moment, also when the
// program is killed between two blocks.
//
// Used from one thread at a time: the thread that mixes (the output's refill
// thread, or the window thread when the output is simulated). Appending
// allocates nothing and takes no lock: two plain writes to the file.

#include "core/outcome.h"
#include "writers/wav_writer.h"

#include <cstdint>
#include <string>

namespace qm {

class WavRecorder {
public:
    WavRecorder() = default;
    ~WavRecorder() { close(); }
    WavRecorder(const WavRecorder&) = delete;
    WavRecorder& operator=(const WavRecorder&) = delete;

    // Creates (or truncates) `path` as an empty WAV at `sampleRate`; fails
    // with the system's reason when the file cannot be created or written.
    Outcome create(const std::string& path, uint32_t sampleRate);
    // Appends `count` samples (at most kMaxBlockSamples) and brings the
    // header up to date. Once a write fails, or the file's 4 GiB would be
    // exceeded, nothing more is appended and the file stays as it was.
    void append(const int16_t* samples, uint32_t count);
    void close();

    bool isOpen() const { return file >= 0; }
    // Every block so far went into the file.
    bool complete() const { return !failed; }
    uint64_t samplesWritten() const { return dataBytes / 2; }

    static constexpr uint32_t kMaxBlockSamples = 4096;

private:
    bool writeHeader();

    int file = -1;
    uint32_t rate = 0;
    uint32_t dataBytes = 0;
    bool failed = false;
    uint8_t header[kWavHeaderSize] = {};
    uint8_t bytes[kMaxBlockSamples * 2] = {}; // one block, little-endian
};

} // namespace qm
