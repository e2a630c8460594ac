#pragma once
// The player's input as the program gathers it between two passes: the keys
// and buttons held, from the window and the gamepad, and the events for the
// world in the order they arrived, from the window (a script's lines are the
// window's events too) and the gamepad. Once a pass the main loop hands them
// to the world as one command.

#include "world/player_command.h"

#include <cstdint>
#include <vector>

namespace qm {

struct GameContext;

struct PlayerInput {
    bool keyLeft = false;
    bool keyRight = false;
    bool keyUp = false;
    bool keyDown = false;
    // W, A, S and D: held apart from the arrows, so that letting go of one
    // never cancels the other.
    bool letterUp = false;
    bool letterLeft = false;
    bool letterDown = false;
    bool letterRight = false;
    // Held on a gamepad (polled by the main loop of a window a person uses).
    bool padUp = false;
    bool padLeft = false;
    bool padDown = false;
    bool padRight = false;
    bool leftButtonDown = false;
    bool rightButtonDown = false;
    // For the world, since the last pass, in the order they arrived.
    std::vector<PlayerEvent> events;

    bool holdsLeft() const { return keyLeft || letterLeft || padLeft; }
    bool holdsRight() const { return keyRight || letterRight || padRight; }
    bool holdsUp() const { return keyUp || letterUp || padUp; }
    bool holdsDown() const { return keyDown || letterDown || padDown; }

    // Left wins over Right, Up over Down (an arrow key, its letter or the
    // gamepad); the mouse steers (left button held) only while none of them
    // is held.
    HeldInput held() const;

    // A cursor move right after another replaces it: the world would only
    // have passed through the first.
    void add(const PlayerEvent& event);
    // Where the world will have the cursor, in render pixels, once it has
    // taken the events so far.
    void cursorFor(const GameContext& world, int32_t& x, int32_t& y) const;
    // Every held key counts as let go, the gamepad's too; the buttons and
    // the events stay.
    void releaseKeys();
};

} // namespace qm
