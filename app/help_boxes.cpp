/*
 * Builds the texts of the Help menu and shows the one whose command id is passed in. Both texts
 * are made afresh for each call, so nothing is kept between boxes.
 */
#include "app/help_boxes.h"

#include "app/menu.h"
#include "platform/message_box.h"

#include <cstdint>

namespace qm {

std::string controlsText()
{
    // The keys are written out by hand here, apart from the shortcuts in the menu table: changing
    // Ctrl+O, Ctrl+Q or F11 there means changing this text too.
    return "Keys\n"
           "  Arrow keys or W A S D: walk and turn\n"
           "  Esc: the options screen, and back from every screen\n"
           "  F11 or Alt+Enter: full screen on or off\n"
           "  F5: save the game to the quick slot; F9: load it\n"
           "  F12: save the frame as quellmar-NNNN.gif\n"
           "  Ctrl+O: open a data folder; Ctrl+Q: exit\n"
           "  Alt: the menu (in full screen it shows the menu bar)\n"
           "\n"
           "Mouse\n"
           "  Left button: open a door or name what you click, within a cell of you;\n"
           "  held near the view's edges, steer\n"
           "  Right button: with the sword drawn, drag to swing it\n"
           "  The pointer at the top edge in full screen: the menu bar\n"
           "\n"
           "Gamepad\n"
           "  Left stick or d-pad: walk and turn\n"
           "  Start or Back: as Esc\n"
           "  Either shoulder button: full screen on or off";
}

std::string aboutText()
{
    // Starting from a std::string makes each + join text, as two plain literals cannot be added.
    return std::string("Quellmar ") + QM_VERSION
        + "\n\nBrings the data files of an older first-person role-playing game to life: walk a showcase dungeon "
          "built from its art and sounds, and dump the archive's contents as GIF, TGA, WAV and text files.\n\n"
          "Licence: GPL-3.0-or-later";
}

int32_t handleHelpCommand(const BoxPolicy& boxes, int32_t id)
{
    switch (id) {
    // The temporary string lives until the call returns, so the pointer from c_str() is good while
    // the box is being shown.
    case CommandControls: showInformationBox(boxes, "Controls", controlsText().c_str()); return 0;
    case CommandAbout: showInformationBox(boxes, "About Quellmar", aboutText().c_str()); return 0;
    default: return -1;
    }
}

} // namespace qm
