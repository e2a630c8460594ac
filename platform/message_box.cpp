#include "platform/message_box.h"

#include "platform/event_loop.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <cstdio>

namespace qm {
namespace {
bool unattendedRun = false;
bool waitOffscreen = false;
}

void setUnattended(bool unattended) { unattendedRun = unattended; }
void setBoxesWaitOffscreen(bool wait) { waitOffscreen = wait; }

bool unattended()
{
    // Nobody can answer a box on the offscreen platform either.
    const bool offscreen = QGuiApplication::platformName() == QLatin1String("offscreen") && !waitOffscreen;
    return unattendedRun || quitPosted() || qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr
        || offscreen;
}

void showWarningBox(const char* caption, const char* text)
{
    if (unattended()) {
        std::fprintf(stderr, "%s: %s\n", caption, text);
        return;
    }
    QMessageBox::warning(nullptr, QString::fromLocal8Bit(caption), QString::fromLocal8Bit(text));
}

void showInformationBox(const char* caption, const char* text)
{
    if (unattended()) {
        std::fprintf(stderr, "%s: %s\n", caption, text);
        return;
    }
    QMessageBox::information(nullptr, QString::fromUtf8(caption), QString::fromUtf8(text));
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
