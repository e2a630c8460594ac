/*
 * Handles the window thread's Qt events, and records a quit request in a QuitMessage that belongs
 * to the loop it ends.
 */
#include "platform/event_loop.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QThread>
#include <QEventLoop>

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

void postQuitMessage(QuitMessage& quit, int32_t exitCode)
{
    // The first post's code stays: after posts of 2 and then 0, exitCode is still 2.
    if (!quit.posted)
        quit.exitCode = exitCode;
    quit.posted = true;
    // Wakes a waitForEvents() that is asleep.
    if (QCoreApplication::instance() != nullptr) {
        if (QAbstractEventDispatcher* dispatcher = QCoreApplication::instance()->thread()->eventDispatcher())
            dispatcher->wakeUp();
    }
}

void yieldTimeSlice() { ::sched_yield(); }

} // namespace qm
