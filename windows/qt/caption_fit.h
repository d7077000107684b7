// Captions drawn inside a fixed box, laid out by the launcher's caption rule.
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLabel>
#include <QRect>
#include <QScreen>
#include <QShowEvent>
#include <QString>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "windows/forms/caption_layout.h"

namespace obrisk {

// The font and the text to draw, fitted once and kept until the font, the box or the text
// changes. The captions are fixed texts, so each layout is found once a run for its font,
// scale, box size and text, and every box of that kind takes it from there.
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
        Key key{describe(base), scale(), area.width(), area.height(), flags, text, mayStack};
        auto& known = fitted();
        auto at = known.find(key);
        if (at == known.end()) at = known.emplace(std::move(key), fit()).first;
        fit_ = &at->second;
        font_ = base_;
        if (fit_->closeUp > 0) font_.setLetterSpacing(QFont::AbsoluteSpacing, -fit_->closeUp);
        shown_ = fit_->stacked ? QString::fromStdString(forms::StackedCaption(text.toStdString()))
                               : text;
        return *this;
    }

    const QFont& font() const { return font_; }
    const QString& shown() const { return shown_; }
    // Where the caption's lines stand.
    QRect used() const {
        if (!fit_->room)
            fit_->room = QFontMetricsF(font_).boundingRect(QRectF(0, 0, w(), h()), flags_, shown_);
        return fit_->room->translated(area_.topLeft()).toAlignedRect();
    }
    bool fits() const { return fit_->fits; }

  private:
    // Qt places letters at fractions of a pixel.
    static constexpr double kStepPixels = 0.1;

    struct Fit {
        double closeUp = 0;
        bool stacked = false;
        bool fits = false;
        std::optional<QRectF> room;  // measured in a box at the origin, when first asked for
    };
    // What of a font changes its metrics, read without the cost of writing the font as text.
    using FontKey = std::tuple<QStringList, QString, qreal, int, int, int, int, int, int, int, int,
                               qreal, qreal, bool>;
    using Key = std::tuple<FontKey, qreal, int, int, int, QString, bool>;

    static FontKey describe(const QFont& f) {
        return {f.families(),
                f.styleName(),
                f.pointSizeF(),
                f.pixelSize(),
                f.weight(),
                f.style(),
                f.stretch(),
                f.styleStrategy(),
                f.hintingPreference(),
                f.capitalization(),
                f.letterSpacingType(),
                f.letterSpacing(),
                f.wordSpacing(),
                f.kerning()};
    }

    static std::map<Key, Fit>& fitted() {
        static std::map<Key, Fit> known;
        return known;
    }

    // What the metrics of a font without a device depend on besides the font.
    static qreal scale() {
        const QScreen* screen = QGuiApplication::primaryScreen();
        return screen ? screen->logicalDotsPerInchY() * screen->devicePixelRatio() : 0;
    }

    int w() const { return area_.width(); }
    int h() const { return area_.height(); }

    Fit fit() const {
        const std::string caption = text_.toStdString();
        const QRectF box(0, 0, w(), h());
        Fit found;
        const forms::CaptionLayout layout = forms::LayOutCaption(
            caption, mayStack_, kStepPixels, [&](std::string_view shown, double closeUp) {
                const bool plain = closeUp == 0 && shown == caption;
                QFont font = base_;
                if (closeUp > 0) font.setLetterSpacing(QFont::AbsoluteSpacing, -closeUp);
                const QFontMetricsF m(font);
                const QRectF room = m.boundingRect(
                    box, flags_,
                    QString::fromUtf8(shown.data(), static_cast<qsizetype>(shown.size())));
                // The leading under the last line holds no ink.
                const bool fits = room.width() <= w() && room.height() - m.leading() <= h();
                // The layout chosen is the last that fitted, or the plain caption when none
                // did: its room is kept rather than measured again.
                if (fits || plain) {
                    found.closeUp = closeUp;
                    found.stacked = !plain && closeUp == 0;
                    found.room = room;
                }
                return fits;
            });
        if (found.closeUp != layout.closeUpPixels || found.stacked != layout.stacked) {
            found.room.reset();
        }
        found.closeUp = layout.closeUpPixels;
        found.stacked = layout.stacked;
        found.fits = layout.fits;
        return found;
    }

    QFont base_, font_;
    QRect area_;
    int flags_ = 0;
    QString text_, shown_;
    bool mayStack_ = false;
    bool valid_ = false;
    Fit* fit_ = nullptr;  // in the run's table, which keeps every entry for the run
};

// A one-line label in a box of a fixed size, its caption fitted when it is first shown, so
// that one hidden at the start costs nothing until then.
class FittedLabel : public QLabel {
  public:
    FittedLabel(const QString& text, QWidget* parent) : QLabel(text, parent), caption_(text) {}

  protected:
    void showEvent(QShowEvent* event) override {
        if (!fitted_) {
            fitted_ = true;
            FittedCaption fit;
            setFont(fit.update(font(), rect(), Qt::AlignLeft | Qt::AlignTop, caption_).font());
        }
        QLabel::showEvent(event);
    }

  private:
    QString caption_;  // as made: a text set later keeps the font fitted to this one
    bool fitted_ = false;
};

}  // namespace obrisk
