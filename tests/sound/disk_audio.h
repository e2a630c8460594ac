#pragma once
// SDL's disk audio driver as the sound device of a test: what the device
// plays goes into a file of raw 16-bit samples, which the test reads back.

#include "tests/support/test_support.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace qm::test {

// Devices opened from here on play into `stream`; `delayMs` between device
// chunks when given (SDL's default otherwise).
inline void useDiskAudio(const std::string& stream, const char* delayMs = nullptr)
{
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", stream.c_str(), 1);
    if (delayMs != nullptr)
        ::setenv("SDL_DISKAUDIODELAY", delayMs, 1);
}

// Every sample the device has played into `stream`.
inline std::vector<int16_t> playedSamples(const std::string& stream)
{
    const std::vector<uint8_t> bytes = readFile(stream);
    std::vector<int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    return samples;
}

// Where the first sound starts: the index of the first sample that is not 0.
inline size_t firstSound(const std::vector<int16_t>& samples, size_t from = 0)
{
    while (from < samples.size() && samples[from] == 0)
        ++from;
    return from;
}

} // namespace qm::test
