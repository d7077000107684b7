#include "windows/qt/message_box.h"

#include <QAbstractButton>
#include <QIcon>
#include <QMessageBox>
#include <QPointer>

namespace obrisk {

void showMessageBox(QWidget* owner, const QString& text) {
    QPointer<QWidget> back = owner;
    QMessageBox box(QMessageBox::NoIcon, kApplicationTitle, text, QMessageBox::Ok, owner);
    box.setWindowModality(Qt::ApplicationModal);
    box.setTextFormat(Qt::PlainText);
    box.button(QMessageBox::Ok)->setIcon(QIcon());  // some styles put one on dialog buttons
    box.exec();
    // The window keeps the control that had its focus; it only has to be active again.
    if (back) back->activateWindow();
}

}  // namespace obrisk
