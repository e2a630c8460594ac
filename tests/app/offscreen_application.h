#pragma once
// One QApplication per test process, on Qt's offscreen platform (the tests
// that use it run with QT_QPA_PLATFORM=offscreen as well), and silent sound.
// Its one screen is as large as the first caller asks: by default room for
// every window size the program makes.

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace qm::test {

inline QApplication& offscreenApplication(int screenWidth = 2560, int screenHeight = 1600)
{
    static int argc = 1;
    static char name[] = "quellmar-test";
    static char* argv[] = { name, nullptr };
    static QApplication* application = [&] {
        // The offscreen platform reads its screens from a small file.
        const std::string config = "/tmp/quellmar-offscreen-" + std::to_string(::getpid()) + ".json";
        if (FILE* file = std::fopen(config.c_str(), "w")) {
            std::fprintf(file, "{\"screens\": [{\"name\": \"Screen\", \"x\": 0, \"y\": 0, \"width\": %d, "
                               "\"height\": %d, \"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1}]}\n",
                         screenWidth, screenHeight);
            std::fclose(file);
        }
        ::setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).c_str(), 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 0); // tests make no sound
        auto* app = new QApplication(argc, argv);
        QApplication::setQuitOnLastWindowClosed(false);
        std::remove(config.c_str()); // read when the platform started
        return app;
    }();
    return *application;
}

} // namespace qm::test
