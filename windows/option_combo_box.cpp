#include "windows/option_combo_box.h"

#include <QKeyEvent>

namespace obrisk {

OptionComboBox::OptionComboBox(QWidget* parent) : QComboBox(parent) {
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);  // it would change the text behind the user's back
    connect(this, qOverload<int>(&QComboBox::activated), this, [this] {
        if (!finishingTyping_) emit picked();
    });
}

void OptionComboBox::focusOutEvent(QFocusEvent* event) {
    finishingTyping_ = true;
    QComboBox::focusOutEvent(event);
    finishingTyping_ = false;
}

void OptionComboBox::keyPressEvent(QKeyEvent* event) {
    // Enter in the box does nothing, as with the classic toolkit.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

}  // namespace obrisk
