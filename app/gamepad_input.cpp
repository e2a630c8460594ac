#include "app/gamepad_input.h"

#include "app/shell.h"
#include "platform/gamepad.h"
#include "world/game_context.h"

namespace qm {

void applyGamepad(Shell& shell, const GamepadInput& input)
{
    shell.padUp = input.up;
    shell.padDown = input.down;
    shell.padLeft = input.left;
    shell.padRight = input.right;
    for (uint32_t i = 0; i < input.startOrBack; ++i)
        if (shell.world != nullptr)
            shell.world->escape();
    for (uint32_t i = 0; i < input.shoulder; ++i)
        toggleFullScreen(shell);
}

} // namespace qm
