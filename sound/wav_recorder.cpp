#include "sound/wav_recorder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace qm {

namespace {

// Writes all of `size` bytes at `offset`, retrying short and interrupted
// writes.
bool writeAt(int file, const uint8_t* data, size_t size, off_t offset)
{
    while (size > 0) {
        const ssize_t n = ::pwrite(file, data, size, offset);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0)
            return false;
        data += n;
        size -= static_cast<size_t>(n);
        offset += n;
    }
    return true;
}

} // namespace

Outcome WavRecorder::create(const std::string& path, uint32_t sampleRate)
{
    close();
    file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (file < 0)
        return Outcome::failure(std::strerror(errno));
    rate = sampleRate;
    dataBytes = 0;
    failed = false;
    if (!writeHeader()) {
        Outcome unwritable = Outcome::failure(std::strerror(errno));
        close();
        return unwritable;
    }
    return Outcome::success();
}

void WavRecorder::append(const int16_t* samples, uint32_t count)
{
    if (file < 0 || failed || count == 0)
        return;
    if (count > kMaxBlockSamples || dataBytes + uint64_t {count} * 2 > 0xFFFFFFFFu - 38u) {
        failed = true;
        return;
    }
    for (uint32_t i = 0; i < count; ++i) {
        const auto value = static_cast<uint16_t>(samples[i]);
        bytes[2 * i] = static_cast<uint8_t>(value);
        bytes[2 * i + 1] = static_cast<uint8_t>(value >> 8);
    }
    // The samples first, then the sizes that take them in: a file cut off
    // between the two writes still ends its data where its header says.
    const uint32_t size = count * 2;
    if (!writeAt(file, bytes, size, static_cast<off_t>(kWavHeaderSize) + dataBytes)) {
        failed = true;
        return;
    }
    dataBytes += size;
    if (!writeHeader())
        failed = true;
}

void WavRecorder::close()
{
    if (file >= 0)
        ::close(file);
    file = -1;
}

bool WavRecorder::writeHeader()
{
    // One write of the whole header, so that both sizes change together.
    return makeWavHeader(header, dataBytes, rate, 16) && writeAt(file, header, sizeof header, 0);
}

} // namespace qm
