/*
 * Plays one command into the world: each event goes, in order, to the GameContext call for its
 * kind, and the held input follows last.
 */
#include "world/player_command.h"

#include "world/game_context.h"

namespace qm {

WorldAnswer takeCommand(GameContext& world, const PlayerCommand& command)
{
    WorldAnswer answer;
    for (const PlayerEvent& event : command.events) {
        switch (event.kind) {
        case PlayerEvent::Kind::CursorMoved:
            world.setMousePosition(event.x, event.y);
            break;
        case PlayerEvent::Kind::LeftButtonDown:
            // Quit is only ever set, so a later click in the same command cannot take it back.
            if (world.leftClick(event.scale, event.pointed).quit)
                answer.quit = true;
            break;
        // Either button going up ends the right button's gesture.
        case PlayerEvent::Kind::LeftButtonUp:
        case PlayerEvent::Kind::RightButtonUp:
            world.setRightButton(false);
            break;
        case PlayerEvent::Kind::RightButtonDown:
            world.setRightButton(true);
            break;
        case PlayerEvent::Kind::Escape:
            world.escape();
            break;
        }
    }
    // Replaced whole, so what this command does not hold counts as released at the next tick.
    world.held = command.held;
    return answer;
}

} // namespace qm
