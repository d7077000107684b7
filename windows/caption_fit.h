// Captions drawn word-wrapped inside a fixed box: when the toolkit's font runs a little wider
// than the classic one the layouts were made for, the letters close up slightly so that no word
// is cut off.
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QLabel>
#include <QRectF>
#include <QString>

namespace obrisk {

inline bool captionFitsIn(const QFont& font, const QRectF& area, int flags, const QString& text) {
    const QFontMetricsF metrics(font);
    const QRectF needed = metrics.boundingRect(area, flags, text);
    // The leading under the last line holds no ink.
    return needed.width() <= area.width() && needed.height() - metrics.leading() <= area.height();
}

// The font itself when the caption fits; else the same font with its letters a little closer,
// as little as makes it fit, and no closer than still reads well.
inline QFont fittingFont(QFont font, const QRectF& area, int flags, const QString& text) {
    for (int tenths = 0; tenths <= 6; ++tenths) {
        font.setLetterSpacing(QFont::AbsoluteSpacing, -tenths / 10.0);
        if (captionFitsIn(font, area, flags, text)) return font;
    }
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0);
    return font;
}

// A one-line label in a box of a fixed size.
inline void fitLabel(QLabel* label) {
    label->setFont(fittingFont(label->font(), QRectF(label->rect()),
                               Qt::AlignLeft | Qt::AlignVCenter, label->text()));
}

}  // namespace obrisk
