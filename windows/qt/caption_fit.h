// Captions drawn inside a fixed box, laid out by the launcher's caption rule.
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QLabel>
#include <QRect>
#include <QString>
#include <string>
#include <string_view>

#include "windows/forms/caption_layout.h"

namespace obrisk {

// The font and the text to draw, fitted once and kept until the font, the box or the text
// changes.
class FittedCaption {
  public:
    const FittedCaption& update(const QFont& base, const QRect& area, int flags,
                                const QString& text, bool mayStack = false) {
        if (valid_ && base == base_ && area == area_ && flags == flags_ && text == text_ &&
            mayStack == mayStack_) {
            return *this;
        }
        base_ = base;
        area_ = area;
        flags_ = flags;
        text_ = text;
        mayStack_ = mayStack;
        valid_ = true;
        const std::string caption = text.toStdString();
        double measuredCloseUp = 0;
        const forms::CaptionLayout layout = forms::LayOutCaption(
            caption, mayStack, kStepPixels, [&](std::string_view shown, double closeUp) {
                measuredCloseUp = closeUp;
                return measure(shown, closeUp);
            });
        // The layout chosen is most often the one measured last, which is then kept as it is.
        if (!(fits_ && layout.fits && measuredCloseUp == layout.closeUpPixels)) {
            measure(layout.stacked ? std::string_view(forms::StackedCaption(caption))
                                   : std::string_view(caption),
                    layout.closeUpPixels);
        }
        return *this;
    }

    const QFont& font() const { return font_; }
    const QString& shown() const { return shown_; }
    // Where the caption's lines stand.
    const QRect& used() const { return used_; }
    bool fits() const { return fits_; }

  private:
    // Qt places letters at fractions of a pixel.
    static constexpr double kStepPixels = 0.1;

    bool measure(std::string_view shown, double closeUp) {
        font_ = base_;
        if (closeUp > 0) font_.setLetterSpacing(QFont::AbsoluteSpacing, -closeUp);
        shown_ = QString::fromUtf8(shown.data(), static_cast<qsizetype>(shown.size()));
        const QFontMetricsF metrics(font_);
        const QRectF room = metrics.boundingRect(QRectF(area_), flags_, shown_);
        used_ = room.toAlignedRect();
        // The leading under the last line holds no ink.
        fits_ =
            room.width() <= area_.width() && room.height() - metrics.leading() <= area_.height();
        return fits_;
    }

    QFont base_, font_;
    QRect area_, used_;
    int flags_ = 0;
    QString text_, shown_;
    bool mayStack_ = false;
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
