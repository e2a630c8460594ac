/*
 * Asks about folders through Qt's dialogs, and returns false at once in an unattended run.
 * offerAnotherFolder only learns whether the user wants to choose; the picking itself is done by
 * chooseFolderDialog.
 */
#include "platform/folder_dialog.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

#include <cstdio>

namespace qm {

bool chooseFolderDialog(const BoxPolicy& policy, const char* caption, const std::string& start, std::string& chosen)
{
    if (unattended(policy))
        return false;
    const QString folder = QFileDialog::getExistingDirectory(nullptr, QString::fromUtf8(caption),
                                                             QString::fromLocal8Bit(start.c_str()));
    if (folder.isEmpty())
        return false;
    chosen = folder.toLocal8Bit().toStdString();
    // The root "/" already ends in a slash and stays as it is; back() relies on the empty test
    // above.
    if (chosen.back() != '/')
        chosen += '/';
    return true;
}

bool offerAnotherFolder(const BoxPolicy& policy, const char* caption, const char* text)
{
    if (unattended(policy)) {
        std::fprintf(stderr, "%s: %s\n", caption, text);
        return false;
    }
    QMessageBox box(QMessageBox::Warning, QString::fromUtf8(caption), QString::fromLocal8Bit(text));
    QPushButton* choose = box.addButton(QStringLiteral("Choose Another Folder\u2026"), QMessageBox::AcceptRole);
    box.addButton(QMessageBox::Cancel);
    box.exec();
    // Leaving the box by Cancel or Escape gives false, as only the added button matches.
    return box.clickedButton() == choose;
}

} // namespace qm
