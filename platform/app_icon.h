#pragma once
// The program's icon, drawn by code at any size: the window's icon and the
// PNG files installed for the desktop's menu.

class QImage;

namespace qm {

// A size x size picture with a transparent background.
QImage drawAppIcon(int size);

} // namespace qm
