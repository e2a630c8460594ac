#include "platform/file_dialog.h"

#include <QFileDialog>
#include <QFileInfo>

namespace qm {

bool chooseSaveFileDialog(const BoxPolicy& policy, const char* caption, const std::string& folder, bool forSaving,
                          std::string& chosen)
{
    if (unattended(policy))
        return false;
    const QString filter = QStringLiteral("Saved games (*.qmsave);;All files (*)");
    const QString start = QString::fromLocal8Bit(folder.c_str());
    QString file = forSaving ? QFileDialog::getSaveFileName(nullptr, QString::fromUtf8(caption), start, filter)
                             : QFileDialog::getOpenFileName(nullptr, QString::fromUtf8(caption), start, filter);
    if (file.isEmpty())
        return false;
    if (forSaving && QFileInfo(file).suffix().isEmpty())
        file += QStringLiteral(".qmsave");
    chosen = file.toLocal8Bit().toStdString();
    return true;
}

} // namespace qm
