#pragma once
// What a gamepad does to the window: the stick and the d-pad are held keys
// (the arrows' precedence applies, since they are read with them), Start and
// Back act as Esc, a shoulder button as F11.

namespace qm {

struct Shell;
struct GamepadInput;

void applyGamepad(Shell& shell, const GamepadInput& input);

} // namespace qm
