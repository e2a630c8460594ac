#include "platform/event_loop.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QThread>
#include <QEventLoop>

#include <sched.h>

namespace qm {
namespace {
bool quitRequested = false;
int32_t quitCode = 0;
}

void processPendingEvents()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void waitForEvents()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

void postQuitMessage(int32_t exitCode)
{
    if (!quitRequested)
        quitCode = exitCode;
    quitRequested = true;
    // Wakes a waitForEvents() that is asleep.
    if (QCoreApplication::instance() != nullptr) {
        if (QAbstractEventDispatcher* dispatcher = QCoreApplication::instance()->thread()->eventDispatcher())
            dispatcher->wakeUp();
    }
}

bool quitPosted() { return quitRequested; }
int32_t quitExitCode() { return quitCode; }

void clearQuitMessage()
{
    quitRequested = false;
    quitCode = 0;
}

void yieldTimeSlice() { ::sched_yield(); }

} // namespace qm
