// A command button whose caption wraps at word breaks to fit the button, as the classic
// toolkit's did, or stands one letter a line in a button too narrow for a word. Enter clicks it
// while it has the focus, though it is no default button.
#pragma once

#include <QPushButton>

#include "windows/qt/caption_fit.h"
#include "windows/qt/caption_lines.h"

namespace obrisk {

class CaptionButton : public QPushButton {
    Q_OBJECT
  public:
    explicit CaptionButton(const QString& text, QWidget* parent = nullptr);

    // Whether the whole caption shows inside the button.
    bool captionFits() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    QRect captionRect() const;
    const FittedCaption& fitted() const;

    mutable FittedCaption fitted_;
    CaptionLines lines_;
};

}  // namespace obrisk
