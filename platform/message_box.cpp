/*
 * Shows modal Qt boxes, or does without them when nobody can answer. The three box functions each
 * consult unattended() before they build a widget, since a QMessageBox needs a live QApplication.
 * The policy is read afresh on each call, so a quit posted between two boxes keeps the second from
 * waiting.
 */
#include "platform/message_box.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <cstdio>

namespace qm {

bool unattended(const BoxPolicy& policy)
{
    // Nobody can answer a box on the offscreen platform either.
    const bool offscreen = QGuiApplication::platformName() == QLatin1String("offscreen") && !policy.waitOffscreen;
    const bool quitPosted = policy.quit != nullptr && policy.quit->posted;
    // The cast gives null when there is no application object and also when it is one without
    // widget support.
    return policy.unattended || quitPosted || qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr
        || offscreen;
}

void showWarningBox(const BoxPolicy& policy, const char* caption, const char* text)
{
    if (unattended(policy)) {
        std::fprintf(stderr, "%s: %s\n", caption, text);
        return;
    }
    QMessageBox::warning(nullptr, QString::fromLocal8Bit(caption), QString::fromLocal8Bit(text));
}

void showInformationBox(const BoxPolicy& policy, const char* caption, const char* text)
{
    if (unattended(policy)) {
        std::fprintf(stderr, "%s: %s\n", caption, text);
        return;
    }
    QMessageBox::information(nullptr, QString::fromUtf8(caption), QString::fromUtf8(text));
}

bool askQuestion(const BoxPolicy& policy, const char* caption, const char* text, const char* yes, const char* no)
{
    if (unattended(policy))
        return false;
    QMessageBox box(QMessageBox::Question, QString::fromUtf8(caption), QString::fromLocal8Bit(text));
    QPushButton* yesButton = box.addButton(QString::fromUtf8(yes), QMessageBox::AcceptRole);
    QPushButton* noButton = box.addButton(QString::fromUtf8(no), QMessageBox::RejectRole);
    // Enter and Esc both land on the no button, so a stray key cannot agree to anything.
    box.setDefaultButton(noButton);
    box.setEscapeButton(noButton);
    box.exec();
    // The buttons are compared by pointer; they belong to the box and go with it.
    return box.clickedButton() == yesButton;
}

} // namespace qm
