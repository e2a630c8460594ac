#pragma once
// The window's comforts beside the menu's own commands: choosing the data and
// output folders, numbered screenshots (F12), and dumps that say where their
// files went. Each says what it did in the window's title for a few seconds.

#include <cstdint>
#include <string>

namespace qm {

struct Shell;

// How long a note stays in the title.
inline constexpr int32_t kNoteMilliseconds = 5000;

// File -> "Open Data Folder...", "Choose Output Folder..." and "Browse
// Archive...". A data folder without a readable archive is opened only when
// the user says so. Returns -1 for any other id.
int32_t handleDesktopCommand(Shell& shell, int32_t id);

// A Dump menu command: the busy cursor while it runs, then a note naming
// where the files went. When it cannot write, a box offers to choose another
// output folder (remembered) and runs the dump again there.
void runDumpFromMenu(Shell& shell, int32_t id);

// File -> Screen Shot: the frame as screen.gif where screenshotFile() says.
// The title says where it went; a failure names the file and the reason in
// the title and on standard error. False when there is no frame or it cannot
// be written.
bool saveScreenshot(Shell& shell);

// F12: the frame as quellmar-NNNN.gif, numbered past every such file where
// Screen Shot writes; told as saveScreenshot tells it. With `savedPath`,
// the path it was saved at.
bool saveNumberedScreenshot(Shell& shell, std::string* savedPath = nullptr);

} // namespace qm
