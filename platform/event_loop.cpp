/*
 * Runs Qt's event queue on request, so that a program's own loop can drain it, sleep on it or be
 * woken from it.
 */
#include "platform/event_loop.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QThread>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <cstdint>

#include <sched.h>

namespace qm {

void processPendingEvents()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void waitForEvents()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

void waitForEvents(uint32_t milliseconds)
{
    // The timer's own event ends the wait when nothing else does first.
    QTimer timer;
    timer.setSingleShot(true);
    // QTimer takes a signed int, and a count above INT32_MAX would turn negative in the cast, so
    // it is cut to that.
    timer.start(static_cast<int>(std::min<uint32_t>(milliseconds, INT32_MAX)));
    waitForEvents();
}

void postQuitMessage(QuitMessage& quit, int32_t exitCode)
{
    // The first post wins: after posts of 3 and then 5 the exit code is still 3.
    if (!quit.posted)
        quit.exitCode = exitCode;
    quit.posted = true;
    // Wakes a waitForEvents() that is asleep.
    if (QCoreApplication::instance() != nullptr) {
        // A thread has no dispatcher until one is set up for it, and then nothing is asleep.
        if (QAbstractEventDispatcher* dispatcher = QCoreApplication::instance()->thread()->eventDispatcher())
            dispatcher->wakeUp();
    }
}

void yieldTimeSlice() { ::sched_yield(); }

} // namespace qm
