#pragma once
// The program's sound: the converted samples of the data folder, the mixer
// they are registered with (row i is mixer sample i), the device the mixer
// plays on and, for a recorded script, the clock that stands in for the
// device. The world's sound events (sound_events.h) are played here the
// moment they are emitted, in the world's order, as a direct call on the
// mixer would play them.
//
// Owned by the program, which lends it to the world as the world's sound
// sink. Used from the window thread; the mixer's own refill thread is the
// device's.

#include "core/outcome.h"
#include "platform/audio_output.h"
#include "platform/wall_clock_output.h"
#include "sound/sound_cache.h"
#include "sound/sound_clock.h"
#include "sound/sound_events.h"
#include "sound/sound_mixer.h"

#include <cstdint>
#include <vector>

namespace qm {

class WavRecorder;

struct SoundSystem final : SoundSink {
    // The devices come first and the mixer last: it is destroyed first,
    // closing the device it plays on while that still exists and before the
    // samples it reads are released.
    AudioOutput device;
    // Without a device, a recorded run's blocks are taken on the wall clock.
    WallClockOutput wallClock;
    // Lent, set before open: every block the mixer sends out is appended to
    // it. It must outlive the sound system.
    WavRecorder* recorder = nullptr;
    SoundSlot samples[kSoundCount]; // by row
    SoundMixer mixer;
    // With a recorder on a script's clock the device is simulated, and this
    // clock, which the script advances, finishes its blocks.
    SoundClock clock;

    SoundSystem() = default;
    ~SoundSystem() { close(); }
    SoundSystem(const SoundSystem&) = delete;
    SoundSystem& operator=(const SoundSystem&) = delete;

    // The samples of the current data folder, read from its sound cache or
    // converted and cached (loadSounds: `warn` shows the cache warning, at
    // most once), then registered with the mixer row by row. The samples of
    // a data folder loaded before are let go first. Only while closed.
    // `ahead`, when given, is a read-ahead of the same data's cache.
    void load(const DataSet& data, WarningFunction warn, SoundCacheReadAhead* ahead = nullptr);
    // When open(scriptClock) will open the sound device, opens it now
    // (paused), so that what SDL's start-up leaves to wait for passes while
    // the program loads; open then takes what this found. Set the recorder
    // first.
    void openAhead(bool scriptClock);
    // Starts the output: on a script's clock (`scriptClock`) with a
    // recorder, the device is simulated; otherwise the sound device is
    // opened. When it cannot be, a recorded run goes on the wall clock and
    // an unrecorded one runs silent, and the failure says why, with what
    // happens instead.
    Outcome open(bool scriptClock);
    // Stops the output, waiting for a refill in progress, and the clock; the
    // samples stay. Safe to repeat.
    void close();

    // Where the sound stands, for a saved game. A device's refill thread owns the voices it plays: while one runs the
    // output stops for a moment, so that they can be read or replaced (the
    // device starts again with two silent blocks).
    SoundRecord capture();
    void restore(const SoundRecord& record);

    // Plays a sound the world emitted: its row's sample, on the first free
    // voice (dropped when all eight are busy).
    void hear(const SoundEvent& event) override;

    // A sound the caller owns (signed 16-bit mono at 44,100 Hz) played once
    // beside the game's own, at the level the game plays its sounds by
    // default. False when the output is not open, all voices are busy or a
    // preview still plays (stop it first). `preview` must stay alive, and
    // unchanged, until stopPreview returns or previewPlaying() is false.
    bool playPreview(const std::vector<int16_t>& preview);
    // Stops the preview and returns once the mixer no longer reads it (at
    // most about one block later, or at once when the output is not open or
    // runs on a script's clock): the caller may then free its samples.
    void stopPreview();
    // Whether the mixer still reads the preview's samples.
    bool previewPlaying() const;
};

} // namespace qm
