#include "app/gamepad_input.h"

#include "app/recorder.h"
#include "app/shell.h"
#include "platform/gamepad.h"

namespace qm {

void applyGamepad(Shell& shell, const GamepadInput& input)
{
    // A recording holds the gamepad as the keys it stands for: the arrows,
    // Esc and F11, pressed and let go.
    Recorder* const recorder = shell.recorder;
    auto hold = [recorder, &shell](bool& held, bool now, KeyCode key) {
        if (recorder != nullptr && held != now)
            recorder->padDirection(key, now, shell.input);
        held = now;
    };
    hold(shell.input.padUp, input.up, KeyCode::Up);
    hold(shell.input.padDown, input.down, KeyCode::Down);
    hold(shell.input.padLeft, input.left, KeyCode::Left);
    hold(shell.input.padRight, input.right, KeyCode::Right);
    auto press = [recorder](KeyCode key) {
        if (recorder != nullptr)
            recorder->keyPress(key);
    };
    // Start and Back join the window's events, after those of this pass.
    for (uint32_t i = 0; i < input.startOrBack; ++i) {
        press(KeyCode::Escape);
        if (shell.world != nullptr)
            shell.input.add(PlayerEvent::of(PlayerEvent::Kind::Escape));
    }
    for (uint32_t i = 0; i < input.shoulder; ++i) {
        press(KeyCode::F11);
        toggleFullScreen(shell);
    }
}

} // namespace qm
