// An editable drop-down that tells an item taken from its list (by mouse, arrow keys or wheel)
// apart from typing. Qt also reports "activated" when a typed text that equals an item is
// finished by Enter or by leaving the box; for this launcher that is typing, not a pick.
// Its list position follows its text, as the classic toolkit's did: a pick keeps the item
// picked, and a text typed or set by the program stands on the first item equal to it, or none.
#pragma once

#include <QComboBox>

namespace obrisk {

class OptionComboBox : public QComboBox {
    Q_OBJECT
  public:
    explicit OptionComboBox(QWidget* parent = nullptr);

    // A text set by the program; the position goes to the first item equal to it.
    void setText(const QString& text);
    // Appends to the list and keeps the text; a text that stood on no item may now stand on it.
    void appendItem(const QString& item);
    // The list position the arrow keys move from; -1 for none.
    int position() const { return position_; }

    void showPopup() override;

  signals:
    void picked();

  protected:
    // The combo box hands these to its text field itself, past any event filter.
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

  private:
    void follow(const QString& text);
    void pick(int index);
    // One item down (+1) or up (-1) from the position; up from none does nothing.
    void step(int direction);

    bool finishingTyping_ = false;
    int position_ = -1;
};

}  // namespace obrisk
