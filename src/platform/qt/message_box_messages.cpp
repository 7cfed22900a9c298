/*
 * Maps the core's icon and button choices onto a QMessageBox and runs it modally with the
 * application name as title. The pressed button is mapped back to a core answer, and Beep passes
 * straight through to the desktop's beep.
 */
#include "platform/qt/message_box_messages.h"

#include <QApplication>
#include <QMessageBox>

qlr::MessageAnswer MessageBoxMessages::Show(qlr::MessageIcon icon, const std::string& text,
                                            qlr::MessageButtons buttons) {
    // The active window as parent keeps the box above the window the user is working in; with none
    // active the box has no parent.
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(QApplication::applicationName());
    box.setText(QString::fromStdString(text));
    switch (icon) {
    case qlr::MessageIcon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case qlr::MessageIcon::Warning:
        box.setIcon(QMessageBox::Warning);
        break;
    case qlr::MessageIcon::Error:
        box.setIcon(QMessageBox::Critical);
        break;
    case qlr::MessageIcon::Confirmation:
        box.setIcon(QMessageBox::Question);
        break;
    }
    switch (buttons) {
    case qlr::MessageButtons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case qlr::MessageButtons::OkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
    case qlr::MessageButtons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    case qlr::MessageButtons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    }
    switch (box.exec()) {
    case QMessageBox::Ok:
        return qlr::MessageAnswer::Ok;
    case QMessageBox::Yes:
        return qlr::MessageAnswer::Yes;
    case QMessageBox::No:
        return qlr::MessageAnswer::No;
    // Cancel, Escape or closing the box lands here. An Ok-only box offers no other answer, so a
    // dismissed notice still reads as Ok, and every other button set reads as Cancel.
    default:
        return buttons == qlr::MessageButtons::Ok ? qlr::MessageAnswer::Ok
                                                  : qlr::MessageAnswer::Cancel;
    }
}

void MessageBoxMessages::Beep() {
    QApplication::beep();
}
