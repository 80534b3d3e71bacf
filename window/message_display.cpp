/*
 * Both kinds of message go through one helper that builds a box on the stack and runs its event
 * loop, so the caller waits until the box closes.
 */
#include "message_display.h"

#include <QApplication>
#include <QMessageBox>

namespace zestawak::window {

namespace {

void showModalBox(QMessageBox::Icon icon, const QString& caption, const QString& text) {
    QMessageBox box(icon, caption, text, QMessageBox::Ok);
    // The box has no parent; application modality blocks input to the other windows all the same.
    box.setWindowModality(Qt::ApplicationModal);
    box.setTextFormat(Qt::PlainText); // database texts are shown as they come, never as markup
    box.exec();
}

} // namespace

void MessageBoxDisplay::showMessage(const QString& text, const QString& caption) {
    showModalBox(QMessageBox::NoIcon, caption, text);
}

void MessageBoxDisplay::showError(const QString& text) {
    showModalBox(QMessageBox::Critical, QString::fromUtf8(kApplicationTitle), text);
}

} // namespace zestawak::window
