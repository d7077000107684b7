#include "windows/qt/option_combo_box.h"

#include "windows/forms/enter_rule.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyleOptionComboBox>
#include <QWheelEvent>
#include <algorithm>

#include "windows/forms/list_position.h"
#include "windows/qt/one_line_paste.h"

namespace obrisk {
OptionComboBox::OptionComboBox(QWidget* parent) : QComboBox(parent) {
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);  // it would change the text behind the user's back
    connect(lineEdit(), &QLineEdit::textEdited, this, &OptionComboBox::follow);
    KeepPastesToOneLine(lineEdit(), [this] { follow(lineEdit()->text()); });
    connect(this, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        if (finishingTyping_) return;
        position_ = index;
        emit picked();
    });
}

void OptionComboBox::follow(const QString& text) {
    position_ = forms::PositionOf(text.toStdString(), count(),
                                  [this](int i) { return itemText(i).toStdString(); });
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
    // The list is as wide as its widest item needs, as the classic list may be, however narrow
    // the box: a box of two digits would otherwise show each item as "...".
    int widest = 0;
    for (int i = 0; i < count(); ++i) {
        widest =
            std::max(widest, view()->sizeHintForIndex(model()->index(i, modelColumn())).width());
    }
    const int bar = count() > maxVisibleItems()
                        ? style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view())
                        : 0;
    view()->setMinimumWidth(widest + bar + 2 * view()->frameWidth());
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
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && forms::EnterIn(forms::ControlKind::ComboBox) == forms::EnterDoes::Nothing) {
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
    if (const auto next = forms::ArrowTarget(position_, count(), direction > 0)) pick(*next);
}

}  // namespace obrisk
