#include "windows/qt/classic_frame.h"

#include <QPainter>

namespace obrisk {
namespace {

// The caption's distance from the left edge, and the background left clear on either side.
constexpr int kCaptionLeft = 8;
constexpr int kCaptionPad = 2;

}  // namespace

ClassicFrame::ClassicFrame(const QString& caption, QWidget* parent) : QGroupBox(caption, parent) {
    // Qt names a group box that lies within another by the outer one's caption; a screen reader
    // is to hear this one's own.
    if (!caption.trimmed().isEmpty()) setAccessibleName(caption);
}

int ClassicFrame::topLine() const {
    return fontMetrics().height() / 2;
}

QRect ClassicFrame::captionRect() const {
    if (title().trimmed().isEmpty()) return {};
    const int width = fontMetrics().horizontalAdvance(title());
    return QRect(kCaptionLeft, 0, width, fontMetrics().height());
}

void ClassicFrame::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect edge = rect().adjusted(0, topLine(), -2, -2);
    // Etched: a shadow line with a light one beside it, one pixel down and right.
    p.setPen(palette().color(QPalette::Light));
    p.drawRect(edge.translated(1, 1));
    p.setPen(palette().color(QPalette::Dark));
    p.drawRect(edge);

    const QRect caption = captionRect();
    if (caption.isEmpty()) return;
    p.fillRect(caption.adjusted(-kCaptionPad, 0, kCaptionPad, 0),
               palette().color(QPalette::Window));
    p.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    p.drawText(caption, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, title());
}

}  // namespace obrisk
