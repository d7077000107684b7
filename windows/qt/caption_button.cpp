#include "windows/qt/caption_button.h"

#include <QKeyEvent>
#include <QStyleOptionButton>
#include <QStylePainter>

#include "windows/forms/enter_rule.h"
#include "windows/qt/caption_fit.h"

namespace obrisk {
namespace {

// An ampersand shows as itself, as in the Windows edition's buttons.
constexpr int kFlags = Qt::AlignCenter | Qt::TextWordWrap;

}  // namespace

CaptionButton::CaptionButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {}

const FittedCaption& CaptionButton::fitted() const {
    return fitted_.update(
        font(), captionRect(), kFlags, text(),
        forms::MayStackCaption(forms::ControlKind::PushButton, width(), height()));
}

QRect CaptionButton::captionRect() const {
    return rect().adjusted(2, 1, -2, -1);
}

bool CaptionButton::captionFits() const {
    return fitted().fits();
}

void CaptionButton::keyPressEvent(QKeyEvent* event) {
    // Qt gives Enter to a button only when it is a default one.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && forms::EnterIn(forms::ControlKind::PushButton) == forms::EnterDoes::Click) {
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

    const FittedCaption& caption = fitted();
    p.setFont(caption.font());
    p.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    lines_.draw(p, QRectF(captionRect()), kFlags, caption.shown());
}

}  // namespace obrisk
