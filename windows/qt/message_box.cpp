#include "windows/qt/message_box.h"

#include <QAbstractButton>
#include <QIcon>
#include <QMessageBox>
#include <QPointer>

namespace obrisk {

namespace {

QMessageBox::StandardButton run(QWidget* owner, const QString& text,
                                QMessageBox::StandardButtons buttons,
                                QMessageBox::StandardButton byDefault) {
    QPointer<QWidget> back = owner;
    QMessageBox box(QMessageBox::NoIcon, kApplicationTitle, text, buttons, owner);
    box.setWindowModality(Qt::ApplicationModal);
    box.setTextFormat(Qt::PlainText);
    // Some styles put an icon on dialog buttons.
    for (QAbstractButton* button : box.buttons()) button->setIcon(QIcon());
    box.setDefaultButton(byDefault);
    box.setEscapeButton(byDefault);
    box.exec();
    // The window keeps the control that had its focus; it only has to be active again.
    if (back) back->activateWindow();
    return box.standardButton(box.clickedButton());
}

}  // namespace

void showMessageBox(QWidget* owner, const QString& text) {
    run(owner, text, QMessageBox::Ok, QMessageBox::Ok);
}

bool askYesNoBox(QWidget* owner, const QString& text) {
    return run(owner, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) ==
           QMessageBox::Yes;
}

}  // namespace obrisk
