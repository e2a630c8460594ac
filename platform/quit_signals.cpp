#include "platform/quit_signals.h"

#include "platform/event_loop.h"

#include <QApplication>
#include <QDialog>
#include <QSocketNotifier>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

namespace qm {

namespace {

// A signal handler may do next to nothing; it writes one byte into a pipe
// and the window thread, woken by it, posts the quit.
int wakePipe[2] = { -1, -1 };
QSocketNotifier* notifier = nullptr;
// The run's quit message, which the window thread posts when woken.
QuitMessage* quitToPost = nullptr;

void onSignal(int)
{
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t ignored = ::write(wakePipe[1], &byte, 1);
    errno = saved;
}

void drainPipe()
{
    char bytes[64];
    while (::read(wakePipe[0], bytes, sizeof bytes) > 0) {
    }
}

// A box or dialog waits for its answer in an event loop of its own, where
// the quit alone would end nothing: every one that is open is cancelled, and
// boxes opened after the quit no longer wait (see unattended()).
void cancelOpenDialogs()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<QDialog*>(widget);
        if (dialog != nullptr && dialog->isVisible())
            dialog->reject();
    }
}

} // namespace

void quitOnTerminalSignals(QuitMessage& quit)
{
    if (QCoreApplication::instance() == nullptr)
        return;
    quitToPost = &quit;
    if (wakePipe[0] < 0 && ::pipe2(wakePipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        wakePipe[0] = wakePipe[1] = -1;
        return; // the default actions stay: the signals still end the program
    }
    if (notifier == nullptr) {
        notifier = new QSocketNotifier(wakePipe[0], QSocketNotifier::Read, QCoreApplication::instance());
        QObject::connect(notifier, &QSocketNotifier::activated, [] {
            drainPipe();
            if (quitToPost != nullptr)
                postQuitMessage(*quitToPost, 0);
            cancelOpenDialogs();
        });
        // Gone with the application; forget it then.
        QObject::connect(notifier, &QObject::destroyed, [] { notifier = nullptr; });
    }
    struct sigaction action {};
    action.sa_handler = &onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGINT, &action, nullptr);
    ::sigaction(SIGTERM, &action, nullptr);
}

void restoreTerminalSignals()
{
    quitToPost = nullptr;
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGINT, &action, nullptr);
    ::sigaction(SIGTERM, &action, nullptr);
}

} // namespace qm
