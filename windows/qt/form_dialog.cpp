#include "windows/qt/form_dialog.h"

#include <QKeyEvent>

#include "windows/qt/message_box.h"
#include "windows/qt/twips.h"

namespace obrisk {

void runModal(QDialog& window) {
    window.exec();
}

FormDialog::FormDialog(std::string_view caption, int clientWidth, int clientHeight, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint) {
    setAttribute(Qt::WA_DeleteOnClose);
    // Every window of the launcher waits, the map manager too, as the classic toolkit's modal.
    setWindowModality(Qt::ApplicationModal);
    setWindowTitle(toQt(caption));
    setSizeGripEnabled(false);
    setFixedSize(px(clientWidth), px(clientHeight));
}

void FormDialog::keyPressEvent(QKeyEvent* event) {
    // QDialog would only hide itself: the cancel button's Click decides what Escape does.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        if (cancel_ && cancel_->isVisible() && cancel_->isEnabled()) cancel_->click();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace obrisk
