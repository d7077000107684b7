// Window layouts are measured in twips: 15 to a logical pixel, as at 96 dots per inch.
// Qt scales logical pixels itself on high-DPI screens.
#pragma once

#include <QRect>
#include <QWidget>
#include <QtMath>

namespace obrisk {

struct Twips {
    int left, top, width, height;
};

inline int px(int twips) {
    return qRound(twips / 15.0);
}

inline QRect fromTwips(const Twips& t) {
    return QRect(px(t.left), px(t.top), px(t.width), px(t.height));
}

inline void place(QWidget* w, const Twips& t) {
    w->setGeometry(fromTwips(t));
}

}  // namespace obrisk
