// An editable drop-down that tells an item taken from its list (by mouse, arrow keys or wheel)
// apart from typing. Qt also reports "activated" when a typed text that equals an item is
// finished by Enter or by leaving the box; for this launcher that is typing, not a pick.
#pragma once

#include <QComboBox>

namespace obrisk {

class OptionComboBox : public QComboBox {
    Q_OBJECT
  public:
    explicit OptionComboBox(QWidget* parent = nullptr);

  signals:
    void picked();

  protected:
    // The combo box hands these to its text field itself, past any event filter.
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    bool finishingTyping_ = false;
};

}  // namespace obrisk
