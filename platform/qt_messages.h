#pragma once
// Qt's messages on standard error, less the note that XDG_RUNTIME_DIR is not
// set: Qt prints it at every start in a session without a login (a service,
// a container, a terminal reached by su), it uses a folder of its own
// instead, and nothing in this program needs that folder. Every other
// message goes out as Qt's own handler would print it.

#include <QtGlobal>
#include <QString>

namespace qm {

// True for the note about XDG_RUNTIME_DIR.
bool isRuntimeDirNote(const QString& message);

// While the application is being made (Qt ends the process with abort() when
// the display cannot be opened), Qt's messages are held back: a fatal one
// calls `onFatal` instead, which ends the process, and the others wait for
// filterQtMessages().
void holdQtMessages(void (*onFatal)());

// From now on Qt's messages go through the filter above; the ones held
// back go out first.
void filterQtMessages();

} // namespace qm
