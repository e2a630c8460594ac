#pragma once
// The real-time loop: handle every pending message, hand the world what the
// player did since the last pass as one command, then advance the world by
// the elapsed milliseconds, draw a frame, present it and count it.

#include "app/frame_pacer.h"
#include "app/frame_present.h"
#include "world/frame_description.h"
#include "world/player_command.h"

#include <cstdint>
#include <memory>

namespace qm {

struct FrameBuffer;
struct Shell;
struct SoundClock;
class Gamepad;

// Milliseconds, from the system's monotonic clock or, for scripts, from a
// virtual clock that moves only when told.
struct FrameClock {
    bool virtualTime = false;
    uint32_t virtualNow = 0;
    uint32_t now() const;
};

struct MainLoop {
    enum class Pass { Quit, Paused, Frame };

    Shell& shell;
    FrameClock clock;
    uint32_t last = 0;      // the clock at the last frame
    // The clock at the last pass, a frame or not: what happens between two
    // passes happens, for the world, at the time of the pass before.
    uint32_t passTime = 0;
    uint32_t fpsStart = 0;
    uint32_t frames = 0;
    // The last frame's elapsed time, what the last command held, and the
    // frames run so far.
    uint32_t lastDt = 0;
    HeldInput lastInput;
    uint64_t framesRun = 0;
    // The frame cap: off unless --fps was given, and never on a virtual clock.
    FramePacer pacer;
    PaceClock paceClock = PaceClock::system();
    uint64_t lastSleep = 0; // microseconds slept after the last frame
    // A window a person uses keeps to its screen's refresh rate (unless --fps
    // was given) and reads the gamepad; scripts do neither.
    bool paceToScreen = false;
    Gamepad* gamepad = nullptr;
    // A recorded script's sound device, on the virtual clock: it moves to
    // the clock's new time once the world has taken what happened before
    // that time, and before the world moves on. Null: none.
    SoundClock* soundClock = nullptr;
    uint32_t soundClockTime = 0; // the clock's time the sound clock has reached
    // What the world describes for each frame, drawn from it; kept from
    // pass to pass, as it is large.
    std::unique_ptr<FrameDescription> scene = std::make_unique<FrameDescription>();
    // A frame drawn that the window has not shown yet, and how the window
    // showed the last one: a frame that is the one before, shown the same
    // way, is not shown again.
    bool frameToShow = false;
    struct Shown {
        const FrameBuffer* frame = nullptr;
        uint32_t clientWidth = 0;
        uint32_t clientHeight = 0;
        PictureSettings picture;
        bool operator==(const Shown&) const = default;
    } shown;
    // Passes that drew nothing new while the world stood still (a list or
    // a still screen): a window then sleeps until input comes, and counts
    // its frame rate afresh when it wakes.
    uint64_t restingPasses = 0;
    bool rested = false;

    explicit MainLoop(Shell& owner) : shell(owner) { }

    // Starts the clock and the frame count.
    void start();
    // The world's frame as it stands, drawn without moving the world on
    // (after a load, so that a click before the next pass meets what was
    // loaded). False when it is the frame drawn before.
    bool drawFrame();
    // One pass. While minimised it returns Paused without a frame; with
    // waitWhileStill it first sleeps until the next event, as it does after
    // a frame of a world that stands still and drew nothing new (never on a
    // virtual clock). With a frame cap it sleeps after the frame until the
    // next one is due.
    Pass runPass(bool waitWhileStill);
    void runUntilQuit();

    // The one point where the player's input reaches the world: the events
    // queued since the last pass, in order, and what is held now. A click on
    // the quit button, the world's answer, ends the run. Once a pass, and
    // where a recording begins.
    void takePlayerInput();
};

} // namespace qm
