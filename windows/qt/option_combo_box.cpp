#include "windows/qt/option_combo_box.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyleOptionComboBox>
#include <QWheelEvent>

namespace obrisk {

OptionComboBox::OptionComboBox(QWidget* parent) : QComboBox(parent) {
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);  // it would change the text behind the user's back
    connect(lineEdit(), &QLineEdit::textEdited, this, &OptionComboBox::follow);
    connect(this, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        if (finishingTyping_) return;
        position_ = index;
        emit picked();
    });
}

void OptionComboBox::follow(const QString& text) {
    position_ = findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
}

void OptionComboBox::setText(const QString& text) {
    setEditText(text);
    follow(text);
}

void OptionComboBox::appendItem(const QString& item) {
    const QString text = currentText();
    addItem(item);
    setEditText(text);  // the first item of an empty list would take the text's place
    if (position_ < 0) follow(text);
}

void OptionComboBox::showPopup() {
    QComboBox::showPopup();
    view()->setCurrentIndex(position_ >= 0 ? model()->index(position_, modelColumn())
                                           : QModelIndex());
}

void OptionComboBox::pick(int index) {
    setCurrentIndex(index);
    setEditText(itemText(index));  // also when Qt's own index was already there
    position_ = index;
    emit picked();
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
    // Alt with an arrow opens the list, as Qt does it.
    const bool plain = !(event->modifiers() & Qt::AltModifier);
    if (plain && (event->key() == Qt::Key_Down || event->key() == Qt::Key_Up)) {
        event->accept();
        step(event->key() == Qt::Key_Down ? 1 : -1);
        return;
    }
    QComboBox::keyPressEvent(event);
}

void OptionComboBox::wheelEvent(QWheelEvent* event) {
    // Qt's own wheel moves from its current index, which need not be where the text stands.
    QStyleOptionComboBox option;
    initStyleOption(&option);
    const int turn = event->angleDelta().y();
    if (turn == 0 || view()->isVisible() ||
        !style()->styleHint(QStyle::SH_ComboBox_AllowWheelScrolling, &option, this)) {
        QComboBox::wheelEvent(event);
        return;
    }
    event->accept();
    step(turn < 0 ? 1 : -1);
}

void OptionComboBox::step(int direction) {
    const int next = direction > 0 ? position_ + 1 : position_ < 0 ? -1 : position_ - 1;
    if (next >= 0 && next < count() && next != position_) pick(next);
}

}  // namespace obrisk
