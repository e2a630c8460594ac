#include "platform/qt_messages.h"

#include <cstdio>
#include <cstdlib>

namespace qm {

namespace {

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

} // namespace

bool isRuntimeDirNote(const QString& message)
{
    return message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set"));
}

void filterQtMessages() { qInstallMessageHandler(printUnlessRuntimeDirNote); }

} // namespace qm
