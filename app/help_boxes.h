#pragma once
// The Help menu: a box that lists the controls (keys, mouse, gamepad) and
// one about the program (its version and licence).

#include <cstdint>
#include <string>

namespace qm {

std::string controlsText();
std::string aboutText();

// Help -> Controls and Help -> About. Returns -1 for any other id.
int32_t handleHelpCommand(int32_t id);

} // namespace qm
