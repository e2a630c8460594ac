#pragma once
// One QApplication per test process, on Qt's offscreen platform (the tests
// that use it run with QT_QPA_PLATFORM=offscreen as well), and silent sound.

#include <QApplication>

#include <cstdlib>

namespace qm::test {

inline QApplication& offscreenApplication()
{
    static int argc = 1;
    static char name[] = "quellmar-test";
    static char* argv[] = { name, nullptr };
    static QApplication* application = [] {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 0); // tests make no sound
        auto* app = new QApplication(argc, argv);
        QApplication::setQuitOnLastWindowClosed(false);
        return app;
    }();
    return *application;
}

} // namespace qm::test
