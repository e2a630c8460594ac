#pragma once
// The real-time loop: handle every pending message, then advance the world by
// the elapsed milliseconds, draw a frame, present it and count it.

#include "app/frame_pacer.h"

#include <cstdint>

namespace qm {

struct Shell;
class Gamepad;

// Milliseconds, from the system's monotonic clock or, for scripts, from a
// virtual clock that moves only when told.
struct FrameClock {
    bool virtualTime = false;
    uint32_t virtualNow = 0;
    uint32_t now() const;
};

// What the held keys and buttons ask of one frame.
struct FrameInput {
    enum Turn : uint8_t { NoTurn, TurnLeft, TurnRight } turn = NoTurn;
    enum Walk : uint8_t { NoWalk, WalkForward, WalkBackward } walk = NoWalk;
    bool steerWithMouse = false;
};

// Left wins over Right, Up over Down (an arrow key or its letter: A, D, W,
// S); the mouse steers (left button held) only while none of them is held.
FrameInput frameInputOf(const Shell& shell);

struct MainLoop {
    enum class Pass { Quit, Paused, Frame };

    Shell& shell;
    FrameClock clock;
    uint32_t last = 0;
    uint32_t fpsStart = 0;
    uint32_t frames = 0;
    // The last frame's elapsed time and input, and the frames run so far.
    uint32_t lastDt = 0;
    FrameInput lastInput;
    uint64_t framesRun = 0;
    // The frame cap: off unless --fps was given, and never on a virtual clock.
    FramePacer pacer;
    PaceClock paceClock = PaceClock::system();
    uint64_t lastSleep = 0; // microseconds slept after the last frame
    // A window a person uses keeps to its screen's refresh rate (unless --fps
    // was given) and reads the gamepad; scripts do neither.
    bool paceToScreen = false;
    Gamepad* gamepad = nullptr;

    explicit MainLoop(Shell& owner) : shell(owner) { }

    // Starts the clock and the frame count.
    void start();
    // One pass. While minimised it returns Paused without a frame; with
    // waitWhilePaused it first sleeps until the next event. With a frame cap
    // it sleeps after the frame until the next one is due.
    Pass runPass(bool waitWhilePaused);
    void runUntilQuit();
};

} // namespace qm
