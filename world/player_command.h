#pragma once
// What the player did since the last pass, in the order it happened, and what
// the player holds down: one command, taken by the world once a pass. The
// program makes it from its window's, gamepad's and script's events; world
// tests build it by hand.

#include <cstdint>
#include <span>

namespace qm {

struct GameContext;

// What the last frame drew under the cursor's hot spot.
struct PointedAt {
    int32_t id = 0;
    int32_t depth = 0;
};

// One thing the player did.
struct PlayerEvent {
    enum class Kind : uint8_t {
        CursorMoved,     // x, y: the cursor's new place in render pixels
        LeftButtonDown,  // a click: scale and pointed, from the last frame drawn
        LeftButtonUp,
        RightButtonDown,
        RightButtonUp,
        Escape,          // Esc, or a gamepad's Start or Back
    };
    Kind kind = Kind::Escape;
    int32_t x = 0;
    int32_t y = 0;
    // A click is seen as the last frame showed it, whatever happened to the
    // frame since: at its render scale (0 for a frame too small for the
    // screens), with what it drew under the cursor's hot spot.
    uint32_t scale = 0;
    PointedAt pointed;

    static PlayerEvent cursorMoved(int32_t x, int32_t y) { return { Kind::CursorMoved, x, y, 0, {} }; }
    static PlayerEvent click(uint32_t scale, PointedAt pointed) { return { Kind::LeftButtonDown, 0, 0, scale, pointed }; }
    static PlayerEvent of(Kind kind) { return { kind, 0, 0, 0, {} }; }
};

// What the held keys and buttons ask of the world's next step.
struct HeldInput {
    enum Turn : uint8_t { NoTurn, TurnLeft, TurnRight } turn = NoTurn;
    enum Walk : uint8_t { NoWalk, WalkForward, WalkBackward } walk = NoWalk;
    bool steerWithMouse = false;
};

struct PlayerCommand {
    std::span<const PlayerEvent> events; // in the order they happened
    HeldInput held;
};

// What the world asks of the program once it has taken a command.
struct WorldAnswer {
    bool quit = false; // the options screen's quit button was clicked
};

// The events go through the world's rules one after the other, each seeing
// what those before it did; the held keys and buttons move the player in the
// world's next step (tick), by the time that step covers. The program takes
// the answer: the world never ends the run itself.
WorldAnswer takeCommand(GameContext& world, const PlayerCommand& command);

} // namespace qm
