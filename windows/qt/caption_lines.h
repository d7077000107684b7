// A caption's lines laid out once and drawn at every paint as QPainter::drawText(rect, flags,
// text) draws them, to the pixel: a stacked caption of a narrow button is many lines, and
// laying them out again at each press and release of the button is most of its repaint.
#pragma once

#include <QFont>
#include <QPainter>
#include <QRectF>
#include <QString>
#include <QTextLayout>
#include <memory>

namespace obrisk {

class CaptionLines {
  public:
    // Draws `text` in `area` with the painter's font and pen.
    void draw(QPainter& painter, const QRectF& area, int flags, const QString& text);

    // Whether the lines kept are drawn for these (else drawText draws them): plain word-wrapped
    // text, not right-aligned, without tabs, mnemonics or decorations.
    static bool laysOut(const QFont& font, int flags, const QString& text);

  private:
    void layOut(const QFont& font, const QRectF& area, int flags, const QString& text,
                Qt::LayoutDirection direction);

    struct Key {
        QFont font;
        int dpiX = 0, dpiY = 0;
        qreal ratio = 1;
        QRectF area;
        int flags = 0;
        QString text;
        Qt::LayoutDirection direction = Qt::LeftToRight;
        bool operator==(const Key&) const = default;
    };
    std::unique_ptr<Key> key_;
    std::unique_ptr<QTextLayout> layout_;
    qreal top_ = 0;      // the lines' offset in the area
    bool clip_ = false;  // whether they reach out of it
};

}  // namespace obrisk
