/*
 * Builds the header in memory and hands it with the caller's samples to writeWholeFile. The header
 * is made first, so sizes that do not fit are refused before a file is created. Numbers are stored
 * low byte first whatever the host's byte order.
 */
#include "writers/wav_writer.h"

#include "writers/whole_file.h"

#include <cstring>

namespace qm {

namespace {

void put16(uint8_t* at, uint32_t value)
{
    at[0] = static_cast<uint8_t>(value);
    at[1] = static_cast<uint8_t>(value >> 8);
}

void put32(uint8_t* at, uint32_t value)
{
    put16(at, value);
    put16(at + 2, value >> 16);
}

} // namespace

bool makeWavHeader(uint8_t (&head)[kWavHeaderSize], uint32_t byteCount, uint32_t sampleRate, uint16_t bitsPerSample)
{
    // The RIFF size below is byteCount + 38 and must not wrap, so 4,294,967,257 is the largest
    // count accepted.
    if (byteCount > 0xFFFFFFFFu - 38u)
        return false;
    const uint32_t blockAlign = bitsPerSample / 8u;
    // Multiplied in 64 bits so the range check sees the true product; 44,100 Hz at 16 bits gives
    // 88,200.
    const uint64_t byteRate = static_cast<uint64_t>(sampleRate) * bitsPerSample / 8u;
    if (byteRate > 0xFFFFFFFFu)
        return false;

    std::memcpy(head + 0, "RIFF", 4);
    // The 46-byte header less the 8 bytes of the tag and this field.
    put32(head + 4, byteCount + 38);
    std::memcpy(head + 8, "WAVE", 4);
    std::memcpy(head + 12, "fmt ", 4);
    put32(head + 16, 18);
    put16(head + 20, 1); // PCM
    put16(head + 22, 1); // mono
    put32(head + 24, sampleRate);
    put32(head + 28, static_cast<uint32_t>(byteRate));
    put16(head + 32, blockAlign);
    put16(head + 34, bitsPerSample);
    put16(head + 36, 0); // no extra format bytes
    std::memcpy(head + 38, "data", 4);
    put32(head + kWavDataSizeOffset, byteCount);
    return true;
}

Outcome writeWav(const char* path, const void* samples, uint32_t byteCount, uint32_t sampleRate, uint16_t bitsPerSample)
{
    if (samples == nullptr && byteCount > 0)
        return Outcome::failure("no samples to write");
    uint8_t head[kWavHeaderSize] {};
    if (!makeWavHeader(head, byteCount, sampleRate, bitsPerSample))
        return Outcome::failure("the sound is too long for a WAV header");
    return writeWholeFile(path, head, sizeof head, samples, byteCount);
}

} // namespace qm
