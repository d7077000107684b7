// A frame as the classic toolkit drew it: an etched rectangle whose top edge runs through the
// middle of the caption, the caption on the window's background just right of the left edge.
// The controls it holds are its children, so they stand on top of it.
#pragma once

#include <QGroupBox>

namespace obrisk {

class ClassicFrame : public QGroupBox {
    Q_OBJECT
  public:
    explicit ClassicFrame(const QString& caption, QWidget* parent = nullptr);

    // Where the top edge runs, in the frame's own coordinates.
    int topLine() const;
    // The caption's place; empty for a blank caption, which leaves the top edge unbroken.
    QRect captionRect() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace obrisk
