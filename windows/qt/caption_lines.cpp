#include "windows/qt/caption_lines.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QTextLine>
#include <QTextOption>
#include <algorithm>
#include <cmath>

namespace obrisk {
namespace {

constexpr int kAlignments = Qt::AlignLeft | Qt::AlignRight | Qt::AlignHCenter | Qt::AlignTop |
                            Qt::AlignBottom | Qt::AlignVCenter;

}  // namespace

bool CaptionLines::laysOut(const QFont& font, int flags, const QString& text) {
    if (font.underline() || font.overline() || font.strikeOut()) return false;
    // A right-aligned line's place counts its leading spaces, which only Qt's engine knows.
    if ((flags & ~(kAlignments | Qt::TextWordWrap)) != 0 || !(flags & Qt::TextWordWrap) ||
        (flags & Qt::AlignRight))
        return false;
    return !text.isEmpty() && std::none_of(text.begin(), text.end(), [](QChar c) {
        return c == u'\r' || c == u'\t' || c == u'\x9c';
    });
}

void CaptionLines::layOut(const QFont& font, const QRectF& area, int flags, const QString& text,
                          Qt::LayoutDirection direction) {
    QString lines = text;
    lines.replace(u'\n', QChar::LineSeparator);
    layout_ = std::make_unique<QTextLayout>(lines, font);
    layout_->setCacheEnabled(true);
    QTextOption option;
    option.setTextDirection(direction);
    option.setAlignment(Qt::AlignLeft);  // each line is placed below, as drawText places it
    option.setWrapMode(QTextOption::WordWrap);
    layout_->setTextOption(option);

    const qreal leading = QFontMetricsF(font).leading();
    qreal height = -leading;
    qreal width = 0;
    layout_->beginLayout();
    for (QTextLine line = layout_->createLine(); line.isValid(); line = layout_->createLine()) {
        line.setLineWidth(std::max<qreal>(0, area.width()));
        height += leading;
        height = std::ceil(height);  // whole pixels, as drawText puts them
        line.setPosition(QPointF(0, height));
        height += line.ascent() + line.descent();
        width = std::max(width, line.naturalTextWidth());
        if (height >= area.height()) break;
    }
    layout_->endLayout();

    top_ = flags & Qt::AlignBottom    ? area.height() - height
           : flags & Qt::AlignVCenter ? (area.height() - height) / 2
                                      : 0;
    const qreal left = flags & Qt::AlignHCenter ? (area.width() - width) / 2 : 0;
    clip_ = !area.contains(QRectF(area.x() + left, area.y() + top_, width, height));
}

void CaptionLines::draw(QPainter& painter, const QRectF& area, int flags, const QString& text) {
    const QFont font = painter.font();
    if (!laysOut(font, flags, text)) {
        painter.drawText(area, flags, text);
        return;
    }
    const QPaintDevice* device = painter.device();
    Key key{font,
            device ? device->logicalDpiX() : 0,
            device ? device->logicalDpiY() : 0,
            device ? device->devicePixelRatioF() : 1,
            area,
            flags,
            text,
            painter.layoutDirection()};
    if (!key_ || !(*key_ == key)) {
        layOut(font, area, flags, text, key.direction);
        key_ = std::make_unique<Key>(std::move(key));
    }
    if (clip_) {
        painter.save();
        painter.setClipRect(area, Qt::IntersectClip);
    }
    for (int i = 0; i < layout_->lineCount(); ++i) {
        const QTextLine line = layout_->lineAt(i);
        const qreal left =
            flags & Qt::AlignHCenter ? (area.width() - line.horizontalAdvance()) / 2 : 0;
        line.draw(&painter, QPointF(area.x() + left, area.y() + top_));
    }
    if (clip_) painter.restore();
}

}  // namespace obrisk
