// Window layouts are measured in twips: 15 to a logical pixel, as at 96 dots per inch.
// Qt scales logical pixels itself on high-DPI screens.
#pragma once

#include <QRect>

#include "windows/forms/form_description.h"

namespace obrisk {

inline constexpr int kLogicalDpi = 96;

inline int px(int twips) {
    return forms::pixels(twips, kLogicalDpi);
}

inline QRect fromTwips(const forms::TwipsRect& t) {
    return QRect(px(t.left), px(t.top), px(t.width), px(t.height));
}

}  // namespace obrisk
