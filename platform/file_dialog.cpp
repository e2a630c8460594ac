/*
 * Both public calls go through chooseFile and differ only in the QFileDialog function it picks.
 * Captions and filters are read as UTF-8, while paths use the local 8-bit encoding in both
 * directions.
 */
#include "platform/file_dialog.h"

#include <QFileDialog>

namespace qm {

namespace {

bool chooseFile(const BoxPolicy& policy, bool forSaving, const char* caption, const std::string& start,
                const char* filter, std::string& chosen)
{
    // An unattended run gets the same answer as a cancel, before a modal dialog could block it.
    if (unattended(policy))
        return false;
    const QString title = QString::fromUtf8(caption);
    const QString from = QString::fromLocal8Bit(start.c_str());
    const QString files = QString::fromUtf8(filter);
    const QString file = forSaving ? QFileDialog::getSaveFileName(nullptr, title, from, files)
                                   : QFileDialog::getOpenFileName(nullptr, title, from, files);
    // Qt returns an empty name on cancel; chosen then keeps what the caller had in it.
    if (file.isEmpty())
        return false;
    chosen = file.toLocal8Bit().toStdString();
    return true;
}

} // namespace

bool chooseSaveFileDialog(const BoxPolicy& policy, const char* caption, const std::string& start, const char* filter,
                          std::string& chosen)
{
    return chooseFile(policy, true, caption, start, filter, chosen);
}

bool chooseOpenFileDialog(const BoxPolicy& policy, const char* caption, const std::string& start, const char* filter,
                          std::string& chosen)
{
    return chooseFile(policy, false, caption, start, filter, chosen);
}

} // namespace qm
