// quellmar-icon OUTDIR: writes the program's icon as PNG files in the
// desktop's icon theme layout, OUTDIR/hicolor/NxN/apps/quellmar.png.

#include "platform/app_icon.h"
#include "platform/files.h"

#include <QImage>
#include <QString>

#include <cstdio>
#include <string>

// Exits with 2 for a wrong argument count, 1 for a folder or file that cannot be written, and 0
// once every size is saved. The first failure ends the run, and the sizes already written stay on
// disk.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "Usage: quellmar-icon OUTDIR\n");
        return 2;
    }
    std::string root = argv[1];
    // The empty test must come first, because back() on an empty string is undefined. A path that
    // already ends in a slash is left as it is.
    if (root.empty() || root.back() != '/')
        root += '/';
    // The icon is drawn anew for each size instead of being scaled from one picture. Size 48 goes
    // to hicolor/48x48/apps/quellmar.png under the root.
    for (const int size : { 16, 24, 32, 48, 64, 128, 256 }) {
        const std::string side = std::to_string(size);
        const std::string folder = root + "hicolor/" + side + "x" + side + "/apps";
        const std::string file = folder + "/quellmar.png";
        // The folder has to be made first, since saving an image does not create missing
        // directories; if that fails, the || skips the drawing. The path came from the command
        // line, hence the conversion from the local 8-bit encoding. Either failure ends in the
        // same message.
        if (!qm::makeFolders(folder) || !qm::drawAppIcon(size).save(QString::fromLocal8Bit(file.c_str()), "PNG")) {
            std::fprintf(stderr, "quellmar-icon: cannot write %s\n", file.c_str());
            return 1;
        }
    }
    return 0;
}
