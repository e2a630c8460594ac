#include "app/gamepad_input.h"

#include "app/shell.h"
#include "platform/gamepad.h"

namespace qm {

void applyGamepad(Shell& shell, const GamepadInput& input)
{
    shell.input.padUp = input.up;
    shell.input.padDown = input.down;
    shell.input.padLeft = input.left;
    shell.input.padRight = input.right;
    // Start and Back join the window's events, after those of this pass.
    for (uint32_t i = 0; i < input.startOrBack; ++i)
        if (shell.world != nullptr)
            shell.input.add(PlayerEvent::of(PlayerEvent::Kind::Escape));
    for (uint32_t i = 0; i < input.shoulder; ++i)
        toggleFullScreen(shell);
}

} // namespace qm
