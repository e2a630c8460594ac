// quellmar-demodata OUTDIR: writes Quellmar's own demo data folder.

#include "tools/demodata/generator.h"

#include <cstdio>
#include <exception>
#include <string>

// Exit codes: 0 after success or a help request, 1 when generation fails, 2 for wrong usage.
int main(int argc, char** argv)
{
    const bool help = argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h");
    // The argument count is tested first, so argv[1] is read just when it exists. A leading dash
    // is refused so that a mistyped option does not become a folder.
    if (help || argc != 2 || argv[1][0] == '\0' || argv[1][0] == '-') {
        std::fprintf(help ? stdout : stderr, "usage: %s OUTDIR\n"
                             "Writes a complete demo data folder (Global.BSA, palettes, fonts, light files,\n"
                             "water frames), drawn and synthesised by Quellmar's own code.\n",
            argc > 0 ? argv[0] : "quellmar-demodata");
        return help ? 0 : 2;
    }
    try {
        qm::demo::generateDemoData(argv[1]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "quellmar-demodata: %s\n", error.what());
        return 1;
    }
    return 0;
}
