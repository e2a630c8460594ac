#include "platform/file_dialog.h"

#include <QFileDialog>

namespace qm {

bool chooseSaveFileDialog(const BoxPolicy& policy, const char* caption, const std::string& start, const char* filter,
                          std::string& chosen)
{
    if (unattended(policy))
        return false;
    const QString file = QFileDialog::getSaveFileName(nullptr, QString::fromUtf8(caption),
                                                      QString::fromLocal8Bit(start.c_str()), QString::fromUtf8(filter));
    if (file.isEmpty())
        return false;
    chosen = file.toLocal8Bit().toStdString();
    return true;
}

} // namespace qm
