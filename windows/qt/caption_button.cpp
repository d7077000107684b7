#include "windows/qt/caption_button.h"

#include <QKeyEvent>
#include <QStyleOptionButton>
#include <QStylePainter>

#include "windows/qt/caption_fit.h"

namespace obrisk {
namespace {

constexpr int kFlags = Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic;

}  // namespace

CaptionButton::CaptionButton(const QString& text, Caption caption, QWidget* parent)
    : QPushButton(text, parent), caption_(caption) {}

QString CaptionButton::shownCaption() const {
    if (caption_ == Caption::Wrapped) return text();
    return text().split(QString(), Qt::SkipEmptyParts).join(QLatin1Char('\n'));
}

QRect CaptionButton::captionRect() const {
    return rect().adjusted(2, 1, -2, -1);
}

bool CaptionButton::captionFits() const {
    return fitted_.update(font(), captionRect(), kFlags, shownCaption()).fits();
}

void CaptionButton::keyPressEvent(QKeyEvent* event) {
    // Qt gives Enter to a button only when it is a default one; the classic toolkit gave it to
    // the focused button, the keypad's Enter included.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        if (!event->isAutoRepeat()) click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

void CaptionButton::paintEvent(QPaintEvent*) {
    QStylePainter p(this);
    QStyleOptionButton opt;
    initStyleOption(&opt);
    opt.text.clear();
    p.drawControl(QStyle::CE_PushButton, opt);

    p.setFont(fitted_.update(font(), captionRect(), kFlags, shownCaption()).font());
    p.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    p.drawText(QRectF(captionRect()), kFlags, shownCaption());
}

}  // namespace obrisk
