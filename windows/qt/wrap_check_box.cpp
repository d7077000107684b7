#include "windows/qt/wrap_check_box.h"

#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

#include "windows/qt/caption_fit.h"

namespace obrisk {
namespace {

constexpr int kFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap | Qt::TextShowMnemonic;

}  // namespace

WrapCheckBox::WrapCheckBox(const QString& text, QWidget* parent) : QCheckBox(text, parent) {}

QRect WrapCheckBox::indicatorRect() const {
    QStyleOptionButton opt;
    initStyleOption(&opt);
    const QRect indicator = style()->subElementRect(QStyle::SE_CheckBoxIndicator, &opt, this);
    return QRect(QPoint(indicator.left(), (height() - indicator.height()) / 2), indicator.size());
}

QRect WrapCheckBox::captionRect() const {
    // The classic toolkit's narrow gap between box and caption leaves the caption its room.
    constexpr int gap = 3;
    const int left = indicatorRect().right() + 1 + gap;
    return QRect(left, 0, width() - left, height());
}

bool WrapCheckBox::captionFits() const {
    return caption_.update(font(), captionRect(), kFlags, text()).fits();
}

bool WrapCheckBox::hitButton(const QPoint& pos) const {
    return rect().contains(pos);
}

void WrapCheckBox::paintEvent(QPaintEvent*) {
    QStylePainter p(this);
    QStyleOptionButton opt;
    initStyleOption(&opt);

    QStyleOptionButton box = opt;
    box.rect = indicatorRect();
    const QRect area = captionRect();
    const FittedCaption& caption = caption_.update(font(), area, kFlags, text());
    p.setFont(caption.font());
    const QRect used = caption.used().intersected(rect());
    if (coversFrameEdge_) {
        // From the top, as the classic box was opaque: the frame's edge stops at the caption.
        const QRect shown = box.rect.united(used);
        const QRect behind(0, 0, shown.right() + 3, shown.bottom() + 1);
        p.fillRect(behind, palette().color(QPalette::Window));
    }
    p.drawPrimitive(QStyle::PE_IndicatorCheckBox, box);
    p.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    p.drawText(QRectF(area), kFlags, caption.shown());

    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = used.adjusted(-1, 0, 1, 0);
        p.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

}  // namespace obrisk
