#pragma once
// What a sound mixer needs of an output device: 16-bit mono blocks of a
// fixed size, two in flight, each finished block reported to a refill
// function. AudioOutput (platform/audio_output.h) is the SDL one; the mixer
// is lent one, so that only the program links the sound system.

#include <cstdint>

namespace qm {

class AudioDevice {
public:
    // Called once for every block the device finished, in order.
    using RefillFunction = void (*)(void* context);

    // Opens the device (paused); false when there is none to use.
    virtual bool open(uint32_t sampleRate, uint32_t blockSamples, RefillFunction refill, void* context) = 0;
    // Queues one block; false when two are queued or the device is closed.
    virtual bool write(const int16_t* block) = 0;
    // Starts playing what has been queued.
    virtual void start() = 0;
    // Returns only when no refill runs any more; safe to repeat.
    virtual void close() = 0;
    virtual bool isOpen() const = 0;

protected:
    ~AudioDevice() = default;
};

} // namespace qm
