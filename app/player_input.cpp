/*
 * Boils the keys, letters and gamepad flags down to one turn and one walk, and keeps the queue of
 * events for the world short without changing its order.
 */
#include "app/player_input.h"

#include "world/game_context.h"

namespace qm {

HeldInput PlayerInput::held() const
{
    HeldInput held;
    if (holdsLeft())
        held.turn = HeldInput::TurnLeft;
    else if (holdsRight())
        held.turn = HeldInput::TurnRight;
    if (holdsUp())
        held.walk = HeldInput::WalkForward;
    else if (holdsDown())
        held.walk = HeldInput::WalkBackward;
    const bool anyKey = holdsLeft() || holdsRight() || holdsUp() || holdsDown();
    held.steerWithMouse = !anyKey && leftButtonDown;
    return held;
}

void PlayerInput::add(const PlayerEvent& event)
{
    // Only the newest event is compared, so a click between two moves keeps both of them, and with
    // them the place where it happened.
    if (event.kind == PlayerEvent::Kind::CursorMoved && !events.empty()
        && events.back().kind == PlayerEvent::Kind::CursorMoved) {
        events.back() = event;
        return;
    }
    events.push_back(event);
}

void PlayerInput::cursorFor(const GameContext& world, int32_t& x, int32_t& y) const
{
    // Starts from the world's own cursor, which stands if no move is waiting; otherwise the last
    // move wins.
    x = world.mouseX;
    y = world.mouseY;
    for (const PlayerEvent& event : events) {
        if (event.kind == PlayerEvent::Kind::CursorMoved) {
            x = event.x;
            y = event.y;
        }
    }
}

void PlayerInput::releaseKeys()
{
    keyLeft = keyRight = keyUp = keyDown = false;
    letterLeft = letterRight = letterUp = letterDown = false;
    padLeft = padRight = padUp = padDown = false;
}

} // namespace qm
