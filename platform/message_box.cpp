#include "platform/message_box.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <cstdio>

namespace qm {
namespace {
bool unattendedRun = false;
}

void setUnattended(bool unattended) { unattendedRun = unattended; }

bool unattended()
{
    // Nobody can answer a box on the offscreen platform either.
    return unattendedRun || qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr
        || QGuiApplication::platformName() == QLatin1String("offscreen");
}

void showWarningBox(const char* caption, const char* text)
{
    if (unattended()) {
        std::fprintf(stderr, "%s: %s\n", caption, text);
        return;
    }
    QMessageBox::warning(nullptr, QString::fromLocal8Bit(caption), QString::fromLocal8Bit(text));
}

bool askQuestion(const char* caption, const char* text, const char* yes, const char* no)
{
    if (unattended())
        return false;
    QMessageBox box(QMessageBox::Question, QString::fromUtf8(caption), QString::fromLocal8Bit(text));
    QPushButton* yesButton = box.addButton(QString::fromUtf8(yes), QMessageBox::AcceptRole);
    QPushButton* noButton = box.addButton(QString::fromUtf8(no), QMessageBox::RejectRole);
    box.setDefaultButton(noButton);
    box.setEscapeButton(noButton);
    box.exec();
    return box.clickedButton() == yesButton;
}

} // namespace qm
