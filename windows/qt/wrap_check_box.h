// A check box whose caption wraps onto further lines inside the box when it is too wide for
// one, as the classic toolkit drew them; the whole box answers the mouse.
#pragma once

#include <QCheckBox>

#include "windows/qt/caption_fit.h"

namespace obrisk {

class WrapCheckBox : public QCheckBox {
    Q_OBJECT
  public:
    explicit WrapCheckBox(const QString& text, QWidget* parent = nullptr);

    // Paints the window's background behind the indicator and caption, so that the box can
    // stand on a frame's edge in place of the frame's title.
    void setCoversFrameEdge(bool covers) { coversFrameEdge_ = covers; }

    // Whether the whole caption shows inside the box.
    bool captionFits() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;

  private:
    QRect indicatorRect() const;
    QRect captionRect() const;

    bool coversFrameEdge_ = false;
    mutable FittedCaption caption_;
};

}  // namespace obrisk
