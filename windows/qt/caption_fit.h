// Captions drawn word-wrapped inside a fixed box. Where the toolkit's font runs a little wider
// than the classic one the layouts were made for, the letters close up slightly so that no word
// is cut off.
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QLabel>
#include <QRect>
#include <QString>

namespace obrisk {

// The font, fitted once and kept until the font, the box or the text changes.
class FittedCaption {
  public:
    const FittedCaption& update(const QFont& base, const QRect& area, int flags,
                                const QString& text) {
        if (valid_ && base == base_ && area == area_ && flags == flags_ && text == text_) {
            return *this;
        }
        base_ = base;
        area_ = area;
        flags_ = flags;
        text_ = text;
        valid_ = true;
        // As little closing up as makes it fit, and no more than still reads well.
        font_ = base;
        for (int tenths = 0; tenths <= 6; ++tenths) {
            font_.setLetterSpacing(QFont::AbsoluteSpacing, -tenths / 10.0);
            if (measure()) return *this;
        }
        font_ = base;
        measure();
        return *this;
    }

    const QFont& font() const { return font_; }
    // Where the caption's lines stand.
    const QRect& used() const { return used_; }
    bool fits() const { return fits_; }

  private:
    bool measure() {
        const QFontMetricsF metrics(font_);
        const QRectF room = metrics.boundingRect(QRectF(area_), flags_, text_);
        used_ = room.toAlignedRect();
        // The leading under the last line holds no ink.
        fits_ =
            room.width() <= area_.width() && room.height() - metrics.leading() <= area_.height();
        return fits_;
    }

    QFont base_, font_;
    QRect area_, used_;
    int flags_ = 0;
    QString text_;
    bool fits_ = false;
    bool valid_ = false;
};

// A one-line label in a box of a fixed size.
inline void fitLabel(QLabel* label) {
    FittedCaption fit;
    label->setFont(
        fit.update(label->font(), label->rect(), Qt::AlignLeft | Qt::AlignTop, label->text())
            .font());
}

}  // namespace obrisk
