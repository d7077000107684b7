#include "windows/qt/app_icon.h"

#include <QPixmap>

#include "windows/icon/obrisk_16.xpm"
#include "windows/icon/obrisk_32.xpm"

namespace obrisk {

QIcon appIcon() {
    QIcon icon;
    icon.addPixmap(QPixmap(obrisk_32_xpm));
    icon.addPixmap(QPixmap(obrisk_16_xpm));
    return icon;
}

}  // namespace obrisk
