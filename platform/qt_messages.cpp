#include "platform/qt_messages.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace qm {

namespace {

// Qt's message handler is a plain function with no user data, a process
// hook like a signal handler: what it holds back can only live here.
struct HeldMessages {
    std::vector<QString> lines;
    void (*onFatal)() = nullptr;
};
HeldMessages held;

void printUnlessRuntimeDirNote(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type != QtFatalMsg && isRuntimeDirNote(message))
        return;
    // Qt's own format, QT_MESSAGE_PATTERN included.
    std::fprintf(stderr, "%s\n", qFormatLogMessage(type, context, message).toLocal8Bit().constData());
    std::fflush(stderr);
    if (type == QtFatalMsg)
        std::abort();
}

void holdUnlessFatal(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type != QtFatalMsg) {
        if (!isRuntimeDirNote(message))
            held.lines.push_back(qFormatLogMessage(type, context, message));
        return;
    }
    if (held.onFatal != nullptr)
        held.onFatal();
    std::abort();
}

} // namespace

bool isRuntimeDirNote(const QString& message)
{
    return message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set"));
}

void holdQtMessages(void (*onFatal)())
{
    held.onFatal = onFatal;
    qInstallMessageHandler(holdUnlessFatal);
}

void filterQtMessages()
{
    qInstallMessageHandler(printUnlessRuntimeDirNote);
    for (const QString& line : held.lines)
        std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
    held = {};
}

} // namespace qm
