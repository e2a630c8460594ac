#pragma once
// The Help menu: a box that lists the controls (keys, mouse, gamepad) and
// one about the program (its version and licence).

#include "platform/message_box.h"

#include <cstdint>
#include <string>

namespace qm {

std::string controlsText();
std::string aboutText();

// Help -> Controls and Help -> About, shown as `boxes` allows. Returns -1
// for any other id.
int32_t handleHelpCommand(const BoxPolicy& boxes, int32_t id);

} // namespace qm
